// The cases parser on its own: text in, cases or an error with its line and
// column out.

#include "zamrun/cases/cases_file.h"
#include "zamrun/common/command_error.h"

#include <gtest/gtest.h>

using namespace zam;
using namespace zam::cli;

namespace {

// The fields a case gets when neither an @ line nor its own settings change them. The "001" is
// expected back as qinit in every OneCaseRow test, and "-" as the blank where a row leaves that
// member out.
const Fields kDefaults{"001", "000", "-"};

// What a row expects of the one case a text gives.
struct OneCase {
    const char *what;
    std::string text;
    int line;
    Text input;
    // Empty stands for a bare star, which accepts any tape; a quoted star is the one-character
    // tape "*" instead.
    std::optional<Text> expected;
    // Rows are filled by position and may stop early from here on. A row that needs a later member
    // passes std::nullopt for those before it, so a member inserted in between would shift the
    // values of existing rows.
    std::optional<std::uint64_t> transitions = std::nullopt;
    std::optional<std::uint64_t> atMost = std::nullopt;
    // The N of a >N case. It stands beside stepLimit and does not replace it: "@ steps=9" above
    // ">5" gives 5 here and 9 there.
    std::optional<std::uint64_t> noHaltWithin = std::nullopt;
    std::optional<std::uint64_t> stepLimit = std::nullopt;
    std::optional<std::int64_t> head = std::nullopt;
    Text blank = "-";
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of OneCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const OneCase &row, std::ostream *os)
{
    *os << row.what;
}

// A \x escape takes in every hex digit that follows, so the byte-order mark before "11+1" is a
// literal of its own; before "# c" no split is needed. In the last row C3 A9 becomes the single
// byte E9, and E2 82 AC becomes 80.
const OneCase kOneCase[] = {
    {"plain", "11+1 | 111 | 6\n", 1, "11+1", Text("111"), 6},
    {"the largest count, as --max-steps takes", "1 | 1 | 9223372036854775807\n", 1, "1", Text("1"),
     9'223'372'036'854'775'807u},
    {"CR LF: the count is not read with its CR", "# c\r\n11+1 | 111 | 6\r\n", 2, "11+1",
     Text("111"), 6},
    {"lone CRs end lines as in a program file", "# c\r\r11+1 | 111 | 6\r", 3, "11+1", Text("111"),
     6},
    {"byte-order mark skipped",
     "\xEF\xBB\xBF"
     "11+1 | 111\n",
     1, "11+1", Text("111")},
    {"byte-order mark before a comment", "\xEF\xBB\xBF# c\n1 | 1\n", 2, "1", Text("1")},
    {"doubled quote inside quotes is one quote", "\"a\"\"b\" | \" | \"\n", 1, "a\"b", Text(" | ")},
    {"empty quoted input", "\"\" | x\n", 1, "", Text("x")},
    {"star: any tape", "1 | * | >100\n", 1, "1", std::nullopt, std::nullopt, std::nullopt, 100},
    {"quoted star: a tape of one star", "1 | \"*\"\n", 1, "1", Text("*")},
    {"at most", "1 | 1 | <=10\n", 1, "1", Text("1"), std::nullopt, 10},
    {"step limit and head", "1 | 1 | | steps=50 head=-2\n", 1, "1", Text("1"), std::nullopt,
     std::nullopt, std::nullopt, 50, -2},
    {"settings line applies below", "@ blank=_ steps=9\n1 | 1\n", 2, "1", Text("1"), std::nullopt,
     std::nullopt, std::nullopt, 9, std::nullopt, "_"},
    {"a case's settings win", "@ blank=_\n1 | 1 | | blank=\"\"\n", 2, "1", Text("1"), std::nullopt,
     std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
    {"an @ steps= above a >N case: the >N decides", "@ steps=9\n1 | * | >5\n", 2, "1", std::nullopt,
     std::nullopt, std::nullopt, 5, 9},
    {"an empty steps= goes back to the default", "@ steps=9\n@ steps=\n1 | 1\n", 3, "1", Text("1"),
     std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"an empty steps= on a case's line", "@ steps=9 head=2\n1 | 1 | | steps= head=\n", 2, "1",
     Text("1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"UTF-8 to Windows-1252", "\xC3\xA9 | \xE2\x82\xAC\n", 1, "\xE9", Text("\x80")},
};

class OneCaseRow : public testing::TestWithParam<OneCase> {};

TEST_P(OneCaseRow, Reads)
{
    const OneCase &row = GetParam();
    const CasesFile file = parseCases(row.text, kDefaults);
    // Stops the test here, since front() on an empty vector is undefined. The checks below go on
    // after a failure, so one run shows every member that differs.
    ASSERT_EQ(file.cases.size(), 1u);
    const TestCase &c = file.cases.front();
    EXPECT_EQ(c.line, row.line);
    EXPECT_EQ(c.input, row.input);
    // An empty optional equals only an empty one, so a member left out of a row also checks that
    // the parser set nothing there.
    EXPECT_EQ(c.expected, row.expected);
    EXPECT_EQ(c.transitions, row.transitions);
    EXPECT_EQ(c.atMost, row.atMost);
    EXPECT_EQ(c.noHaltWithin, row.noHaltWithin);
    EXPECT_EQ(c.stepLimit, row.stepLimit);
    EXPECT_EQ(c.head, row.head);
    EXPECT_EQ(c.fields->blank, row.blank);
    // No row sets qinit, so this also shows that an @ line changing the blank leaves the other
    // fields alone.
    EXPECT_EQ(c.fields->qinit, "001");
}

INSTANTIATE_TEST_SUITE_P(Rows, OneCaseRow, testing::ValuesIn(kOneCase));

struct Malformed {
    const char *what;
    std::string text;
    std::string message; // the start of the message
};

void PrintTo(const Malformed &row, std::ostream *os)
{
    *os << row.what;
}

// Texts holding NUL bytes are given with their length, as a std::string made from a bare literal
// ends at the first NUL: 4 bytes of "# c\n", 8 of "11+1 | 1", the NUL and 5 more make 18. Columns
// count characters, not bytes: in the row with two accented letters the x is at 10, though it is
// the twelfth byte. A bad value is placed at the value, an unknown setting at its name, and
// something missing just past the line's end.
const Malformed kMalformed[] = {
    {"count with trailing characters", "1 | 1 | 6x\n",
     "cases file line 1, column 9: the transitions field is not a whole number: \"6x\""},
    {"count in words", "# c\n1 | 1 | six\n", "cases file line 2, column 9:"},
    {"unclosed quote, at its opening", "1 | 1\n\"ab | c\n",
     "cases file line 2, column 1: the quote opened here is not closed"},
    {"no second field", "11+1\n", "cases file line 1, column 5: a case is INPUT | EXPECTED"},
    {"text after the settings", "1 | 1 | 2 | blank=- | x\n",
     "cases file line 1, column 21: unexpected text"},
    {"unknown setting", "@ speed=9\n", "cases file line 1, column 3: unknown setting \"speed\""},
    {"setting without a value", "@ blank\n", "cases file line 1, column 3: a setting is written"},
    {"head not a number", "1 | 1 | | head=x\n", "cases file line 1, column 16: head is not"},
    {"empty <=", "1 | 1 | <=\n", "cases file line 1, column 9: the transitions field"},
    {"column counts characters", "\xC3\xA9\xC3\xA9 | 1 | x\n", "cases file line 1, column 10:"},
    {">N with steps=", "1 | * | >5 | steps=9\n", "cases file line 1, column 21:"},
    {"a name on a settings line", "@ name=x\n1 | 1\n",
     "cases file line 1, column 3: name= names one case"},
    {"a weight past the largest", "1 | 1 | | weight=1000000001\n",
     "cases file line 1, column 18: weight is larger than 1000000000"},
    {"a weight in words", "1 | 1 | | weight=two\n", "cases file line 1, column 18: weight is not"},
    {"no case at all", "", "the cases file holds no case"},
    {"only comments, settings and blank lines", "# a\n\n@ blank=_\n   \n",
     "the cases file holds no case"},
    {"only a byte-order mark", "\xEF\xBB\xBF", "the cases file holds no case"},
    {"a NUL byte", std::string("# c\n11+1 | 1\0 | 6\n", 18),
     "cases file line 2, column 9: a NUL byte: the cases file is not a text file"},
    {"UTF-16 with its mark",
     std::string("\xFF\xFE"
                 "1\0 \0|\0 \0"
                 "1\0\n\0",
                 14),
     "the cases file is UTF-16 text: save it as UTF-8"},
    {"UTF-16 big-endian without a mark",
     std::string("\0"
                 "1\0 \0|\0 \0"
                 "1\0\n",
                 12),
     "the cases file is UTF-16 text: save it as UTF-8"},
    {"count past the step bound", "1 | 1 | 9223372036854775808\n",
     "cases file line 1, column 9: the transitions field is too large: \"9223372036854775808\" "
     "(at most 9223372036854775807)"},
    {"count past 64 bits", "1 | 1 | <=18446744073709551616\n",
     "cases file line 1, column 9: the transitions field is too large: "
     "\"<=18446744073709551616\" (at most 9223372036854775807)"},
    {"steps past the step bound", "@ steps=18446744073709551615\n",
     "cases file line 1, column 9: steps is too large: \"18446744073709551615\" (at most "
     "9223372036854775807)"},
    {"head past 64 bits", "1 | 1 | | head=99999999999999999999\n",
     "cases file line 1, column 16: head is too large: \"99999999999999999999\" (at most "
     "9223372036854775807)"},
    {"head below 64 bits", "1 | 1 | | head=-99999999999999999999\n",
     "cases file line 1, column 16: head is too small: \"-99999999999999999999\" (at least "
     "-9223372036854775808)"},
};

class MalformedRow : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedRow, IsAnErrorAtItsPlace)
{
    const Malformed &row = GetParam();
    try {
        parseCases(row.text, kDefaults);
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "no error";
    } catch (const CommandError &e) {
        // Only as much of the message as the row gives is compared, so a row ending at "column 9:"
        // checks the place alone. A message shorter than the row's text compares unequal.
        EXPECT_EQ(std::string(e.what()).substr(0, row.message.size()), row.message) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MalformedRow, testing::ValuesIn(kMalformed));

TEST(CasesFile, NamesHintsAndWeights)
{
    const CasesFile file = parseCases("@ weight=2 hint=\"look at the +\"\n"
                                      "1 | 1 | | name=\"one, alone\" weight=5\n"
                                      "2 | 2 | | hint=\n"
                                      "@ weight= hint=\"\xC3\xA8 qui\"\n"
                                      "3 | 3\n",
                                      kDefaults);
    ASSERT_EQ(file.cases.size(), 3u);
    EXPECT_EQ(file.cases[0].name, "one, alone");
    EXPECT_EQ(file.cases[0].hint, "look at the +");
    // The case's own 5 wins over the 2 of the @ line but does not carry on: the next case has 2
    // again.
    EXPECT_EQ(file.cases[0].weight, 5u);
    EXPECT_EQ(file.cases[1].name, "");
    // An empty hint= on a case's line takes away the hint inherited from the @ line.
    EXPECT_EQ(file.cases[1].hint, "");
    EXPECT_EQ(file.cases[1].weight, 2u);
    EXPECT_EQ(file.cases[2].hint, "\xE8 qui"); // in machine bytes, as the other texts
    // The empty weight= on the second @ line ends the 2 set above and brings back the default of
    // 1.
    EXPECT_EQ(file.cases[2].weight, 1u);
    EXPECT_EQ(file.notUtf8Line, 0);
}

TEST(CasesFile, TheFirstLineThatIsNotUtf8IsNoted)
{
    const CasesFile file =
        parseCases("\xC3\xA8 | 1\n1 | 1\n# x\nab\xE8 | \xE8\n\xE8 | 1\n", kDefaults);
    EXPECT_EQ(file.notUtf8Line, 4);
    EXPECT_EQ(file.notUtf8Column, 3);
    EXPECT_EQ(file.cases[2].input, "ab?");
}

TEST(CasesFile, ACaseOwnNoHaltLimitWinsOverAnAtSteps)
{
    const CasesFile file = parseCases("@ steps=9\n1 | * | >5\n1 | *\n", kDefaults);
    ASSERT_EQ(file.cases.size(), 2u);
    // This case holds both limits, 9 from the @ line and its own 5. The 100 is a fallback that
    // neither case needs.
    EXPECT_EQ(file.cases[0].limitGiven(100), 5u);
    EXPECT_EQ(file.cases[1].limitGiven(100), 9u);
}

TEST(CasesFile, ManyCasesKeepTheirLinesAndOrder)
{
    const CasesFile file = parseCases("a | b\n\n# x\nc | d\r\ne | f", kDefaults);
    ASSERT_EQ(file.cases.size(), 3u);
    EXPECT_EQ(file.cases[0].line, 1);
    EXPECT_EQ(file.cases[1].line, 4);
    EXPECT_EQ(file.cases[2].line, 5);
    EXPECT_EQ(file.cases[2].expected, Text("f"));
}

TEST(CasesFile, FirstInputLongerThanTheTapeInputLineIsNoted)
{
    const std::string eighty(80, '1');
    // Exactly 80 characters still fit, and 0 means that no line was noted.
    EXPECT_EQ(parseCases(eighty + " | 1\n", kDefaults).longInputLine, 0);
    EXPECT_EQ(
        parseCases("1 | 1\n" + eighty + "1 | 1\n" + eighty + "11 | 1\n", kDefaults).longInputLine,
        2);
}

TEST(CasesFile, LimitGivenToACase)
{
    TestCase c;
    EXPECT_EQ(c.limitGiven(32767), 32767u);
    c.stepLimit = 10;
    EXPECT_EQ(c.limitGiven(32767), 10u);
    // Cleared so that the 5 below can come from noHaltWithin alone.
    c.stepLimit.reset();
    c.noHaltWithin = 5;
    EXPECT_EQ(c.limitGiven(32767), 5u);
}

} // namespace
