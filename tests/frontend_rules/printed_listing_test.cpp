/*
 * Runs printListing over a MemoryEditor through one helper, which gathers the lines handed to the
 * print callback and can make that callback refuse one. The tests compare the gathered lines, and
 * the success flag, with what the editor text should give.
 */
#include "frontend_rules/printed_listing.h"

#include "machine/editor_line.h"
#include "machine/memory_editor.h"

#include <gtest/gtest.h>

#include <vector>

namespace zam {
namespace {

std::vector<Text> listing(const Text &editorText, int refuseAt = -1, bool *printed = nullptr)
{
    Machine m;
    MemoryEditor editor;
    editor.setText(editorText);
    std::vector<Text> lines;
    const bool ok = printListing(m, editor, editor.fGetLineCount(), [&](const Text &line) {
        // The number of lines accepted so far is the index of the one on offer: refuseAt 1 takes
        // a1 and refuses b2, while -1 never matches.
        if (static_cast<int>(lines.size()) == refuseAt)
            return false;
        lines.push_back(line);
        EXPECT_EQ(m.PrintLine, line);
        return true;
    });
    if (printed != nullptr)
        *printed = ok;
    return lines;
}

TEST(PrintedListingTest, AllLinesButTheLastAsEditorLines)
{
    EXPECT_EQ(listing("001 1 001 1 R\r\n001 - 000 - N\r\n"),
              (std::vector<Text>{editorLine("001 1 001 1 R"), editorLine("001 - 000 - N")}));
    // Without a closing line end the second row is itself the last line, so it is left out.
    EXPECT_EQ(listing("001 1 001 1 R\r\n001 - 000 - N"),
              (std::vector<Text>{editorLine("001 1 001 1 R")}));
    EXPECT_TRUE(listing("").empty());
    EXPECT_EQ(listing("\r\nx"), (std::vector<Text>{emptyEditorLine()}));
    EXPECT_EQ(listing(Text(100, 'a') + "\r\n").front(), Text(80, 'a'));
}

TEST(PrintedListingTest, StopsAtTheFirstLineRefused)
{
    bool printed = true;
    EXPECT_EQ(listing("a1\r\nb2\r\nc3\r\n", 1, &printed).size(), 1u);
    EXPECT_FALSE(printed);
    listing("a1\r\nb2\r\n", -1, &printed);
    EXPECT_TRUE(printed);
}

} // namespace
} // namespace zam
