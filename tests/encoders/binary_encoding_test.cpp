/*
 * Checks the binary encoding as a whole and in its two steps. convertib runs on an editor double,
 * where the program's lines first become intermediate lines and these are then rewritten into one
 * line of digits. The step tests call binaryIntermediateLine and binaryRewrittenLine directly, so
 * a failure in the whole can be traced to one of them. For example, "001 0 002 1 R" becomes
 * "101R", then "1001011000", and the closing "111" follows.
 */
#include "command_harness.h"
#include "encoders/binary_encoding.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

using testing_support::editorTextAfter;
using testing_support::EncodingCase;

TEST(Convertib, RewritesTheProgramIntoItsBinaryEncoding)
{
    const EncodingCase cases[] = {
        {"one line", "001 0 002 1 R", "1001011000111"},
        {"two lines with a final line end", "001 0 002 1 R\r\n002 1 000 1 L\r\n",
         "10010110001100000111"},
        {"two lines without it", "001 0 002 1 R\r\n002 1 000 1 L", "10010110001100000111"},
        {"three lines", "001 0 001 1 R\r\n001 1 001 0 R\r\n001 - 000 - H\r\n",
         "100110001001100-H111"},
        {"next state 000 writes no digits", "001 1 000 0 R", "1100111"},
        {"symbol and move passed through", "001 - 000 - H", "-H111"},
        {"a written digit without a pair is widened", "001 0 002 1 -", "10010100-111"},
        {"a line ending after the written symbol", "001 0 002 1", "10010100111"},
        {"a written R pairs with the last state digit", "001 0 002 R R", "1001100R111"},
        {"a P as a symbol", "001 P 002 P R", "10010111R111"},
        {"a negative next state", "001 0 -12 1 R", "-100-100101011000111"},
        {"an empty line inside gives nothing", "001 0 002 1 R\r\n\r\n002 1 000 1 L",
         "10010110001100000111"},
        {"a single-character line gives nothing", "1\r\n001 0 002 1 R", "1001011000111"},
        {"an empty editor", "", "111"},
        {"a next state past 32 bits is state 0", "001 0 9E9 1 R", "11000111"},
        {"a next state of 31 bits", "001 0 2E9 1 R",
         "10010010010100100100101010010010100101001001010100101001010101010101010101011000111"},
    };
    for (const EncodingCase &c : cases)
        EXPECT_EQ(editorTextAfter(convertib, c.program), c.editorText) << c.what;
}

TEST(Convertib, IgnoresTheCurrentStatesAndReadSymbols)
{
    const Text a = "001 0 002 1 R\r\n002 1 003 0 L\r\n003 - 000 - H\r\n";
    // Differs from the first program only in the current states and read symbols; the next state,
    // written symbol and move of each line are the same.
    const Text b = "417 x 002 1 R\r\n9E9 P 003 0 L\r\n--- 1 000 - H\r\n";
    EXPECT_EQ(editorTextAfter(convertib, a), editorTextAfter(convertib, b));
    // The unary encoding does depend on those fields, which proves that the two programs really
    // differ and that the equality above means something.
    EXPECT_NE(editorTextAfter(convertiP, a), editorTextAfter(convertiP, b));
}

// An editor line and what a step of the binary encoding makes of it.
struct LineCase {
    std::string_view line;
    Text result;
};

TEST(BinaryIntermediateLine, IsTheNextStateInBinaryThenSymbolAndMove)
{
    // State 0 is written as three blanks instead of a digit, and a missing symbol or move as one
    // blank, so an empty line gives five. For -12 each binary digit carries the sign: "-1-100",
    // then "1R".
    const LineCase cases[] = {{"001 0 002 1 R", "101R"},
                              {"002 1 000 1 L", "   1L"},
                              {"", "     "},
                              {"1", "     "},
                              {"001 0 002 R R", "10RR"},
                              {"001 P 002 P R", "10PR"},
                              {"001 0 -12 1 R", "-1-1001R"},
                              {"001 0 002 1", "101 "},
                              {"001 0 9E9 1 R", "   1R"},
                              {"001 0 2.5 1 R", "101R"}};
    for (const LineCase &c : cases)
        EXPECT_EQ(binaryIntermediateLine(editorLine(c.line)), c.result) << c.line;
}

TEST(BinaryRewrittenLine, WidensTheDigitsAndCodesThePairs)
{
    // A digit directly before R or L is coded together with it, other digits alone: "101R" splits
    // into 1, 0 and 1R, giving 100, 10 and 11000. In "10RR" the first R pairs with the 0 and the
    // second is passed through. Blanks vanish.
    const LineCase cases[] = {{"101R", "1001011000"},    {"   1L", "1100000"}, {"10R", "1001100"},
                              {"1L0L", "1100000110000"}, {"     ", ""},        {"10RR", "1001100R"},
                              {"10PR", "10010PR"},       {"  -H", "-H"}};
    for (const LineCase &c : cases)
        EXPECT_EQ(binaryRewrittenLine(editorLine(c.line)), c.result) << c.line;
    // An empty line yields a P and a NUL. In the whole encoding a P comes out as "111", which is
    // how the empty last line of the intermediate text supplies the closing mark.
    EXPECT_EQ(binaryRewrittenLine(editorLine("")), Text("P", 1) + '\0');
}

} // namespace
} // namespace zam
