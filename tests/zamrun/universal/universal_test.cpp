// The unary universal machine against the programs it simulates: each
// program run on the shipped machine from its encoding and by itself.

#include "machine/compiled_program.h"
#include "machine/engine.h"
#include "machine/fields.h"
#include "machine/machine.h"
#include "machine/program_source.h"
#include "zamrun/inspect/program_lines.h"
#include "zamrun/inspect/unary_encoding_check.h"
#include "zamrun/universal/universal_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>

namespace zam::cli {
namespace {

const std::filesystem::path kExamples = ZAM_EXAMPLES;

Text fileBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Text(std::istreambuf_iterator<char>(in), {});
}

const Text &unaryMachine()
{
    static const Text machine = fileBytes(kExamples / "universale_unaria.zam");
    return machine;
}

constexpr std::uint64_t kLimit = 10'000'000;

struct Case {
    const char *name;
    const char *program;
    const char *input;
    const char *result; // P's final tape, trimmed of "-"
    bool stuck = false;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class UnaryUniversalTable : public testing::TestWithParam<Case> {};

TEST_P(UnaryUniversalTable, AgreesWithTheProgramRunByItself)
{
    const Case &c = GetParam();
    const UniversalResult r =
        runUniversal(unaryMachine(), c.program, UniversalEncoding::Unary, c.input, kLimit);
    EXPECT_EQ(r.directResult, c.result);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.directStuck, c.stuck);
    EXPECT_EQ(r.universalStuck, c.stuck);
    EXPECT_EQ(r.universal.state, c.stuck ? kUnaryStuckState : "028");
    EXPECT_TRUE(r.agree);
    // The encoding stands unchanged before P's tape, and nothing else is left.
    const Text encoding = encodingOf(c.program, UniversalEncoding::Unary);
    ASSERT_EQ(r.universal.tape.compare(0, encoding.size(), encoding), 0) << r.universal.tape;
    EXPECT_EQ(
        r.universal.tape.find_first_not_of("-", encoding.size()) == Text::npos
            ? Text()
            : r.universal.tape.substr(r.universal.tape.find_first_not_of("-", encoding.size())),
        c.result);
}

const Case kCases[] = {
    {"adder",
     "001 1 001 1 R\r\n001 + 002 1 R\r\n002 1 002 1 R\r\n002 - 003 - L\r\n003 1 000 - N\r\n",
     "11+1", "111"},
    {"left_of_the_input", "001 1 001 1 L\r\n001 - 002 X L\r\n002 - 000 Y R\r\n", "11", "YX11"},
    {"blanks_inside", "001 1 002 - R\r\n002 1 003 1 R\r\n003 - 000 + R\r\n", "11", "1+"},
    {"no_move", "001 0 002 1 -\r\n002 1 003 X H\r\n003 X 000 Y -\r\n", "0", "Y"},
    {"writes_over_the_input", "001 0 001 1 R\r\n001 1 001 0 R\r\n001 - 000 - L\r\n", "0110",
     "1001"},
    {"last_line_wins", "001 1 000 X R\r\n001 1 000 Y R\r\n", "1", "Y"},
    {"no_line", "001 1 001 0 R\r\n", "11+", "00+", true},
    {"empty_input", "001 - 002 1 R\r\n002 - 000 1 R\r\n", "", "11"},
    {"states_beyond_the_machines_control",
     "001 1 007 1 R\r\n007 1 012 X R\r\n012 - 007 Y L\r\n007 X 000 + R\r\n", "11", "1+Y"},
    {"goes_left_in_a_large_state", "001 1 009 1 L\r\n009 - 010 X L\r\n010 - 000 Y R\r\n", "1",
     "YX1"},
    {"no_line_in_a_large_state", "001 1 013 0 R\r\n", "11", "01", true},
    {"all_symbols_and_four_states",
     "001 0 002 + R\r\n002 1 003 X R\r\n003 + 004 Y R\r\n004 X 000 - R\r\n", "01+X", "+XY"},
};

INSTANTIATE_TEST_SUITE_P(Programs, UnaryUniversalTable, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A run that finds no line stops at the step that finds none: here the
// third, reading "+".
TEST(UnaryUniversal, StuckProgramStopsAtTheStepThatFindsNoLine)
{
    const UniversalResult r =
        runUniversal(unaryMachine(), "001 1 001 0 R\r\n", UniversalEncoding::Unary, "11+", kLimit);
    EXPECT_TRUE(r.directStuck);
    EXPECT_EQ(r.direct.transitions, 3u);
    EXPECT_TRUE(r.universalStuck);
    EXPECT_LT(r.universal.transitions, kLimit);
}

TEST(UnaryUniversal, StuckProgramNamesTheMissingLine)
{
    const UniversalResult r =
        runUniversal(unaryMachine(), "001 1 001 0 R\r\n", UniversalEncoding::Unary, "11+", kLimit);
    EXPECT_EQ(r.fault, "P has no line for state 001 reading '+' (its step 3)");
}

const Text &binaryMachine()
{
    static const Text machine = fileBytes(kExamples / "universale_binaria.zam");
    return machine;
}

// The binary machine's trap states stop the run well before its limit, and
// the fault is named: a state and symbol without a line, a state too large.
TEST(BinaryUniversal, TrapStatesStopTheRunAndNameTheFault)
{
    const std::uint64_t limit = 100'000'000;
    const UniversalResult missing =
        runUniversal(binaryMachine(), "001 0 002 1 R\r\n001 1 001 1 R\r\n002 1 002 1 R\r\n",
                     UniversalEncoding::Binary, "101", limit);
    EXPECT_TRUE(missing.universalStuck);
    EXPECT_EQ(missing.universal.state, kBinaryMissingLineState);
    EXPECT_LT(missing.universal.transitions, 1'000'000u);
    EXPECT_EQ(missing.fault.rfind("P has no line for state 002 reading '0'", 0), 0u)
        << missing.fault;

    std::string past = std::to_string(universal_facts::kBinaryMostStatesInControl + 1);
    past.insert(0, 3 - past.size(), '0');
    const UniversalResult large =
        runUniversal(binaryMachine(),
                     "001 0 " + past + " 1 R\r\n001 1 001 1 R\r\n" + past + " 0 000 0 R\r\n" +
                         past + " 1 000 1 R\r\n",
                     UniversalEncoding::Binary, "1", limit);
    EXPECT_TRUE(large.universalStuck);
    EXPECT_EQ(large.universal.state, kBinaryTooManyStatesState);
    EXPECT_LT(large.universal.transitions, 1'000'000u);
    EXPECT_EQ(large.fault.rfind("P's state " + past + " (line 1) is past the", 0), 0u)
        << large.fault;
    EXPECT_FALSE(large.agree);
}

// The step at which the universal machine first enters `state` on P's
// tape, the machine taken one step at a time.
std::uint64_t stepEntering(const Text &machineFile, const Text &tapeInput, std::string_view state,
                           std::uint64_t limit)
{
    const std::unique_ptr<Machine> u = machineWithProgram(machineFile);
    const CompiledProgram program(u->Transitions, kDefaultU.qinit, kDefaultU.qend);
    EngineRun run(program, kDefaultU.blank, tapeInput);
    while (!run.atFinal() && run.stateText() != state && run.transitions() < limit)
        run.step();
    return run.transitions();
}

// The trap state looked for while the machine runs is reported at the step
// that entered it, not at the end of the stretch of steps it was seen after,
// on either tape.
TEST(BinaryUniversal, TooManyStatesTrapCountsTheStepThatEnteredIt)
{
    const std::uint64_t limit = 100'000'000;
    std::string past = std::to_string(universal_facts::kBinaryMostStatesInControl + 1);
    past.insert(0, 3 - past.size(), '0');
    const Text program = "001 0 " + past + " 1 R\r\n001 1 001 1 R\r\n";
    const Text tapeInput = encodingOf(program, UniversalEncoding::Binary) + "1";
    const std::uint64_t entered =
        stepEntering(binaryMachine(), tapeInput, kBinaryTooManyStatesState, limit);
    ASSERT_LT(entered, limit);
    for (TapeCells cells : {TapeCells::Window, TapeCells::Unbounded}) {
        const UniversalResult r =
            runUniversal(binaryMachine(), program, UniversalEncoding::Binary, "1", limit, cells);
        EXPECT_EQ(r.universal.state, kBinaryTooManyStatesState);
        EXPECT_EQ(r.universal.transitions, entered)
            << (cells == TapeCells::Window ? "window" : "unbounded");
    }
}

TEST(UnaryUniversal, ShippedExamplesThatFitAgree)
{
    for (const auto &[file, input] :
         {std::pair{"somma_unaria.zam", "11+1"}, std::pair{"incremento_binario.zam", "1011"}}) {
        SCOPED_TRACE(file);
        const UniversalResult r = runUniversal(unaryMachine(), fileBytes(kExamples / file),
                                               UniversalEncoding::Unary, input, kLimit);
        EXPECT_TRUE(r.agree) << r.result << " " << r.directResult;
    }
}

TEST(UnaryUniversal, AdderWithinItsBudget)
{
    const UniversalResult r =
        runUniversal(unaryMachine(), fileBytes(kExamples / "somma_unaria.zam"),
                     UniversalEncoding::Unary, "11+1", kLimit);
    ASSERT_TRUE(r.agree);
    EXPECT_LE(r.universal.transitions, 1300u);
}

// A random program of 1 to 4 states over some of the machine's symbols,
// each line encoding cleanly; its states other than 001 numbered from 2 up,
// or, with largeNumbers, from 2 to 40 at random.
Text randomProgram(std::mt19937 &random, bool largeNumbers = false)
{
    const std::string symbols = "01-+XY";
    const int states = std::uniform_int_distribution<int>(1, 4)(random);
    std::string used = "-";
    for (char c : symbols)
        if (c != '-' && random() % 2)
            used += c;
    std::vector<int> number = {0, 1, 2, 3, 4};
    if (largeNumbers) {
        std::vector<int> pool;
        for (int n = 2; n <= 40; ++n)
            pool.push_back(n);
        std::shuffle(pool.begin(), pool.end(), random);
        std::copy(pool.begin(), pool.begin() + 3, number.begin() + 2);
    }
    const auto field = [&](int q) {
        const std::string digits = std::to_string(number[static_cast<std::size_t>(q)]);
        return std::string(3 - digits.size(), '0') + digits;
    };
    Text program;
    for (int q = 1; q <= states; ++q)
        for (char a : used) {
            if (random() % 10 == 0)
                continue; // now and then a state and symbol with no line
            const int next = std::uniform_int_distribution<int>(0, states)(random);
            const char written = used[random() % used.size()];
            const char move = "RL-"[random() % 3];
            std::string line =
                field(q) + ' ' + a + ' ' + field(next) + ' ' + written + ' ' + move + "\r\n";
            if (unaryEncodingDiagnostics(line).empty())
                program += line;
        }
    return program;
}

// Compares `count` programs that end, or stop for a missing line, within 200
// steps; returns the universal transitions per transition of those that end.
std::vector<double> compareRandomPrograms(std::uint32_t seed, int count, bool largeNumbers)
{
    // Enough for the machine on programs of 200 steps, far more for large numbers.
    const std::uint64_t limit = largeNumbers ? 2'000'000 : 80'000;
    std::mt19937 random(seed);
    std::vector<double> ratios;
    int compared = 0;
    while (compared < count) {
        const Text program = randomProgram(random, largeNumbers);
        std::string input;
        const int length = std::uniform_int_distribution<int>(0, 5)(random);
        for (int i = 0; i < length; ++i)
            input += "01+XY"[random() % 5];
        const UniversalResult r =
            runUniversal(unaryMachine(), program, UniversalEncoding::Unary, input, limit);
        if (r.direct.transitions > 200 || (r.direct.end != RunEnd::Final && !r.directStuck))
            continue;
        ++compared;
        EXPECT_TRUE(r.agree) << program << "input " << input << ": " << r.result << " vs "
                             << r.directResult;
        if (!r.agree)
            break;
        if (r.direct.end == RunEnd::Final && r.direct.transitions > 0)
            ratios.push_back(static_cast<double>(r.universal.transitions) /
                             static_cast<double>(r.direct.transitions));
    }
    return ratios;
}

double median(std::vector<double> ratios)
{
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

TEST(UnaryUniversal, SeededRandomProgramsWithLargeStateNumbersAgree)
{
    const std::vector<double> ratios = compareRandomPrograms(40, 60, true);
    ASSERT_FALSE(ratios.empty());
    std::cout << "states up to 040: median universal transitions per transition " << median(ratios)
              << " over " << ratios.size() << " programs that end\n";
}

TEST(UnaryUniversal, SeededRandomProgramsAgree)
{
    std::vector<double> ratios = compareRandomPrograms(18, 300, false);
    ASSERT_FALSE(ratios.empty());
    const double middle = median(ratios);
    RecordProperty("median_ratio", std::to_string(middle));
    std::cout << "median universal transitions per transition: " << middle << " over "
              << ratios.size() << " programs that end\n";
    EXPECT_LE(middle, 300.0);
}

struct CheckCase {
    const char *name;
    const char *program;
    std::vector<std::string> expected; // line:column kind
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnaryEncodingCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(UnaryEncodingCheck, WarnsWhereTheMachineCannotRead)
{
    std::vector<std::string> got;
    for (const Diagnostic &d : unaryEncodingDiagnostics(GetParam().program))
        got.push_back(std::to_string(d.line) + ":" + std::to_string(d.column) + " " + d.kind);
    EXPECT_EQ(got, GetParam().expected);
}

const CheckCase kCheckCases[] = {
    {"clean", "001 1 001 1 R\r\n001 + 002 1 R\r\n002 - 000 - L\r\n", {}},
    {"collision_without_renumbering",
     "001 1 000 0 R\r\n",
     {"1:1 unary-collision", "1:1 unary-numbering"}},
    {"symbol_outside_the_set",
     "001 1 002 P R\r\n002 Q 000 1 L\r\n",
     {"1:11 unary-symbol", "2:5 unary-symbol"}},
    {"move_outside_the_set", "001 1 000 1 r\r\n", {"1:13 unary-move"}},
    {"large_states_encode_cleanly", "001 1 007 1 R\r\n007 1 000 1 R\r\n", {}},
    {"notes_and_tape_input_are_encoded_too",
     "999 # nota\r\n001 1 002 1 R\r\n002 1 000 1 L\r\n11\r\n",
     {"1:1 unary-not-program", "4:1 unary-not-program"}},
    {"a_blank_line_before_the_last_program_line_stops_the_encoding",
     "001 1 002 1 R\r\n\r\n   \r\n002 1 000 1 L\r\n",
     {"2:1 unary-stop"}},
    {"blank_lines_after_the_program_are_harmless",
     "001 1 002 1 R\r\n002 1 000 1 L\r\n\r\n\r\n",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Lines, UnaryEncodingCheck, testing::ValuesIn(kCheckCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(UnaryEncodingCheckNumbering, SuggestsANumberingThatEncodesCleanly)
{
    std::vector<Diagnostic> d = unaryEncodingDiagnostics("001 1 010 0 R\r\n010 0 000 1 L\r\n");
    ASSERT_EQ(d.size(), 3u); // both lines collide; the note follows the first
    EXPECT_EQ(d[0].kind, "unary-collision");
    EXPECT_NE(d[0].message.find("S1SSSSSSSSSS01"), std::string::npos) << d[0].message;
    EXPECT_EQ(d[1].severity, Severity::Note);
    EXPECT_EQ(d[1].message, "numbering the states 010 as 002 encodes every line cleanly");
}

// A line between two states to be numbered waits for both before it is
// checked.
TEST(UnaryEncodingCheckNumbering, NumbersStatesThatShareALine)
{
    const std::vector<Diagnostic> d =
        unaryEncodingDiagnostics("001 1 010 0 R\r\n010 0 020 1 L\r\n020 1 000 1 R\r\n");
    const auto note = std::find_if(d.begin(), d.end(),
                                   [](const Diagnostic &x) { return x.kind == "unary-numbering"; });
    ASSERT_NE(note, d.end());
    EXPECT_EQ(note->message,
              "numbering the states 010 as 002, 020 as 003 encodes every line cleanly");
}

// A collision between 001 and 000, which are never renumbered: no numbering
// mends it, and the note says so rather than calling the line clean.
TEST(UnaryEncodingCheckNumbering, SaysWhenNoNumberingMendsTheCollision)
{
    std::vector<Diagnostic> d = unaryEncodingDiagnostics("001 1 000 0 R\r\n");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].kind, "unary-collision");
    EXPECT_EQ(d[1].severity, Severity::Note);
    EXPECT_TRUE(d[1].message.starts_with("no numbering of the states other than 001 and 000"))
        << d[1].message;
}

// States 002 to 999 in a chain, one line colliding: the search for a
// numbering has about a thousand states to number and gives an answer all
// the same, in a bounded time.
TEST(UnaryEncodingCheckNumbering, AProgramOfNearlyEveryStateGetsAnAnswer)
{
    std::string program = "001 1 002 1 R\r\n";
    for (int s = 2; s <= 999; ++s)
        program += stateName(s) + " 1 " + stateName(s < 999 ? s + 1 : 0) + " 1 R\r\n";
    program += "011 0 110 1 R\r\n";
    const std::vector<Diagnostic> d = unaryEncodingDiagnostics(program);
    const auto note = std::find_if(d.begin(), d.end(),
                                   [](const Diagnostic &x) { return x.kind == "unary-numbering"; });
    ASSERT_NE(note, d.end());
    EXPECT_FALSE(note->message.empty());
}

} // namespace
} // namespace zam::cli
