#include "encoders/number_conversions.h"

#include <gtest/gtest.h>

#include <limits>

namespace zam {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A number and the text it is written as, or a text and the number it reads as.
struct NumberCase {
    std::int32_t number;
    std::string text;
};

struct TextCase {
    std::string text;
    std::int32_t number;
};

TEST(DecimalToBinary, WritesTheSignedDigits)
{
    const NumberCase cases[] = {
        {0, "0"},
        {1, "1"},
        {2, "10"},
        {5, "101"},
        {12, "1100"},
        {999, "1111100111"},
        {-1, "-1"},
        {-2, "-10"},
        {-5, "-10-1"},
        {kMax, std::string(31, '1')},
        {kMin, "-1" + std::string(31, '0')},
    };
    for (const NumberCase &c : cases)
        EXPECT_EQ(DecimalToBinary(c.number), c.text) << c.number;
}

TEST(Dectobin, WritesABlankAndTheBits)
{
    const NumberCase cases[] = {
        {0, " 0"},
        {1, " 1"},
        {5, " 101"},
        {12, " 1100"},
        {kMax, " " + std::string(31, '1')},
        // A negative number ends after its 32 bits, in two's complement.
        {-1, " " + std::string(32, '1')},
        {-5, " 11111111111111111111111111111011"},
        {kMin, " 1" + std::string(31, '0')},
    };
    for (const NumberCase &c : cases)
        EXPECT_EQ(dectobin(c.number), c.text) << c.number;
}

TEST(BinaryToDecimal, AddsEachCharacterAtItsPlace)
{
    const TextCase cases[] = {
        {"", 0},
        {"0", 0},
        {"101", 5},
        {"1100", 12},
        {"0010", 2},
        {"2", 2},
        {"21", 5},
        // Characters that are not digits count 0.
        {" 101", 5},
        {"1a1", 5},
        {"-1", 1},
        {"1.1", 5},
        {std::string("1\0001", 3), 5},
        // The sum is kept to 32 bits, two's complement.
        {std::string(31, '1'), kMax},
        {std::string(32, '1'), -1},
        {"1" + std::string(31, '0'), kMin},
        {"1" + std::string(32, '0'), 0},
        {"11111111111111111111111111111011", -5},
        {"2" + std::string(30, '0'), kMin},
        // A text longer than 32767 characters is read whole.
        {std::string(40000, '0') + "11", 3},
        {std::string(40000, '1'), -1},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(BinaryToDecimal(c.text), c.number) << c.text.substr(0, 40);
}

TEST(NumberConversions, ReadBackWhatTheyWrite)
{
    for (std::int32_t n : {0, 1, 2, 5, 999, 123456789, kMax, -1, -5, -123456789, kMin}) {
        EXPECT_EQ(BinaryToDecimal(dectobin(n)), n) << n;
        if (n >= 0) {
            EXPECT_EQ(BinaryToDecimal(DecimalToBinary(n)), n) << n;
        }
    }
}

} // namespace
} // namespace zam
