// The universal machine for the binary encoding against the programs it
// simulates: each program run by itself and through its encoding on the
// shipped machine must leave the same tape.

#include "shipped_texts.h"
#include "support/programs.h"
#include "support/universal_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>

namespace zam {
namespace {

using testing_support::agreesWithDirect;
using testing_support::BinaryDirect;
using testing_support::BinaryUniversal;
using testing_support::fileBytes;
using testing_support::kResources;
using testing_support::runBinaryDirect;
using testing_support::runBinaryUniversal;

// Reads the file once, on the first call, and hands out the same string afterwards. The reference
// stays valid for the whole run, which fromNotes needs: its match points into this string until
// the group is copied out.
const Text &machineFile()
{
    static const Text bytes = fileBytes(kResources / "examples" / "universale_binaria.zam");
    return bytes;
}

// A direct run that has not halted within the first limit counts as not halting. The universal
// machine needs many transitions for each simulated one: at about 106 to one, 500 become some
// 53,000, so the second limit leaves ample room for longer encodings.
constexpr std::uint64_t kDirectLimit = 500;
constexpr std::uint64_t kUniversalLimit = 5'000'000;

// Ends each line in CR LF, the last one included, as the editor's text has it.
Text programText(std::initializer_list<const char *> lines)
{
    Text text;
    for (const char *line : lines)
        text += Text(line) + "\r\n";
    return text;
}

// The first group of pattern in the machine's notes.
Text fromNotes(const std::string &pattern)
{
    // EXPECT_TRUE lets the function go on after a failed search. The group is then unmatched and
    // an empty string is returned, so the caller's own comparison runs against that.
    std::smatch match;
    EXPECT_TRUE(std::regex_search(machineFile(), match, std::regex(pattern))) << pattern;
    return match[1];
}

// One program with its tape input; what names the case in failure messages.
struct Case {
    const char *what;
    Text program;
    Text input;
};

TEST(UniversalBinaryTest, RunsEachProgramAsItRunsByItself)
{
    // A program line gives state, symbol read, next state, symbol written and move; 000 is the
    // halt. The adder turns 11011 into 11110: it fills the gap with a 1, runs to the end and
    // erases the last 1, so 2 + 2 gives 4. The increment turns 11101 (23, lowest digit first) into
    // 00011 (24). The busy beaver halts after 107 steps, within kDirectLimit.
    const std::vector<Case> cases = {
        {"the example's adder",
         programText({"001 0 002 1 R", "001 1 001 1 R", "002 0 003 0 L", "002 1 002 1 R",
                      "003 0 000 0 R", "003 1 000 0 L"}),
         "11011"},
        {"stops at once, writing", programText({"001 0 000 1 R", "001 1 000 0 L"}), "1"},
        {"stops at once on an empty input", programText({"001 0 000 1 L", "001 1 000 1 L"}), ""},
        {"moves left of its input",
         programText({"001 0 002 1 L", "001 1 002 1 L", "002 0 003 1 L", "002 1 003 1 L",
                      "003 0 000 1 L", "003 1 000 1 L"}),
         "0110"},
        {"rewrites its input: adds 1, lowest digit first",
         programText({"001 0 000 1 L", "001 1 001 0 R"}), "11101"},
        {"uses every code",
         programText({"001 0 002 1 R", "001 1 002 0 R", "002 0 003 1 L", "002 1 003 0 L",
                      "003 0 000 1 R", "003 1 000 0 L"}),
         "1"},
        {"the four-state busy beaver",
         programText({"001 0 002 1 R", "001 1 002 1 L", "002 0 001 1 L", "002 1 003 0 L",
                      "003 0 000 1 R", "003 1 004 1 L", "004 0 004 1 R", "004 1 001 0 R"}),
         ""},
        {"six states, three binary digits each",
         programText({"001 0 002 1 R", "001 1 002 1 R", "002 0 003 0 R", "002 1 003 1 R",
                      "003 0 004 1 R", "003 1 004 0 R", "004 0 005 1 L", "004 1 005 1 L",
                      "005 0 006 0 L", "005 1 006 1 L", "006 0 000 1 L", "006 1 000 0 L"}),
         "101"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const BinaryDirect direct = runBinaryDirect(c.program, c.input, kDirectLimit);
        // Without a halted direct run there is no final tape to compare with, so the test stops
        // here.
        ASSERT_TRUE(direct.halted);
        const BinaryUniversal universal =
            runBinaryUniversal(machineFile(), c.program, c.input, kUniversalLimit);
        EXPECT_TRUE(agreesWithDirect(universal, direct));
    }
}

// Ties the notes to the file's contents: the tape they quote must be the adder's encoding followed
// by 11011, and must also stand in the file as a line of its own.
TEST(UniversalBinaryTest, TheExampleIsTheFilesOwnTapeInput)
{
    const Text adder = programText({"001 0 002 1 R", "001 1 001 1 R", "002 0 003 0 L",
                                    "002 1 002 1 R", "003 0 000 0 R", "003 1 000 0 L"});
    const Text tape = fromNotes("Nastro=(\\S+)");
    EXPECT_EQ(tape, testing_support::convertibOf(adder) + "11011");
    EXPECT_NE(machineFile().find("\r\n" + tape + "\r\n"), Text::npos);
    // 32767 is the largest std::int16_t, the type in which runMachine returns its steps, so the
    // example has to finish within that count and not merely within kUniversalLimit.
    const BinaryUniversal u = runBinaryUniversal(machineFile(), adder, "11011", 32767);
    EXPECT_TRUE(u.end.final);
    EXPECT_TRUE(agreesWithDirect(u, runBinaryDirect(adder, "11011", kDirectLimit)));
}

TEST(UniversalBinaryTest, AsManyStatesAsItsNotesSay)
{
    // The limit comes from the notes, so changing the machine's capacity means changing its notes
    // too.
    const int states = std::stoi(fromNotes("stati da 001 a (\\d{3})"));
    const Text program = testing_support::stateChain(states, '0');
    const BinaryDirect direct = runBinaryDirect(program, "", kDirectLimit);
    ASSERT_TRUE(direct.halted);
    // The chain leaves one 1 for each state: three states would leave 111. This shows that the
    // direct run passed through the whole chain before the two runs are compared.
    EXPECT_EQ(direct.tape, Text(static_cast<std::size_t>(states), '1'));
    EXPECT_TRUE(
        agreesWithDirect(runBinaryUniversal(machineFile(), program, "", kUniversalLimit), direct));

    // One state more: the machine stays in the state its notes name for it.
    const BinaryUniversal over = runBinaryUniversal(
        machineFile(), testing_support::stateChain(states + 1, '0'), "", kUniversalLimit);
    EXPECT_FALSE(over.end.final);
    // The state is compared as text, so its leading zeros count.
    EXPECT_EQ(over.end.state, fromNotes("(\\d{3}) P ha troppi stati"));
}

TEST(UniversalBinaryTest, StaysInTheStateItsNotesNameForAMissingLine)
{
    // On an empty input the first program reads 0 in 001 and enters 002, which has no lines. The
    // second gets one state further, to 003, before a line is missing.
    for (const Text &program :
         {programText({"001 0 002 1 R", "001 1 002 1 R"}),
          programText({"001 0 002 1 R", "001 1 002 1 R", "002 0 003 1 R", "002 1 003 1 R"})}) {
        SCOPED_TRACE(program);
        const BinaryUniversal u = runBinaryUniversal(machineFile(), program, "", 100000);
        EXPECT_FALSE(u.end.final);
        EXPECT_EQ(u.end.state, fromNotes("(\\d{3}) manca una riga"));
    }
}

// Complete programs of 1 to 4 states over 0 and 1, with moves R and L, drawn
// from a fixed seed; those that halt by themselves within a bound are kept.
TEST(UniversalBinaryTest, AgreesOnRandomProgramsThatHalt)
{
    // All draws come from this one generator, so adding or removing a pick changes the programs
    // and inputs that follow, and with them the median noted below.
    std::mt19937 random(20261225);
    // Gives 0 to n - 1; n must be above zero.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int compared = 0;
    std::vector<double> ratios;
    // Only programs that halt are counted, so the loop draws as many as it takes to compare 300.
    while (compared < 300) {
        const int states = 1 + pick(4);
        Text program;
        // Writes a line for both symbols in each state, so no line can be missing. The next state
        // is drawn from 0 to states, where 0 gives the halt 000; a line may read "002 1 000 0 L".
        for (int q = 1; q <= states; ++q)
            for (char symbol : {'0', '1'}) {
                char line[64];
                std::snprintf(line, sizeof line, "%03d %c %03d %c %c\r\n", q, symbol,
                              pick(states + 1), "01"[pick(2)], "RL"[pick(2)]);
                program += line;
            }
        Text input;
        // The length, 0 to 6, is drawn once, before the symbols.
        for (int i = pick(7); i > 0; --i)
            input += "01"[pick(2)];
        const BinaryDirect direct = runBinaryDirect(program, input, kDirectLimit);
        if (!direct.halted)
            continue;
        ++compared;
        SCOPED_TRACE(program + "input " + input);
        const BinaryUniversal u =
            runBinaryUniversal(machineFile(), program, input, kUniversalLimit);
        ASSERT_TRUE(agreesWithDirect(u, direct));
        ratios.push_back(static_cast<double>(u.end.transitions) /
                         static_cast<double>(direct.transitions));
    }
    // Universal transitions per simulated one: one sweep of the encoding
    // from its start to P's head and back (106 for this seed).
    std::sort(ratios.begin(), ratios.end());
    // With 300 ratios this is the one at index 150, the upper of the two middle values. A few
    // extreme programs hardly move it, as they would a mean.
    const double median = ratios[ratios.size() / 2];
    RecordProperty("median_ratio", std::to_string(median));
    // Leaves some room above the 106 noted, but fails if a change to the machine makes its sweeps
    // clearly longer.
    EXPECT_LE(median, 120.0);
}

} // namespace
} // namespace zam
