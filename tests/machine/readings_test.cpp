/*
 * Checks the small conversions and lookups the machine relies on: text to number, number to whole
 * number, text to table row, replacement in a text, and character to symbol code. The number and
 * row cases come from tables shared with the decimal-comma tests, so both locales must give the
 * same answers.
 */
#include "machine/machine.h"
#include "machine/readings.h"
#include "reading_cases.h"
#include "support/filled_entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zam {
namespace {

using testing_support::countFilled;
using testing_support::expectReadsAsItsValue;
using testing_support::kReadingCases;
using testing_support::kStateRowCases;
using testing_support::ReadingCase;
using testing_support::StateRowCase;

class NumericValueTest : public testing::TestWithParam<ReadingCase> {};

TEST_P(NumericValueTest, ReadsTheLeadingNumber)
{
    expectReadsAsItsValue(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, NumericValueTest, testing::ValuesIn(kReadingCases));

struct RoundCase {
    double value;
    std::optional<std::int32_t> row32;
};

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // An empty row32 means that the rounded value does not fit. The lowest value is written as
    // -2147483647 - 1 because 2147483648 alone is too large for an int.
    const RoundCase cases[] = {{1.5, 2},
                               {2.5, 2},
                               {0.5, 0},
                               {3.5, 4},
                               {-2.5, -2},
                               {2147483647.0, 2147483647},
                               {2147483648.0, {}},
                               {-2147483648.0, -2147483647 - 1},
                               {std::numeric_limits<double>::infinity(), {}},
                               {std::nan(""), {}}};
    for (const RoundCase &c : cases)
        EXPECT_EQ(roundHalfEven32(c.value), c.row32) << c.value;
    EXPECT_EQ(roundHalfEven16(32767.4), 32767);
    // The tie goes to the even 32768, one past the range, while -32768.5 goes to -32768 and still
    // fits.
    EXPECT_EQ(roundHalfEven16(32767.5), std::nullopt);
    EXPECT_EQ(roundHalfEven16(-32768.5), -32768);
}

TEST(StateRow, ChoosesTheRowOrNone)
{
    Machine m;
    for (const StateRowCase &c : kStateRowCases)
        EXPECT_EQ(stateRow(m, c.text), c.row) << c.text;
    // The row is rounded to 2, but StateNo keeps the number as read.
    stateRow(m, "2.5");
    EXPECT_DOUBLE_EQ(m.StateNo, 2.5);
}

TEST(ReplaceAll, ScansLeftToRightWithoutRescanning)
{
    struct Case {
        std::string text;
        std::string from;
        std::string to;
        std::string result;
    };
    // In "101" each 1 becomes 100, and the 1s just written are not replaced again. An empty search
    // text changes nothing.
    const Case cases[] = {
        {"aaaa", "aa", "b", "bb"},    {"aaa", "aa", "b", "ba"},    {"101", "1", "100", "1000100"},
        {"0R0R", "0R", "xx", "xxxx"}, {"abc", "b", "", "ac"},      {"abc", "B", "x", "abc"},
        {"", "a", "b", ""},           {"aXa", "a", "aa", "aaXaa"}, {"abc", "", "x", "abc"}};
    for (const Case &c : cases)
        EXPECT_EQ(replaceAll(c.text, c.from, c.to), c.result)
            << c.text << " " << c.from << "->" << c.to;
}

TEST(StartUp, GivesTheFirstValues)
{
    Machine m;
    startUp(m);
    EXPECT_FALSE(m.Running);
    EXPECT_EQ(m.RunToggle, 0);
    EXPECT_EQ(m.HeadPos, 5000);
    EXPECT_EQ(m.StepDelay, 0);
    EXPECT_TRUE(m.Tape.empty());
    EXPECT_EQ(countFilled(m.Transitions), 0);
    EXPECT_EQ(m.Symbols[65], "A");
    EXPECT_EQ(m.Symbols[32], " ");
    EXPECT_EQ(m.Symbols[0], std::string(1, '\0'));
    EXPECT_EQ(m.Symbols[254], std::string(1, '\xfe'));
    EXPECT_EQ(m.Symbols[255], "");
    EXPECT_EQ(m.StepCount, 0);
    EXPECT_EQ(m.SymbolCode, 0);
}

TEST(SymbolLookup, FindsTheCodeOrKeepsThePrevious)
{
    Machine m;
    startUp(m);
    for (int code = 0; code <= 254; ++code) {
        lookUpSymbol(m, std::string(1, static_cast<char>(code)));
        EXPECT_EQ(m.SymbolCode, code);
    }
    m.SymbolCode = 43;
    // The empty text must not match entry 255, which is itself empty, so the code stays 43 here
    // too.
    for (std::string t : {std::string(), std::string("ab"), std::string(1, '\xff')}) {
        lookUpSymbol(m, t);
        EXPECT_EQ(m.SymbolCode, 43) << t;
    }
}

TEST(SymbolLookup, MatchesNothingBeforeStartUp)
{
    Machine m; // the symbol table is filled by start-up only
    m.SymbolCode = 7;
    lookUpSymbol(m, "A");
    EXPECT_EQ(m.SymbolCode, 7);
}

} // namespace
} // namespace zam
