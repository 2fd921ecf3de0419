// The numeric reading and the state rows again, with the C library in a
// locale whose decimal separator is a comma, as in an Italian session.

#include "machine/machine.h"
#include "machine/readings.h"
#include "reading_cases.h"
#include "support/decimal_comma_locale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zam {
namespace {

using testing_support::expectReadsAsItsValue;
using testing_support::kReadingCases;
using testing_support::kStateRowCases;
using testing_support::ReadingCase;
using testing_support::StateRowCase;

class DecimalCommaLocale : public testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(testing_support::setDecimalCommaLocale())
            << "the locale " << testing_support::kDecimalCommaLocale << " is not in "
            << ZAM_TEST_LOCALE_DIR << " (CTest's decimal_comma_locale fixture builds it)";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

const testing::Environment *const kLocale =
    testing::AddGlobalTestEnvironment(new DecimalCommaLocale);

class NumericValueInDecimalCommaLocale : public testing::TestWithParam<ReadingCase> {};

TEST_P(NumericValueInDecimalCommaLocale, ReadsAsInTheCLocale)
{
    expectReadsAsItsValue(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, NumericValueInDecimalCommaLocale, testing::ValuesIn(kReadingCases));

TEST(StateRowInDecimalCommaLocale, ChoosesTheRowAsInTheCLocale)
{
    Machine m;
    for (const StateRowCase &c : kStateRowCases)
        EXPECT_EQ(stateRow(m, c.text), c.row) << c.text;
}

} // namespace
} // namespace zam
