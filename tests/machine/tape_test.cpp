/*
 * Checks how the tape is built, rolled, filled and written, mostly against a plain text changed by
 * the simplest means. Positions count from 1 and the input starts at 5000, which is index 4999 in
 * the plain text. The rolls and the fill touch positions 1 to 10001 only; whatever lies beyond
 * must stay as built or as last written. A second fixture repeats this with a blank so long that
 * the tape is checked cell by cell and by samples.
 */
#include "machine/machine.h"
#include "machine/run.h"
#include "support/idle_host.h"
#include "support/programs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace zam {
namespace {

class TapeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // No tape is loaded here, so each test picks its own blank and one can act on a tape that
        // was never built.
        startUp(m);
        m.TapeInput = "11+1";
    }
    char at(std::size_t p) const { return m.Tape.charAt(p).front(); }
    Machine m;
};

TEST_F(TapeTest, LoadTypeBuildsBlanksWithTheInputAtTheHead)
{
    // Both are set first to show that loading a tape stops a run and resets the toggle.
    m.Running = true;
    m.RunToggle = kTrue16;
    loadTape(m, "-", "000");
    EXPECT_FALSE(m.Running);
    EXPECT_EQ(m.RunToggle, 0);
    EXPECT_EQ(m.Blank, "-");
    EXPECT_EQ(m.Qend, "000");
    Text expected(10002, '-');
    expected.replace(4999, 4, "11+1");
    EXPECT_EQ(m.Tape.str(), expected);
}

TEST_F(TapeTest, RollsMoveTheContentOneCell)
{
    loadTape(m, "-", "000");
    ROLLASINISTRA(m);
    EXPECT_EQ(m.Tape.str().substr(4998, 5), "11+1-");
    EXPECT_EQ(m.Tape.size(), 10002u);
    // The roll back restores the text exactly because the cells repeated at the ends are blanks.
    ROLLADESTRA(m);
    Text expected(10002, '-');
    expected.replace(4999, 4, "11+1");
    EXPECT_EQ(m.Tape.str(), expected);
}

TEST_F(TapeTest, RollingRightRepeatsTheFirstCellAndLosesTheLast)
{
    loadTape(m, "-", "000");
    m.Tape.replace(1, "a");
    m.Tape.replace(10002, "z"); // never rolled
    // Each roll copies positions 1 to 10000 one place on and leaves position 1 alone, so after
    // 5001 rolls the "a" fills 1 to 5002. The first input character goes from 5000 to 10001, and
    // the other three drop off the end.
    for (int i = 0; i < 5001; ++i)
        ROLLADESTRA(m);
    Text t = m.Tape.str();
    EXPECT_EQ(t.substr(0, 5002), Text(5002, 'a'));
    EXPECT_EQ(t.substr(10000, 2), "1z"); // the old head cell now at 10001
    EXPECT_EQ(t.substr(5002, 4998), Text(4998, '-'));
}

TEST_F(TapeTest, RollingLeftRepeatsTheLastRolledCell)
{
    loadTape(m, "-", "000");
    m.Tape.replace(10001, "e");
    m.Tape.replace(10002, "z");
    // Position 10001 keeps its character at each roll, so three rolls leave "e" at 9998 to 10001,
    // with 10002 untouched.
    for (int i = 0; i < 3; ++i)
        ROLLASINISTRA(m);
    Text t = m.Tape.str();
    EXPECT_EQ(t.substr(9997, 5), "eeeez");
    EXPECT_EQ(t.substr(4996, 4), "11+1");
}

TEST_F(TapeTest, LongWalksAgreeWithCopyingCellByCell)
{
    // Walks far in both directions, past the room the tape keeps for its
    // rolls, against the plain definition of the rolls on a copy.
    loadTape(m, "-", "000");
    Text plain = m.Tape.str();
    // The ranges overlap, which memmove allows and memcpy does not.
    auto rollLeft = [&] { std::memmove(&plain[0], &plain[1], 10000); };
    auto rollRight = [&] { std::memmove(&plain[1], &plain[0], 10000); };
    // A fixed seed repeats the same walk in every run, so a failing step can be reproduced.
    unsigned seed = 7;
    // The sign gives the main direction, positive for left. About one roll in ten goes the other
    // way, so the walk also turns back often.
    const int phases[] = {100000, -200000, 100000};
    int step = 0;
    for (int phase : phases) {
        for (int i = 0; i < std::abs(phase); ++i, ++step) {
            seed = seed * 1103515245 + 12345;
            Text symbol(1, static_cast<char>('a' + (seed >> 16) % 3));
            m.Tape.replace(5000, symbol);
            plain[4999] = symbol[0];
            bool left = (phase > 0) == ((seed >> 20) % 10 != 0); // mostly with the phase
            if (left) {
                ROLLASINISTRA(m);
                rollLeft();
            } else {
                ROLLADESTRA(m);
                rollRight();
            }
            // Comparing 10002 characters after each of the 400000 steps would be slow, so the
            // texts are compared at intervals and once more at the end.
            if (step % 4999 == 0) {
                ASSERT_EQ(m.Tape.str(), plain) << step;
            }
        }
    }
    EXPECT_EQ(m.Tape.str(), plain);
}

