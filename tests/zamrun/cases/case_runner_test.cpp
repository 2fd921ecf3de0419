// The runner of the cases on its own: the tapes a class's programs hand on
// to each other through the shelf its caller keeps.

#include "machine/program_source.h"
#include "support/programs.h"
#include "zamrun/cases/case_runner.h"
#include "zamrun/cases/cases_file.h"

#include <gtest/gtest.h>

using namespace zam;
using namespace zam::cli;

namespace {

const Fields kFields{"001", "000", "-"};

// What a case's result shows of its run.
struct Seen {
    Text tape;
    std::uint64_t transitions = 0;
    std::int64_t head = 0;
    std::vector<Fault> faults;
    bool operator==(const Seen &) const = default;
};

void PrintTo(const Seen &s, std::ostream *os)
{
    *os << "tape \"" << s.tape << "\", " << s.transitions << " transitions, head " << s.head << ", "
        << s.faults.size() << " faults";
}

std::vector<Seen> seenOf(const std::vector<TestCase> &cases, const std::vector<CaseResult> &results)
{
    std::vector<Seen> seen;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const CaseResult &r = results[i];
        seen.push_back({Text(r.tape(cases[i])), r.report.transitions, r.report.head, r.faults});
    }
    return seen;
}

// TestCase and CaseResult provide their constructors, so that a vector of
// them is not zeroed before their members are set, and give every member an
// initializer of its own instead. Reading a member left without one is no
// constant expression, so a member added without one stops these from
// compiling.
constexpr bool everyMemberOfACaseIsSet()
{
    const TestCase c;
    return c == c;
}
static_assert(everyMemberOfACaseIsSet());

constexpr bool everyMemberOfAResultIsSet()
{
    const CaseResult r;
    const CaseResult copy(r); // member by member
    return !copy.started;
}
static_assert(everyMemberOfAResultIsSet());

TEST(TapeShelf, GivesBackTheTapesPutOnIt)
{
    TapeShelf shelf;
    EXPECT_FALSE(shelf.take());
    const auto m = machineWithProgram(testing_support::unaryAdderProgram());
    const CompiledProgram program(m->Transitions, "001", "000");
    std::optional<AcceleratedRun> tape(std::in_place, program, "-", "11+1");
    shelf.put(tape);
    EXPECT_FALSE(tape);
    EXPECT_TRUE(shelf.take());
    EXPECT_FALSE(shelf.take());
}

TEST(TapeShelf, KeepsNoMoreThanItsRoomAllows)
{
    TapeShelf shelf;
    const auto m = machineWithProgram(testing_support::unaryAdderProgram());
    const CompiledProgram program(m->Transitions, "001", "000");
    for (std::size_t i = 0; i <= TapeShelf::kKept; ++i) {
        std::optional<AcceleratedRun> tape(std::in_place, program, "-", "11+1");
        shelf.put(tape);
        EXPECT_FALSE(tape) << "a tape not kept is let go";
    }
    std::size_t taken = 0;
    while (shelf.take())
        ++taken;
    EXPECT_EQ(taken, TapeShelf::kKept);
}

// The counter writes far along the tape and is cut off by its limit, on the
// tape without ends and on the window's, which rolls: its tapes, handed on,
// must leave nothing of it in the adder's runs, nor of one kind of tape in
// the other.
TEST(TapeShelf, TapesHandedOnRunTheNextProgramsCasesAsFreshOnes)
{
    const auto counter = machineWithProgram(testing_support::kBinaryCounter);
    const CasesFile counting = parseCases("0 | * | 20000\n0 | 1 | 5\n", kFields);
    const auto adder = machineWithProgram(testing_support::unaryAdderProgram());
    const CasesFile adding =
        parseCases("11+1 | 111 | 6\n1+1 | 11 | 4 | head=2\n+ | * \n11+11 | 1111\n", kFields);

    for (const TapeCells before : {TapeCells::Unbounded, TapeCells::Window}) {
        for (const TapeCells after : {TapeCells::Unbounded, TapeCells::Window}) {
            const CaseRunSettings first{.maxSteps = 100000, .jobs = 2, .tapeCells = before};
            const CaseRunSettings next{.maxSteps = 100, .jobs = 2, .tapeCells = after};
            TapeShelf handedOn;
            runCases(counter->Transitions, counting.cases, first, handedOn);
            TapeShelf fresh;
            EXPECT_EQ(
                seenOf(adding.cases, runCases(adder->Transitions, adding.cases, next, handedOn)),
                seenOf(adding.cases, runCases(adder->Transitions, adding.cases, next, fresh)));
            EXPECT_TRUE(handedOn.take()) << "the tapes are put back on the shelf";
        }
    }
}

