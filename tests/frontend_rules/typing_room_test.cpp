/*
 * Checks how text entering the editor is held to its limit of 32000 characters. editorRoomLeft
 * gives the room, fittedText cuts incoming text to a given room, and fittedChange applies the same
 * kind of cut to a whole edit, given the text before and after it. A line break counts as two
 * characters throughout.
 */
#include "frontend_rules/typing_room.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zam {
namespace {

TEST(TypingRoomTest, RoomIsWhatTheReplacedRangeLeavesOfTheLimit)
{
    EXPECT_EQ(editorRoomLeft(0, 0), 32000);
    EXPECT_EQ(editorRoomLeft(31990, 0), 10);
    // The five characters being replaced are freed first: 32000 - (32000 - 5) = 5.
    EXPECT_EQ(editorRoomLeft(32000, 5), 5);
    EXPECT_EQ(editorRoomLeft(32000, 0), 0);
    EXPECT_EQ(editorRoomLeft(32005, 0), 0); // never negative
}

struct FitCase {
    const char *name;
    std::string incoming;
    int room;
    std::string kept;
};

void PrintTo(const FitCase &c, std::ostream *os)
{
    *os << c.name;
}

class FittedTextTest : public testing::TestWithParam<FitCase> {};

TEST_P(FittedTextTest, KeepsWhatTheEditorTakes)
{
    EXPECT_EQ(fittedText(GetParam().incoming, GetParam().room), GetParam().kept);
}

// A third character of "ab\r\ncd" would be a CR without its LF, so room 3 keeps just "ab" and room
// 4 takes the pair. The NUL case gives its length, 5, so that the characters after the NUL reach
// fittedText.
INSTANTIATE_TEST_SUITE_P(Cases, FittedTextTest,
                         testing::Values(FitCase{"AllFits", "001 1", 10, "001 1"},
                                         FitCase{"CutAtTheRoom", "abcdef", 3, "abc"},
                                         FitCase{"NoRoom", "abc", 0, ""},
                                         FitCase{"NegativeRoom", "abc", -4, ""},
                                         FitCase{"LoneLineFeedBecomesCrLf", "a\nb", 10, "a\r\nb"},
                                         FitCase{"LineBreakNotHalved", "ab\r\ncd", 3, "ab"},
                                         FitCase{"LineBreakWhole", "ab\r\ncd", 4, "ab\r\n"},
                                         FitCase{"CutAtNul", std::string("ab\0cd", 5), 10, "ab"}),
                         [](const testing::TestParamInfo<FitCase> &info) {
                             return std::string(info.param.name);
                         });

// The caret is an offset into the kept text, just after what was taken in, with CR and LF counted
// separately. cut tells whether some of the incoming text was lost; turning LF into CR LF does not
// count.
struct ChangeCase {
    const char *name;
    std::string before;
    std::string after;
    std::string kept;
    int caret;
    bool cut;
};

void PrintTo(const ChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class FittedChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(FittedChangeTest, KeepsTheTextAndCutsWhatCameIn)
{
    const ChangeCase &c = GetParam();
    // Only the two texts are passed, so where the edit happened and what it brought in must follow
    // from comparing them.
    const FittedChange kept = fittedChange(c.before, c.after);
    EXPECT_EQ(kept.text, c.kept);
    EXPECT_EQ(kept.caret, c.caret);
    EXPECT_EQ(kept.cut, c.cut);
}

const std::string kFull(32000, 'a');
// 31992 characters, which leaves room for 8.
const std::string kAlmostFull = std::string(31990, 'a') + "zz";

// Replacing two characters of the full text by "0123" frees room for two, so "01" stays and the
// caret is 2. In LineBreakNotHalved seven digits fit in the room of 8, but the break needs two
// more, so the text ends at 31999. In the NUL case what came in starts with the NUL, so nothing of
// it is kept and the caret stays at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FittedChangeTest,
    testing::Values(
        ChangeCase{"FitsAsItIs", "ab\r\ncd", "ab\nXcd", "ab\r\nXcd", 5, false},
        // 31992 characters and 20 dropped at the start: 8 of them kept,
        // the whole text after them.
        ChangeCase{"DroppedAtTheStartCut", kAlmostFull, "0123456789ABCDEFGHIJ" + kAlmostFull,
                   "01234567" + kAlmostFull, 8, true},
        ChangeCase{"DroppedInsideCut", kAlmostFull,
                   std::string(100, 'a') + "0123456789" + std::string(31890, 'a') + "zz",
                   std::string(100, 'a') + "01234567" + std::string(31890, 'a') + "zz", 108, true},
        ChangeCase{"DroppedAtTheEndCut", kAlmostFull, kAlmostFull + "0123456789",
                   kAlmostFull + "01234567", 32000, true},
        ChangeCase{"FullTakesNothing", kFull, "x" + kFull, kFull, 0, true},
        // A selection replaced: its room is the text it frees.
        ChangeCase{"ReplacedSelectionFreesItsRoom", kFull, "0123" + kFull.substr(2),
                   "01" + kFull.substr(2), 2, true},
        // A line break is not halved, a lone LF written CR LF.
        ChangeCase{"LineBreakNotHalved", kAlmostFull, kAlmostFull + "0123456\n89",
                   kAlmostFull + "0123456", 31999, true},
        ChangeCase{"CutAtNulOfWhatCameIn", "abcd", std::string("ab\0XYcd", 7), "abcd", 2, true},
        ChangeCase{"Deletion", "ab\r\ncd", "acd", "acd", 1, false}),
    [](const testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace zam
