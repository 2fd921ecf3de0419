// check's warnings pointed at from a failed case's reasons.

#include "zamrun/cases/root_causes.h"

#include "machine/program_source.h"
#include "zamrun/cases/case_reasons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace zam;
using namespace zam::cli;

namespace {

CaseResult failedLookingFor(Text state, char read)
{
    CaseResult r;
    r.started = true;
    r.faults = {Fault::StepLimit};
    r.missingLine = MissingLine{3, std::move(state), static_cast<unsigned char>(read)};
    return r;
}

// The second line starts with a TAB, so a run can find no entry for 001 reading + although the
// line seems to be there.
const Text kAdderWithATab = "001 1 001 1 R\r\n\t001 + 002 1 R\r\n002 1 002 1 R\r\n"
                            "002 - 003 - L\r\n003 1 000 - N\r\n";

TEST(RootCauses, TheLineThatLooksLikeTheMissingOneIsNamed)
{
    const RootCauses causes(kAdderWithATab, kDefaultT);
    const std::vector<std::string> found = causes.of(failedLookingFor("001", '+'));
    ASSERT_EQ(found.size(), 1u);
    // rfind at position 0 tests for a prefix, so the rest of the message may change without
    // breaking the test.
    EXPECT_EQ(found[0].rfind("check: line 2, column 1: column 1 is a TAB", 0), 0u) << found[0];
    EXPECT_TRUE(causes.of(failedLookingFor("003", '+')).empty());
    CaseResult passed;
    passed.started = true;
    EXPECT_TRUE(causes.of(passed).empty());
}

TEST(RootCauses, WhatIsWrongWithTheWholeFileIsNamedForEveryFailure)
{
    // An empty program has no line that could resemble the missing one, so the warning has to come
    // from the file as a whole.
    const RootCauses empty("", kDefaultT);
    const std::vector<std::string> found = empty.of(failedLookingFor("001", '1'));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("check: the file holds no transition line", 0), 0u) << found[0];
}

TEST(RootCauses, AByteOrderMarkBeforeTheStateIsNamed)
{
    // The literal is split because a hex escape takes in the hex digits that follow it: \xBF001
    // would be read as one escape.
    const RootCauses causes("\xEF\xBB\xBF"
                            "001 1 001 1 R\r\n001 - 000 - L\r\n",
                            kDefaultT);
    const std::vector<std::string> found = causes.of(failedLookingFor("001", '1'));
    ASSERT_FALSE(found.empty());
    EXPECT_NE(found[0].find("byte-order mark"), std::string::npos) << found[0];
}

// The root causes that made a class's reasons contradict its files, a
// program each: the adder with one line not read as it looks, run on the
// case that needs it, and the warning of check its reasons point at.
struct RootCauseCase {
    const char *name;
    std::string program;
    std::string cause; // the reason's start
};

void PrintTo(const RootCauseCase &c, std::ostream *os)
{
    *os << c.name;
}

std::string adderWith(std::size_t index, std::string line)
{
    std::vector<std::string> lines = {"001 1 001 1 R", "001 + 002 1 R", "002 1 002 1 R",
                                      "002 - 003 - L", "003 1 000 - N"};
    lines[index] = std::move(line);
    std::string program;
    for (const std::string &l : lines)
        program += l + "\r\n";
    return program;
}

// A note line that takes the adder's last line past the editor's cut.
std::string adderCutBeforeItsLastLine()
{
    // The first four lines take 15 bytes each with their CR LF, 60 in all, which leaves 31940 of
    // the editor's 32000 characters for the fifth. The cut thus falls at column 31941 of that
    // line, inside the run of x, and the line of state 003 lands behind it.
    return adderWith(4, "999 " + std::string(32100, 'x') + "\r\n003 1 000 - N");
}