// The first step that found no line, on runs long enough to be taken in
// chunks: after 5000 alternating steps over the ones, or after an entry
// naming no next state sent the run to the empty state, whose row 0 (that of
// 000) it then follows; where row 0 leads the run out to another row for
// good, the step is still found, and none is where none was missing.
struct MissingLineCase {
    const char *name;
    std::string_view program;
    TapeCells tapeCells;
    std::uint64_t step;
    Text state;
    std::optional<unsigned char> read;
};

void PrintTo(const MissingLineCase &c, std::ostream *os)
{
    *os << c.name;
}

class MissingLineOfALongRun : public testing::TestWithParam<MissingLineCase> {};

TEST_P(MissingLineOfALongRun, IsTheFirstStepThatFoundNone)
{
    const MissingLineCase &c = GetParam();
    const auto m = machineWithProgram(c.program);
    const CasesFile file = parseCases(std::string(5000, '1') + " | *\n", kFields);
    TapeShelf shelf;
    const std::vector<CaseResult> results =
        runCases(m->Transitions, file.cases,
                 {.maxSteps = 100000, .jobs = 1, .tapeCells = c.tapeCells}, shelf);
    ASSERT_EQ(results.size(), 1u);
    if (c.step == 0) {
        EXPECT_FALSE(results[0].missingLine);
        return;
    }
    ASSERT_TRUE(results[0].missingLine);
    EXPECT_EQ(results[0].missingLine->step, c.step);
    EXPECT_EQ(results[0].missingLine->state, c.state);
    EXPECT_EQ(results[0].missingLine->read, c.read);
    EXPECT_EQ(results[0].report.transitions, 100000u) << "no run reaches 000";
}

constexpr std::string_view kAlternating = "001 1 002 1 R\n002 1 001 1 R\n";
constexpr std::string_view kThroughTheEmptyState =
    "001 1 002 1 R\n002 1 001 1 R\n001 -     X R\n000 - 003 - L\n003 X 004 Y R\n";
constexpr std::string_view kLeavingTheEmptyState =
    "001 1 002 1 R\n002 1 001 1 R\n000 - 005 - R\n005 - 005 - R\n";
constexpr std::string_view kNoneMissing =
    "001 1 001 1 R\n001 - 002 - L\n002 1 001 1 R\n000 - 005 - R\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingLineOfALongRun,
    testing::Values(MissingLineCase{"AlternatingOnTheWindowsTape", kAlternating, TapeCells::Window,
                                    5001, "001", '-'},
                    MissingLineCase{"AlternatingOnTheTapeWithoutEnds", kAlternating,
                                    TapeCells::Unbounded, 5001, "001", '-'},
                    MissingLineCase{"ThroughTheEmptyStateOnTheWindowsTape", kThroughTheEmptyState,
                                    TapeCells::Window, 5004, "004", '-'},
                    MissingLineCase{"ThroughTheEmptyStateOnTheTapeWithoutEnds",
                                    kThroughTheEmptyState, TapeCells::Unbounded, 5004, "004", '-'},
                    MissingLineCase{"LeavingTheEmptyStateForAnotherRow", kLeavingTheEmptyState,
                                    TapeCells::Window, 5001, "001", '-'},
                    MissingLineCase{"NoneMissingWhereRowZeroLeadsOut", kNoneMissing,
                                    TapeCells::Window, 0, "", std::nullopt}),
    [](const testing::TestParamInfo<MissingLineCase> &info) {
        return std::string(info.param.name);
    });

