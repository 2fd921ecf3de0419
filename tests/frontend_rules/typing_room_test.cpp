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

} // namespace
} // namespace zam