TEST_F(TapeTest, TwoCharacterBlankRepeatsAndTheFillTakesItsFirst)
{
    m.TapeInput.clear();
    loadTape(m, "ab", "000");
    Text t = m.Tape.str();
    ASSERT_EQ(t.size(), 20004u);
    for (std::size_t i = 0; i < t.size(); ++i)
        ASSERT_EQ(t[i], i % 2 == 0 ? 'a' : 'b') << i;
    // The fill writes "a" up to position 10001. Position 10002 has the odd index 10001 and so
    // still holds "b".
    PULISCINASTRO(m);
    t = m.Tape.str();
    EXPECT_EQ(t.substr(0, 10001), Text(10001, 'a'));
    EXPECT_EQ(t.substr(10001, 4), "baba");
}

TEST_F(TapeTest, FillUsesTheBlankOfTheMoment)
{
    loadTape(m, "-", "000");
    // The fill takes the present Blank, not the one the tape was built from, and an empty Blank
    // leaves the tape as it was.
    m.Blank = "#";
    PULISCINASTRO(m);
    EXPECT_EQ(m.Tape.str(), Text(10001, '#') + "-");
    m.Blank.clear();
    PULISCINASTRO(m);
    EXPECT_EQ(m.Tape.str(), Text(10001, '#') + "-");
}

TEST_F(TapeTest, TapeInputIsWrittenWithoutClearing)
{
    loadTape(m, "-", "000");
    // Only position 5000 is overwritten; the rest of the earlier input stays.
    m.TapeInput = "x";
    LEGGINASTRO(m);
    EXPECT_EQ(m.Tape.str().substr(4999, 4), "x1+1");
}

TEST_F(TapeTest, AnUnbuiltOrEmptyTapeIgnoresEveryChange)
{
    ROLLASINISTRA(m);
    ROLLADESTRA(m);
    m.Blank = "-";
    PULISCINASTRO(m);
    LEGGINASTRO(m);
    EXPECT_TRUE(m.Tape.empty());
    // An empty blank builds an empty tape, which then behaves like one never built.
    loadTape(m, "", "000");
    EXPECT_TRUE(m.Tape.empty());
    ROLLASINISTRA(m);
    EXPECT_TRUE(m.Tape.charAt(5000).empty());
}

// The tape a blank builds, written out the plain way: copy after copy.
Text plainTape(std::string_view blank)
{
    Text tape;
    for (int i = 0; i < 10002; ++i)
        tape += blank;
    return tape;
}

struct BuildCase {
    const char *name;
    Text blank;
};

TEST_F(TapeTest, EveryBlankBuildsItsCopiesAndTheChangesLandAsOnThePlainText)
{
    const BuildCase cases[] = {
        {"one character", "-"},
        {"two characters", "ab"},
        {"three characters", "xyz"},
        {"seven characters", "0123456"},
        {"longer than a line", Text(997, 'q') + "e"},
    };
    for (const BuildCase &c : cases) {
        SCOPED_TRACE(c.name);
        loadTape(m, c.blank, "000");
        Text plain = plainTape(c.blank);
        plain.replace(4999, 4, "11+1");
        ASSERT_EQ(m.Tape.size(), plain.size());
        EXPECT_EQ(m.Tape.str(), plain);
        // Cells written after 10001 keep their characters, the rest the
        // blank's; for the one-character blank both are the last cell.
        m.Tape.replace(10002, "w");
        plain[10001] = 'w';
        m.Tape.replace(plain.size(), "z");
        plain.back() = 'z';
        EXPECT_EQ(m.Tape.str(), plain);
        // Compared with the plain text and not with "w", since for the one-character blank the
        // second write has replaced it with "z".
        EXPECT_EQ(m.Tape.charAt(10002), plain.substr(10001, 1));
        EXPECT_EQ(m.Tape.charAt(plain.size()), "z");
        EXPECT_TRUE(m.Tape.charAt(plain.size() + 1).empty());
    }
}