// Why a run stopped at its limit never halts, on both tapes: a cycle of
// configurations, a walk over blanks either way, and neither for a counter
// that never repeats (nor for a case that failed otherwise: no look).
TEST(EndlessRuns, AreNamedWhereACaseFailedAtItsLimit)
{
    const auto loop = machineWithProgram(Text("001 1 002 1 R\r\n002 1 001 1 L\r\n"));
    const auto right =
        machineWithProgram(Text("001 1 001 1 R\r\n001 - 002 - R\r\n002 - 002 1 R\r\n"));
    const auto left = machineWithProgram(
        Text("001 1 001 1 L\r\n001 - 002 - L\r\n002 - 003 0 L\r\n003 - 002 1 L\r\n"));
    const auto counter = machineWithProgram(testing_support::kBinaryCounter);
    const CasesFile file = parseCases("11 | 11\n11 | 11 | >100\n", kFields);
    for (const TapeCells cells : {TapeCells::Window, TapeCells::Unbounded}) {
        const CaseRunSettings settings{.maxSteps = 20000, .jobs = 1, .tapeCells = cells};
        TapeShelf shelf;
        const auto looped = runCases(loop->Transitions, file.cases, settings, shelf);
        ASSERT_TRUE(looped[0].endless);
        EXPECT_EQ(looped[0].endless->kind, EndlessRun::Kind::Repeats);
        EXPECT_EQ(looped[0].endless->second - looped[0].endless->first, 2u);
        EXPECT_FALSE(looped[1].endless) << "a >N case at its limit passes";

        const auto walked = runCases(right->Transitions, file.cases, settings, shelf);
        ASSERT_TRUE(walked[0].endless);
        EXPECT_EQ(walked[0].endless->kind, EndlessRun::Kind::WalksOff);
        EXPECT_TRUE(walked[0].endless->right);
        EXPECT_EQ(walked[0].endless->state, "002");
        EXPECT_LT(walked[0].endless->second, 10u);

        const auto leftwards = runCases(left->Transitions, file.cases, settings, shelf);
        ASSERT_TRUE(leftwards[0].endless);
        EXPECT_FALSE(leftwards[0].endless->right);
        EXPECT_EQ(leftwards[0].endless->second - leftwards[0].endless->first, 2u);

        const CasesFile zero = parseCases("0 | 1\n", kFields);
        const auto counted = runCases(counter->Transitions, zero.cases, settings, shelf);
        EXPECT_FALSE(counted[0].endless);
        EXPECT_EQ(counted[0].endlessSearched, 20000u);
    }
}

// A head= case counts from the input's first cell, where the head began:
// also where the written part begins further right (the first cell erased)
// and where no cell is written at all, on both tapes.
TEST(CaseHead, CountsFromTheInputsFirstCell)
{
    const auto erasing =
        machineWithProgram(Text("001 1 002 - R\r\n002 1 002 1 R\r\n002 - 000 - L\r\n"));
    const auto blanking =
        machineWithProgram(Text("001 1 001 - R\r\n001 - 002 - R\r\n002 - 000 - R\r\n"));
    const CasesFile file = parseCases("111 | 11 | | head=2\n111 | * | | head=1\n", kFields);
    for (const TapeCells cells : {TapeCells::Window, TapeCells::Unbounded}) {
        const CaseRunSettings settings{.maxSteps = 100, .jobs = 1, .tapeCells = cells};
        TapeShelf shelf;
        const auto erased = runCases(erasing->Transitions, file.cases, settings, shelf);
        EXPECT_EQ(seenOf(file.cases, erased),
                  (std::vector<Seen>{{"11", 4, 2, {}}, {"11", 4, 2, {Fault::Head}}}));
        EXPECT_EQ(erased[0].report.tapeStart, 1);
        const auto blank = runCases(blanking->Transitions, file.cases, settings, shelf);
        EXPECT_EQ(blank[1].report.head, 5);
        EXPECT_EQ(blank[1].report.tapeStart, 5);
        EXPECT_EQ(blank[1].faults, std::vector<Fault>{Fault::Head});
    }
}

// On an empty tape (an empty blank) nothing is looked for; the run counts as
// looked at up to its first step without a line.
TEST(EndlessRuns, OnAnEmptyTapeAreLookedAtUpToTheMissingLine)
{
    const Fields noBlank{"001", "000", ""};
    const auto missing = machineWithProgram(Text("001 1 002 1 R\r\n"));
    const CasesFile file = parseCases("1 | 1\n", noBlank);
    const CaseRunSettings settings{.maxSteps = 1000, .jobs = 1};
    TapeShelf shelf;
    const auto stuck = runCases(missing->Transitions, file.cases, settings, shelf);
    ASSERT_TRUE(stuck[0].missingLine);
    EXPECT_FALSE(stuck[0].endless);
    EXPECT_EQ(stuck[0].endlessSearched, stuck[0].missingLine->step);
}

} // namespace
