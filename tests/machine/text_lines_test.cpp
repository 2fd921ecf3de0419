/*
 * Checks how TextLines cuts a text into lines. splitOf drains it into two parallel lists, the
 * lines and whether a line end closed each, and the test compares both with a table.
 */
#include "machine/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zam {
namespace {

struct Split {
    std::vector<std::string> lines;
    std::vector<bool> ended;
};

Split splitOf(std::string_view text)
{
    Split s;
    TextLines lines(text);
    for (std::string_view line; lines.next(line);) {
        s.lines.emplace_back(line);
        s.ended.push_back(lines.ended());
    }
    return s;
}

TEST(TextLines, EachLineEndEndsOneLine)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"abc", {"abc"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a", ""}},
        {"\n\r", {"", "", ""}},
        {"\r\r\n", {"", "", ""}},
        {"\n\r\n", {"", "", ""}},
        {"a\rb\rc", {"a", "b", "c"}},
    };
    for (const Case &c : cases) {
        const Split s = splitOf(c.text);
        EXPECT_EQ(s.lines, c.lines) << testing::PrintToString(c.text);
        // Only the last line has no line end: "a\r\n" gives "a" ended, then "" not ended. back()
        // needs at least one expected line, which even the empty text has.
        std::vector<bool> ended(c.lines.size(), true);
        ended.back() = false;
        EXPECT_EQ(s.ended, ended) << testing::PrintToString(c.text);
    }
}

} // namespace
} // namespace zam