// A 32000-character blank: the character it puts at position p.
class LongBlankTest : public TapeTest {
protected:
    // The tape has 32000 * 10002 = 320064000 positions, too many to write out and compare as one
    // text.
    static constexpr std::size_t kLength = 32000;
    void SetUp() override
    {
        TapeTest::SetUp();
        // The added i / 26 shifts the pattern after every 26 characters, so a cell read from a
        // nearby wrong offset is likely to show.
        for (std::size_t i = 0; i < kLength; ++i)
            blank += static_cast<char>('a' + (i * 7 + i / 26) % 26);
        // Around the head the blank is "-", so that the unary adder runs on it.
        std::fill_n(blank.begin() + 4969, 62, '-');
        testing_support::cacheLines(m, testing_support::kUnaryAdderWithInput);
        LEGGIPROG(m);
        loadTape(m, blank, "000");
    }
    // Position 32001 wraps round to the blank's first character.
    char blankAt(std::size_t p) const { return blank[(p - 1) % kLength]; }
    // Positions first..last as a text.
    Text cells(std::size_t first, std::size_t last) const
    {
        Text t;
        for (std::size_t p = first; p <= last; ++p)
            t += m.Tape.charAt(p);
        return t;
    }
    // Positions after 10001 that show the tail's pattern and its ends.
    static std::vector<std::size_t> tailSamples()
    {
        std::vector<std::size_t> samples = {
            10002, 10003, kLength - 1, kLength, kLength + 1, kLength * 10002 - 1, kLength * 10002};
        // The stride shares no factor with 32000, so these samples fall on different characters of
        // the blank.
        for (std::size_t p = 10002; p <= kLength * 10002; p += 999983)
            samples.push_back(p);
        return samples;
    }
    void expectTailAsBuilt() const
    {
        for (std::size_t p : tailSamples())
            ASSERT_EQ(m.Tape.charAt(p), Text(1, blankAt(p))) << p;
    }
    Text blank;
};

TEST_F(LongBlankTest, LoadTypeGivesTheCopiesWithTheInputAtTheHead)
{
    EXPECT_EQ(m.Tape.size(), kLength * 10002);
    EXPECT_EQ(m.Blank, blank);
    for (std::size_t p = 1; p <= 10001; ++p) {
        const char expected = p >= 5000 && p <= 5003 ? "11+1"[p - 5000] : blankAt(p);
        ASSERT_EQ(m.Tape.charAt(p), Text(1, expected)) << p;
    }
    expectTailAsBuilt();
    EXPECT_TRUE(m.Tape.charAt(kLength * 10002 + 1).empty());
}

TEST_F(LongBlankTest, RollsAndTheFillLeaveTheTailAsBuilt)
{
    for (int i = 0; i < 5001; ++i)
        ROLLADESTRA(m);
    EXPECT_EQ(cells(1, 5002), Text(5002, blankAt(1)));
    EXPECT_EQ(m.Tape.charAt(10001), "1"); // the old head cell
    // Position 10001 now holds the old head cell's "1", and three rolls left spread it back to
    // 9998.
    for (int i = 0; i < 3; ++i)
        ROLLASINISTRA(m);
    EXPECT_EQ(cells(9998, 10001), "1111");
    expectTailAsBuilt();
    PULISCINASTRO(m);
    EXPECT_EQ(cells(1, 10001), Text(10001, blank.front()));
    expectTailAsBuilt();
    EXPECT_EQ(m.Tape.size(), kLength * 10002);
}

TEST_F(LongBlankTest, TheWorkedTraceRunsAsOnAOneCharacterBlank)
{
    testing_support::IdleHost host;
    // runMachine makes no step unless Running is set beforehand.
    m.Running = true;
    EXPECT_EQ(runMachine(m, "001", "000", host), 6);
    EXPECT_EQ(m.CurState, "000");
    // The 41 cells lie inside the stretch of "-" around the head, so the result looks as it would
    // on a one-character blank.
    EXPECT_EQ(cells(4980, 5020), Text(17, '-') + "111" + Text(21, '-'));
    // Four rolls left and one right: the first cell twice, then the blank's
    // sixth character on.
    EXPECT_EQ(cells(1, 10), Text(2, blank[4]) + blank.substr(5, 8));
    expectTailAsBuilt();
}

TEST_F(LongBlankTest, AShortBlankAfterwardsBuildsTheShortTape)
{
    // Nothing of the long tape, neither its length nor its tail, may survive the second load.
    loadTape(m, "-", "000");
    Text plain = plainTape("-");
    plain.replace(4999, 4, "11+1");
    EXPECT_EQ(m.Tape.str(), plain);
}

TEST(TapeReplace, SetsOneCharacterAndKeepsTheLength)
{
    TapeText t;
    t.build("abc", 1);
    // Only the first character of "XY" is used. An empty text, or a position before the first or
    // after the last cell, changes nothing.
    t.replace(2, "XY");
    EXPECT_EQ(t.str(), "aXc");
    t.replace(2, "");
    t.replace(0, "Z");
    t.replace(4, "Z");
    EXPECT_EQ(t.str(), "aXc");
    TapeText empty;
    empty.replace(1, "Z");
    EXPECT_EQ(empty.str(), "");
}

} // namespace
} // namespace zam
