#include "machine/machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace zam {
namespace {

class TapeTest : public testing::Test {
protected:
    void SetUp() override
    {
        startUp(m);
        m.TapeInput = "11+1";
    }
    char at(std::size_t p) const { return m.Tape.charAt(p).front(); }
    Machine m;
};

TEST_F(TapeTest, LoadTypeBuildsBlanksWithTheInputAtTheHead)
{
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
    auto rollLeft = [&] { std::memmove(&plain[0], &plain[1], 10000); };
    auto rollRight = [&] { std::memmove(&plain[1], &plain[0], 10000); };
    unsigned seed = 7;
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
    PULISCINASTRO(m);
    t = m.Tape.str();
    EXPECT_EQ(t.substr(0, 10001), Text(10001, 'a'));
    EXPECT_EQ(t.substr(10001, 4), "baba");
}

TEST_F(TapeTest, FillUsesTheBlankOfTheMoment)
{
    loadTape(m, "-", "000");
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
    loadTape(m, "", "000");
    EXPECT_TRUE(m.Tape.empty());
    ROLLASINISTRA(m);
    EXPECT_TRUE(m.Tape.charAt(5000).empty());
}

} // namespace
} // namespace zam