// Columns count bytes from 1: after "002 " the three bytes E2 80 93 are columns 5-7, while the
// single byte 96 is column 5 alone.
const RootCauseCase kRootCauses[] = {
    {"LeadingTab", adderWith(1, "\t001 + 002 1 R"), "check: line 2, column 1: column 1 is a TAB"},
    {"ByteOrderMark", "\xEF\xBB\xBF" + adderWith(0, "001 1 001 1 R"),
     "check: line 1, column 1: columns 1-3 hold the bytes EF BB BF"},
    {"EnDashSavedAsUtf8", adderWith(3, "002 \xE2\x80\x93 003 - L"),
     "check: line 4, column 5: columns 5-7 hold the bytes E2 80 93"},
    {"EnDashOfWindows1252", adderWith(3, "002 \x96 003 - L"),
     "check: line 4, column 5: column 5 is U+2013 EN DASH"},
    {"NoBreakSpaceSavedAsUtf8", adderWith(3, "002\xC2\xA0- 003 - L"),
     "check: line 4, column 4: columns 4-5 hold the bytes C2 A0"},
    {"PastTheEditorsCut", adderCutBeforeItsLastLine(),
     "check: line 5, column 31941: the editor keeps only the first 32000 characters"},
    {"EmptyFile", "", "check: the file holds no transition line"},
    {"StateOfTwoDigits", adderWith(1, "01 + 002 1 R"),
     "check: line 2, column 1: state \"01\" has 2 digits"},
    {"TabsMoveTheColumns", adderWith(2, "002\t\t1 002 1 R"),
     "check: line 3, column 4: column 4 is a TAB"},
};

class RootCauseOfAClass : public testing::TestWithParam<RootCauseCase> {};

TEST_P(RootCauseOfAClass, IsInTheReasonsOfTheCaseThatNeedsTheLine)
{
    const RootCauseCase &c = GetParam();
    const auto m = machineWithProgram(c.program);
    // This sum uses all five lines of the adder: 001 passes the ones and turns + into 1, 002 runs
    // on to the -, and 003 replaces the last 1 with -. Damage to any one of them therefore fails
    // the case.
    const CasesFile file = parseCases("11+11 | 1111\n", kDefaultT);
    TapeShelf shelf;
    // A damaged program may never reach 000, so the limit of 1000 steps is what ends its run.
    std::vector<CaseResult> results =
        runCases(m->Transitions, file.cases, CaseRunSettings{.maxSteps = 1000}, shelf);
    ASSERT_FALSE(results[0].passed());
    // The causes are attached here, after the run and before reasonsOf, which puts them among the
    // reasons.
    results[0].rootCauses = RootCauses(c.program, kDefaultT).of(results[0]);
    const std::vector<std::string> reasons = reasonsOf(file.cases[0], results[0]);
    EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(), [&](const std::string &r) {
        return r.rfind(c.cause, 0) == 0;
    })) << testing::PrintToString(reasons);
}

INSTANTIATE_TEST_SUITE_P(Programs, RootCauseOfAClass, testing::ValuesIn(kRootCauses),
                         [](const auto &info) { return std::string(info.param.name); });

// A line read leniently as another entry than the one the run missed is not
// pointed at.
TEST(RootCauses, ALineThatReadsAsAnotherEntryIsLeftOut)
{
    const Text program = adderWith(3, "002 \x96 003 - L");
    const RootCauses causes(program, kDefaultT);
    // The damaged line is taken as 002 reading -, so a miss on another symbol or on state 020 must
    // not point at it.
    EXPECT_TRUE(causes.of(failedLookingFor("002", '1')).empty());
    EXPECT_TRUE(causes.of(failedLookingFor("020", '-')).empty());
    EXPECT_FALSE(causes.of(failedLookingFor("002", '-')).empty());
}

// A state reads with its leading zeros or without, up to three digits.
TEST(RootCauses, AStateReadsWithOrWithoutItsLeadingZeros)
{
    // The TAB before 105 does not hide which state was meant, and 0 is taken as 000. 1000 has four
    // digits and must not be cut down to match 100.
    const RootCauses causes("\t105 1 001 1 R\r\n0 + 001 1 R\r\n\t1000 1 001 1 R\r\n"
                            "001 1 001 1 R\r\n",
                            kDefaultT);
    EXPECT_FALSE(causes.of(failedLookingFor("105", '1')).empty());
    EXPECT_FALSE(causes.of(failedLookingFor("000", '+')).empty());
    EXPECT_TRUE(causes.of(failedLookingFor("105", '+')).empty());
    EXPECT_TRUE(causes.of(failedLookingFor("100", '1')).empty()) << "1000 is no state";
}

} // namespace
