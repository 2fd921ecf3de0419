/*
 * Checks how program text becomes table entries: it is split and padded into 80-character lines,
 * cached in a Machine, then stored by LEGGIPROG in Transitions by state and symbol code. Loading
 * adds to what the table holds, and clearForNew empties just part of it. LineCount bounds both
 * steps but can exceed the cache and the table, so each must also stop at index 10000.
 */
#include "machine/editor_line.h"
#include "machine/machine.h"
#include "support/filled_entries.h"
#include "support/programs.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

using testing_support::cacheLines;
using testing_support::countFilled;
using testing_support::kUnaryAdderWithInput;

class LoaderTest : public testing::Test {
protected:
    void SetUp() override { startUp(m); }
    Machine m;
};

TEST(EditorLine, IsAlwaysEightyCharacters)
{
    // A text of one character gets a NUL after it before the blanks, while 13 characters get 67
    // blanks and no NUL. The empty text is treated as a lone P.
    const Text empty = Text("P") + '\0' + Text(78, ' ');
    EXPECT_EQ(emptyEditorLine(), empty);
    EXPECT_EQ(editorLine(""), empty);
    EXPECT_EQ(editorLine("1"), Text("1") + '\0' + Text(78, ' '));
    EXPECT_EQ(editorLine("001 1 002 0 R"), "001 1 002 0 R" + Text(67, ' '));
    EXPECT_EQ(editorLine(Text(85, 'x')), Text(80, 'x'));
}

TEST(EditorLine, SplitsAtLineBreaks)
{
    using V = std::vector<std::string_view>;
    EXPECT_EQ(splitEditorLines(""), V{""});
    EXPECT_EQ(splitEditorLines("a\r\n"), (V{"a", ""}));
    EXPECT_EQ(splitEditorLines("a\r\nb"), (V{"a", "b"}));
    // A lone LF does not split; here the CR LF pair does.
    EXPECT_EQ(splitEditorLines("a\nb"), V{"a\nb"});
}

TEST_F(LoaderTest, WorkedExampleSetsExactlyItsSevenEntries)
{
    cacheLines(m, kUnaryAdderWithInput);
    ASSERT_EQ(m.LineCount, 7);
    LEGGIPROG(m);
    const Text blanks(7, ' ');
    EXPECT_EQ(m.Transitions.entry(1, '1'), "001 1 R");
    EXPECT_EQ(m.Transitions.entry(1, '+'), "002 1 R");
    EXPECT_EQ(m.Transitions.entry(2, '1'), "002 1 R");
    EXPECT_EQ(m.Transitions.entry(2, '-'), "003 - L");
    EXPECT_EQ(m.Transitions.entry(3, '1'), "000 - N");
    EXPECT_EQ(m.Transitions.entry(11, ' '), blanks);
    EXPECT_EQ(m.Transitions.entry(0, ' '), blanks);
    // Five moves and the two entries of seven blanks make seven: an entry of blanks counts as
    // filled, unlike one never set.
    EXPECT_EQ(countFilled(m.Transitions), 7);
    EXPECT_EQ(m.StateNo, 0);
    EXPECT_EQ(m.SymbolCode, 0);
}

TEST_F(LoaderTest, LoadingNeverClearsAndTheLaterLineWins)
{
    cacheLines(m, kUnaryAdderWithInput);
    LEGGIPROG(m);
    cacheLines(m, "005 a 006 b R\r\n005 a 007 c L");
    LEGGIPROG(m);
    EXPECT_EQ(m.Transitions.entry(5, 'a'), "007 c L");
    EXPECT_EQ(m.Transitions.entry(1, '1'), "001 1 R");
    // The seven earlier entries remain and both new lines share state 5 and 'a', so the count
    // grows by one.
    EXPECT_EQ(countFilled(m.Transitions), 8);
}

TEST_F(LoaderTest, ColumnsAreTakenAsTheyStand)
{
    cacheLines(m, "1 1 2 1 R\r\n2.5 x 003 y R\r\n3.5 x 004 y R\r\n001 1 002 0 r");
    LEGGIPROG(m);
    // The first three columns, "1 1", read as 11 with the blank skipped; the fifth gives the
    // symbol '2', and the text from the seventh is padded to seven characters. Below, 2.5 becomes
    // 2 and 3.5 becomes 4, as halves round to the even number.
    EXPECT_EQ(m.Transitions.entry(11, '2'), "1 R    ");
    EXPECT_EQ(m.Transitions.entry(2, 'x'), "003 y R");
    EXPECT_EQ(m.Transitions.entry(4, 'x'), "004 y R");
    EXPECT_EQ(m.Transitions.entry(1, '1'), "002 0 r");
}

TEST_F(LoaderTest, Code255FallsToThePreviousLookup)
{
    m.SymbolCode = 9; // left by the last step of a run
    cacheLines(m, "001 \xff 002 a R\r\n003 \xff 004 b R");
    LEGGIPROG(m);
    // The first line takes the 9 left in SymbolCode as its column; by the second line that is gone
    // and column 0 is used.
    EXPECT_EQ(m.Transitions.entry(1, 9), "002 a R");
    EXPECT_EQ(m.Transitions.entry(3, 0), "004 b R");
}

TEST_F(LoaderTest, RowsOutsideTheTableStoreNothing)
{
    m.SymbolCode = 5;
    // The rows read as -1, 20000 and 9E9, the last too large for 32 bits, and none lies within 0
    // to 10000. The final line shows that loading goes on after them.
    cacheLines(m, "-01 a 002 b R\r\n2e4 a 002 b R\r\n9E9 a 002 b R\r\n9E999 a\r\n001 c 002 d R");
    LEGGIPROG(m);
    EXPECT_EQ(m.Transitions.entry(1, 'c'), "002 d R");
    EXPECT_EQ(countFilled(m.Transitions), 1);
    EXPECT_EQ(m.StateNo, 0);
    EXPECT_EQ(m.SymbolCode, 0);
}

TEST_F(LoaderTest, CachedLinesPastTheTableAreNotLoaded)
{
    m.LineCount = 16001;
    for (Text &line : m.ProgLines)
        line = editorLine("007 a 008 b R");
    LEGGIPROG(m); // reads lines 0..10000 only
    EXPECT_EQ(m.Transitions.entry(7, 'a'), "008 b R");
}

TEST_F(LoaderTest, NewClearsStatesUpToTheLineCountForCodesZeroToThree)
{
    for (int s : {0, 3, 4})
        for (int c : {0, 3, 4, int('0')})
            m.Transitions.set(s, c, "001 1 R");
    // The bound is inclusive: a LineCount of 3 clears states 0 to 3. The character '0' has code
    // 48, so its entry stays.
    m.LineCount = 3;
    clearForNew(m);
    for (int c : {0, 3})
        EXPECT_TRUE(m.Transitions.entry(0, c).empty() && m.Transitions.entry(3, c).empty());
    EXPECT_EQ(m.Transitions.entry(4, 0), "001 1 R");
    EXPECT_EQ(m.Transitions.entry(3, 4), "001 1 R");
    EXPECT_EQ(m.Transitions.entry(0, '0'), "001 1 R");
}

TEST_F(LoaderTest, NewStopsAtTheLastRow)
{
    m.Transitions.set(10000, 2, "001 1 R");
    m.LineCount = 16001;
    clearForNew(m);
    EXPECT_TRUE(m.Transitions.entry(10000, 2).empty());
}

} // namespace
} // namespace zam
