/*
 * Runs a table of decimal texts through two conversions to double and expects the same result from
 * both. A row added to the table is checked against each of them.
 */
#include "machine/decimal_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace zam {
namespace {

struct DecimalCase {
    const char *name;
    const char *chars;
    // Empty when the text has no double to give, as for 1E400, which is beyond the largest finite
    // double.
    std::optional<double> value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace.
void PrintTo(const DecimalCase &c, std::ostream *os)
{
    *os << c.name;
}

class DecimalTextTest : public testing::TestWithParam<DecimalCase> {};

// Both readings, the one this standard library uses and the stream that
// stands in where from_chars reads no double, give the same correctly
// rounded value.
TEST_P(DecimalTextTest, BothReadingsAgree)
{
    const DecimalCase &c = GetParam();
    EXPECT_EQ(decimalTextValue(c.chars), c.value);
    EXPECT_EQ(decimalTextValueByStream(c.chars), c.value);
}

// 9007199254740993 is 2^53 + 1, halfway between two doubles, and the tie goes to the even one,
// 2^53.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalTextTest,
    testing::Values(
        DecimalCase{"One", "001", 1.0}, DecimalCase{"NegativeZero", "-0", -0.0},
        DecimalCase{"FifteenDigits", "999999999999999", 999999999999999.0},
        DecimalCase{"SixteenDigits", "9999999999999999", 1e16}, DecimalCase{"Half", "2.5", 2.5},
        DecimalCase{"PointFirst", ".5", 0.5}, DecimalCase{"PointLast", "1.", 1.0},
        DecimalCase{"Negative", "-12.75E1", -127.5}, DecimalCase{"Exponent", "1E4", 10000.0},
        DecimalCase{"NegativeExponent", "25E-2", 0.25}, DecimalCase{"Tenth", "0.1", 0.1},
        DecimalCase{"RoundedToNearest", "9007199254740993", 9007199254740992.0},
        DecimalCase{"LongDigits", "123456789012345678901234567890", 1.2345678901234568e29},
        DecimalCase{"TooLarge", "1E400", std::nullopt}),
    [](const testing::TestParamInfo<DecimalCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace zam
