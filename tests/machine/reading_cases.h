#pragma once

// The numeric reading's table of texts and the numbers they read as, shared
// by the tests that run it in the C locale and in a decimal-comma locale.

#include "machine/readings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zam::testing_support {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct ReadingCase {
    std::string text;
    double value;
};

// The numeric reading of c's text is c's value: exactly for an infinity or a
// zero (whose sign counts), to the last few bits otherwise.
inline void expectReadsAsItsValue(const ReadingCase &c)
{
    const double read = numericValue(c.text);
    if (std::isinf(c.value)) {
        EXPECT_EQ(read, c.value) << c.text;
    } else if (c.value == 0) {
        EXPECT_EQ(read, 0.0) << c.text;
        EXPECT_EQ(std::signbit(read), std::signbit(c.value)) << c.text << " sign of zero";
    } else {
        EXPECT_DOUBLE_EQ(read, c.value) << c.text;
    }
}

// A case by its text, as the test's name shows it: printable ASCII as it
// stands, other bytes as \xNN, a long text by its start and its length.
inline void PrintTo(const ReadingCase &c, std::ostream *out)
{
    constexpr std::size_t kShown = 16;
    *out << '[';
    for (std::size_t i = 0; i < c.text.size() && i < kShown; ++i) {
        const auto code = static_cast<unsigned char>(c.text[i]);
        if (code > ' ' && code < 127 && code != '\\') {
            *out << c.text[i];
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            *out << "\\x" << kHex[code >> 4] << kHex[code & 15];
        }
    }
    if (c.text.size() > kShown)
        *out << "... " << c.text.size() << " chars";
    *out << ']';
}

inline const std::vector<ReadingCase> kReadingCases = {
    {"001", 1},
    {"12 ", 12},
    {"1 2", 12},
    {"7x9", 7},
    {"abc", 0},
    {"", 0},
    {"1e4", 10000},
    {"2E-1", 0.2},
    {"1D2", 100},
    {"2.5", 2.5},
    {".5", 0.5},
    {"1.2.3", 1.2},
    {"3.5", 3.5},
    {"1.5E1", 15},
    {"-1.25d-2", -0.0125},
    {"1.e1", 10},
    {"1,5", 1},
    {"-01", -1},
    {"007.5", 7.5},
    {"-00.25", -0.25},
    {"-0", -0.0},
    {"+7", 7},
    {"+.5", 0.5},
    {"- 1 2", -12},
    {"\t3\n4", 34},
    {"\r3", 0},
    {"-", 0},
    {"1e", 1},
    {"1e+", 1},
    {"1e+2", 100},
    {"&H1F", 31},
    {"&hff", 255},
    {"&O17", 15},
    {"&O9", 0},
    {"&O78", 7},
    {"&X1", 0},
    {"1 0", 10},
    {std::string("P\0 ", 3), 0},
    {std::string("1\0 ", 3), 1},
    {std::string(600, '0') + "1", 1},
    {"0." + std::string(400, '0') + "1E405", 1e4},
    {"\xb2", 0},
    {"1\xb2", 1},
    // Beyond what a double holds: infinite or zero, with the sign.
    {"9E999", kInfinity},
    {"-9D999", -kInfinity},
    {"0.0001E999", kInfinity},
    {"1E-999", 0},
    {"-1E-999", -0.0},
    {"1000E-400", 0},
    {std::string(400, '0') + "7.5E-400", 0},
    {"1" + std::string(400, '0'), kInfinity},
    {"1E99999999999999999999", kInfinity},
    // An exponent between 2^63 and 2^64 wraps a signed count round to negative.
    {"1E9999999999999999999", kInfinity},
};

struct StateRowCase {
    std::string text;
    std::optional<int> row;
};

inline const std::vector<StateRowCase> kStateRowCases = {
    {"2.5", 2}, {"002", 2}, {"3.5", 4},       {"1.5", 2},    {"-01", std::nullopt}, {"2e4", {}},
    {"000", 0}, {"   ", 0}, {"10000", 10000}, {"10001", {}}, {"9E9", {}},           {"9E999", {}},
};

} // namespace zam::testing_support
