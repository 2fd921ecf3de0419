/*
 * Runs programs typed into an editor through convertiP and compares the text it leaves with the
 * expected encoding, then checks by themselves the two steps that the encoding rests on.
 * unaryCount turns a state field into a number, and unaryPiece turns one editor line into its
 * piece. The pieces stand behind a leading B, with each P spelled as IT.
 */
#include "command_harness.h"
#include "encoders/unary_encoding.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

using testing_support::editorTextAfter;
using testing_support::EncodingCase;

TEST(ConvertiP, RewritesTheProgramIntoItsUnaryEncoding)
{
    // In the second case 001 becomes S, 002 becomes SS and the move R becomes 1, so "001 0 002 1
    // R" gives S0SS11; the L line gives SS110, its 000 dropped. The final line end leaves an empty
    // last line, which yields the closing IT.
    const EncodingCase cases[] = {
        {"three lines and the closing IT", "001 0 001 1 R\r\n001 1 001 0 R\r\n001 - 000 - H\r\n",
         "BS0S11S1S01SNNNIT"},
        {"two lines with a final line end", "001 0 002 1 R\r\n002 1 000 1 L\r\n", "BS0SS11SS110IT"},
        {"two lines without it", "001 0 002 1 R\r\n002 1 000 1 L", "BS0SS11SS110"},
        {"the state field found twice", "001 1 000 0 R", "BS100S"},
        {"next state 000 deletes every 000", "002 1 000 1 L", "BSS110"},
        {"a field with a blank is never found", "1 0 2 1 R", "B10211"},
        {"a negative next state", "001 0 -12 1 R", "BS0N1211"},
        {"a written symbol equal to the move", "001 0 002 R R", "BS0SS11"},
        {"text behind the move decides the rule", "001 0 002 1 R  go right", "BS0SS1Rgoright"},
        {"a P as a symbol", "001 P 002 P R", "BSITSSIT1"},
        {"an empty editor", "", "BIT"},
        {"a line of blanks only", "   ", "B"},
        {"a line of two blanks", "  ", "B"},
        {"an empty line inside ends the text", "001 0 002 1 R\r\n\r\n002 1 000 1 L\r\n",
         "BS0SS11IT"},
        {"a single-character first line", "X\r\n001 0 002 1 R", "BX"},
        {"a single-character line inside", "001 0 002 1 R\r\n1\r\n002 1 000 1 L", "BS0SS111"},
        {"a state reading past 16 bits counts 0", "1E5 0 002 1 R", "B0SS11"},
        {"a next state reading past 16 bits counts 0", "001 0 1E5 1 R", "BS011"},
        {"a state of 16 bits is a run of its count", "3E4 0 000 1 L",
         "B" + Text(30000, 'S') + "010"},
    };
    for (const EncodingCase &c : cases)
        EXPECT_EQ(editorTextAfter(convertiP, c.program), c.editorText) << c.what;
}

TEST(ConvertiP, ARunLongerThanTheEditorIsCut)
{
    const Text text =
        editorTextAfter(convertiP, testing_support::repeatedLine("999 1 998 0 R", 17));
    // One piece is 999 + 1 + 998 + 1 + 1 = 2000 characters, so B and 17 pieces make 34001, more
    // than the editor holds.
    ASSERT_EQ(text.size(), kEditorCapacity);
    // Each piece: 999 S, the read 1, 998 S, the written 0, the move 1.
    const Text piece = Text(999, 'S') + "1" + Text(998, 'S') + "01";
    EXPECT_EQ(text.substr(0, 1 + 2 * piece.size()), "B" + piece + piece);
}

struct CountCase {
    std::string_view field;
    int count;
};

TEST(UnaryCount, IsTheStateNumberOrZero)
{
    // Blanks inside a number are skipped, so "1 0" reads as 10. A value outside 16 bits, such as
    // 1E5 or -4E4, counts 0 instead of wrapping.
    const CountCase cases[] = {
        {"001", 1},  {"028", 28}, {"   ", 0},   {std::string_view("P\0 ", 3), 0},
        {"1 0", 10}, {"2.5", 2},  {"-12", -12}, {"3E4", 30000},
        {"1E5", 0},  {"-4E4", 0}, {"&H7", 7}};
    for (const CountCase &c : cases)
        EXPECT_EQ(unaryCount(c.field), c.count) << c.field;
}

TEST(UnaryPiece, KeepsTheNulOfAShortLine)
{
    // The NUL is added as a character, since a Text made from a plain literal ends at its first
    // NUL.
    EXPECT_EQ(unaryPiece(editorLine("")), Text("P", 1) + '\0');
    EXPECT_EQ(unaryPiece(editorLine("X")), Text("X", 1) + '\0');
    EXPECT_EQ(unaryPiece(editorLine("001 1 000 0 R")), "S100S");
}

} // namespace
} // namespace zam
