// The verdict of a run and the JUnit writer on their own: results in, the
// faults and the attributes and elements a report reader counts out.

#include "zamrun/cases/case_reasons.h"
#include "zamrun/cases/junit_report.h"

#include <gtest/gtest.h>

using namespace zam;
using namespace zam::cli;

namespace {

// The texts are the literals of the tables below, which outlive the cases.
TestCase caseOf(std::string_view input, std::optional<std::string_view> expected)
{
    TestCase c;
    c.line = 3;
    c.input = input;
    c.expected = expected;
    return c;
}

RunReport reportOf(RunEnd end, Text tape, std::uint64_t transitions, std::int64_t head = 0)
{
    RunReport r;
    r.end = end;
    r.tape = std::move(tape);
    r.transitions = transitions;
    r.head = head;
    // A run that ends otherwise than in 000 gets the state 002, which the step limit reason below
    // quotes.
    r.state = end == RunEnd::Final ? "000" : "002";
    return r;
}

// Takes the report by value, so that a row can wrap reportOf and mark the run as having lost a
// cell at the right end. The step is the one the reason names.
RunReport lostAt(RunReport r, std::uint64_t step)
{
    r.lost = EngineRun::LostCell{EngineRun::LostCell::End::Right, step};
    return r;
}

struct VerdictRow {
    const char *what;
    TestCase c;
    RunReport report;
    // Compared as a vector, so the order counts: the step limit or the tape comes before the lost
    // cells, and the transitions before the head.
    std::vector<Fault> faults;
};

// A lambda converts to this plain function pointer only when it captures nothing. The case is a
// copy, so a row changes its own.
TestCase with(TestCase c, void (*change)(TestCase &))
{
    change(c);
    return c;
}

void PrintTo(const VerdictRow &row, std::ostream *os)
{
    *os << row.what;
}

// Three rules meet in these rows. atMost includes its bound: 4 transitions pass with atMost 4 and
// fail with 3. noHaltWithin turns the ends round: reaching the limit of 100 passes, and halting
// after 7 is the fault. Lost cells are added only behind another fault, so a run that lost one at
// step 5001 and still ended with the expected tape has none.
const VerdictRow kVerdicts[] = {
    {"final state, expected tape", caseOf("1", "11"), reportOf(RunEnd::Final, "11", 4), {}},
    {"the step limit fails even with the expected tape",
     caseOf("1", "11"),
     reportOf(RunEnd::Limit, "11", 32767),
     {Fault::StepLimit}},
    {"interrupted",
     caseOf("1", "11"),
     reportOf(RunEnd::Interrupted, "11", 9),
     {Fault::Interrupted}},
    {"another tape", caseOf("1", "11"), reportOf(RunEnd::Final, "1", 4), {Fault::Tape}},
    {"any tape", caseOf("1", std::nullopt), reportOf(RunEnd::Final, "1", 4), {}},
    {"count and head both wrong",
     with(caseOf("1", "1"), [](TestCase &c) { c.transitions = 3, c.head = 0; }),
     reportOf(RunEnd::Final, "1", 4, 1),
     {Fault::Transitions, Fault::Head}},
    {"at most: equal passes",
     with(caseOf("1", "1"), [](TestCase &c) { c.atMost = 4; }),
     reportOf(RunEnd::Final, "1", 4),
     {}},
    {"at most: one more fails",
     with(caseOf("1", "1"), [](TestCase &c) { c.atMost = 3; }),
     reportOf(RunEnd::Final, "1", 4),
     {Fault::Transitions}},
    {"does not halt: at the limit passes",
     with(caseOf("1", std::nullopt), [](TestCase &c) { c.noHaltWithin = 100; }),
     reportOf(RunEnd::Limit, "1", 100),
     {}},
    {"cells lost at an end explain an endless run",
     caseOf("1", "11"),
     lostAt(reportOf(RunEnd::Limit, "11", 32767), 5001),
     {Fault::StepLimit, Fault::LostCells}},
    {"cells lost at an end explain another tape",
     caseOf("1", "11"),
     lostAt(reportOf(RunEnd::Final, "1", 9000), 5001),
     {Fault::Tape, Fault::LostCells}},
    {"cells lost by a passing run are no fault",
     caseOf("1", "11"),
     lostAt(reportOf(RunEnd::Final, "11", 9000), 5001),
     {}},
    {"does not halt: halting fails",
     with(caseOf("1", std::nullopt), [](TestCase &c) { c.noHaltWithin = 100; }),
     reportOf(RunEnd::Final, "1", 7),
     {Fault::Halted}},
};

class VerdictTable : public testing::TestWithParam<VerdictRow> {};

TEST_P(VerdictTable, Faults)
{
    const VerdictRow &row = GetParam();
    EXPECT_EQ(faultsOf(row.c, row.report), row.faults);
}

INSTANTIATE_TEST_SUITE_P(Rows, VerdictTable, testing::ValuesIn(kVerdicts));

CaseResult resultOf(const TestCase &c, RunReport report, std::uint64_t limit = 32767)
{
    CaseResult r;
    // A default CaseResult counts as never started, and its reason would then be "not run".
    r.started = true;
    r.limit = limit;
    // The faults have to be worked out before the next line moves the report away.
    r.faults = faultsOf(c, report);
    r.report = std::move(report);
    return r;
}

TEST(Reasons, SayWhereAndWhy)
{
    const TestCase c = caseOf("1", "110");
    EXPECT_EQ(reasonText(c, resultOf(c, reportOf(RunEnd::Final, "100", 4))),
              "halted with the tape \"100\" where \"110\" was expected; they differ first at cell "
              "2 of the written part ('0' where '1' was expected)");
    EXPECT_EQ(reasonText(c, resultOf(c, reportOf(RunEnd::Limit, "1", 50), 50)),
              "stopped at the step limit 50 in state \"002\", the final state \"000\" not "
              "reached");
    CaseResult astray = resultOf(c, reportOf(RunEnd::Limit, "1", 50), 50);
    // The step limit fault is already in the result, yet front() below requires the missing line
    // to be told first.
    astray.missingLine = MissingLine{4, "003", '+'};
    EXPECT_EQ(reasonsOf(c, astray).front(),
              "step 4 found no line for state \"003\" reading '+': the run fell into the empty "
              "state \"\", which reads the lines of row 000");
    TestCase endless = c;
    // Still running after 5 transitions is what this case asks for, but its tape is compared all
    // the same: 111 and 110 part at cell 3, counted from 1.
    endless.noHaltWithin = 5;
    EXPECT_EQ(reasonText(endless, resultOf(endless, reportOf(RunEnd::Limit, "111", 5), 5)),
              "was still running after 5 transitions with the tape \"111\" where \"110\" was "
              "expected; they differ first at cell 3 of the written part ('1' where '0' was "
              "expected)");
    EXPECT_EQ(reasonText(c, CaseResult{}), "not run: interrupted before it started");
    EXPECT_TRUE(reasonsOf(c, resultOf(c, reportOf(RunEnd::Final, "110", 4))).empty());
    // back() requires the lost cells to come after the reason for the tape they explain.
    EXPECT_EQ(reasonsOf(c, resultOf(c, lostAt(reportOf(RunEnd::Final, "1", 9000), 5001))).back(),
              "written cells were lost at an end of the tape at step 5001");
}

// The number after name=" in xml, from `from` on.
std::string attribute(const std::string &xml, const std::string &name, std::size_t from = 0)
{
    // The leading space keeps "name" from matching inside "classname".
    const std::size_t at = xml.find(" " + name + "=\"", from);
    if (at == std::string::npos)
        return "(none)";
    // Skips the space, the name, the equals sign and the opening quote: for "tests" that is 5 + 3
    // = 8 characters, up to the first digit.
    const std::size_t begin = at + name.size() + 3;
    return xml.substr(begin, xml.find('"', begin) - begin);
}

std::size_t count(const std::string &xml, const std::string &what)
{
    std::size_t n = 0;
    for (std::size_t at = xml.find(what); at != std::string::npos; at = xml.find(what, at + 1))
        ++n;
    return n;
}

TEST(JunitReport, CountsFailuresErrorsAndSkipsOneSuiteAProgram)
{
    // Two programs on three cases make the six tests counted below. The first program passes one
    // case, fails one and never starts the last. The second could not be read, so it brings no
    // results and its three cases count as errors.
    const std::vector<TestCase> cases = {caseOf("1", "1"), caseOf("a\tb", "1"), caseOf("2", "1")};
    ProgramResult good{"class/mario.rossi.zam", "mario.rossi", std::nullopt, {}};
    good.results.push_back(resultOf(cases[0], reportOf(RunEnd::Final, "1", 1)));
    good.results.push_back(resultOf(cases[1], reportOf(RunEnd::Final, "0", 1)));
    good.results.push_back(CaseResult{}); // never started
    const ProgramResult unread{"luigi.zam", "luigi", std::string("cannot read 'luigi.zam'"), {}};
    const std::string xml = junitReport(cases, {good, unread});

    EXPECT_EQ(attribute(xml, "tests"), "6");
    EXPECT_EQ(attribute(xml, "failures"), "1");
    EXPECT_EQ(attribute(xml, "errors"), "3");
    EXPECT_EQ(attribute(xml, "skipped"), "1");
    // Without the trailing space the search would also match a "testsuites" tag. Looking up
    // attributes from here on skips the totals, which stand before the first suite.
    const std::size_t first = xml.find("<testsuite ");
    EXPECT_EQ(attribute(xml, "name", first), "mario.rossi");
    EXPECT_EQ(attribute(xml, "failures", first), "1");
    EXPECT_EQ(attribute(xml, "errors", first), "0");
    EXPECT_EQ(attribute(xml, "skipped", first), "1");
    // The dot turns into an underscore in classname, while the suite's name keeps it.
    EXPECT_EQ(attribute(xml, "classname", first), "mario_rossi");
    const std::size_t second = xml.find("<testsuite ", first + 1);
    EXPECT_EQ(attribute(xml, "name", second), "luigi");
    EXPECT_EQ(attribute(xml, "errors", second), "3");
    EXPECT_EQ(count(xml, "<testcase "), 6u);
    EXPECT_EQ(count(xml, "<failure "), 1u);
    EXPECT_EQ(count(xml, "<error "), 3u);
    EXPECT_EQ(count(xml, "<skipped "), 1u);
    // A TAB stays a TAB, as a reference an attribute keeps.
    EXPECT_NE(xml.find("name=\"line 3: a&#9;b\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("type=\"tape\""), std::string::npos);
    EXPECT_NE(xml.find("message=\"cannot read &apos;luigi.zam&apos;\""), std::string::npos);
}

TEST(JunitReport, NamesSuitesByTheirFoldersAndShowsBytesThatAreNotUtf8)
{
    const std::vector<TestCase> cases = {caseOf("1", "1")};
    // A lone E8 byte is not valid UTF-8. It is expected as the four characters \xE8, in the
    // suite's name as in the path, and the raw byte may appear nowhere in the report.
    ProgramResult p{"class/rossi_mario/sal\xE8.zam", "rossi_mario/sal\xE8", std::nullopt, {}};
    p.results.push_back(resultOf(cases[0], reportOf(RunEnd::Final, "1", 1)));
    const std::string xml = junitReport(cases, {p});
    EXPECT_EQ(attribute(xml, "name", xml.find("<testsuite ")), "rossi_mario/sal\\xE8");
    EXPECT_NE(xml.find("value=\"class/rossi_mario/sal\\xE8.zam\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find('\xE8'), std::string::npos);
}

} // namespace
