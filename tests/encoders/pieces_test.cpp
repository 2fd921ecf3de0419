// The encoders' line pieces against the steps written out one by one, on
// lines that the shortcuts could get wrong: blanks inside and at both ends,
// characters that the replacements use as marks, patterns next to each
// other, a NUL, characters past column 13.

#include "encoders/binary_encoding.h"
#include "encoders/unary_encoding.h"
#include "reference_rewrites.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

const std::string_view kLines[] = {
    "",
    "X",
    "  ",
    "001 1 000 0 R",
    "RRR R RRR",
    "x#1R 0L yy",
    "  10 1R  ",
    "#0#1 # 0 1",
    "xxyyuuvv",
    "0R1R0L1L",
    "01R10L",
    "  -H",
    "1E5 1E5 1E5R",
    "001001001 001",
    "SSS 0 SSS 1 R",
    "999 1 999 1 R 999",
    "-12 - -12 - L",
    "PPP P PPP P H",
    "        0 R",
    "001 0 002 1 R  go right",
    "                                                                         1R",
    "0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R0R",
    "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 ",
};

TEST(Pieces, UnaryPieceIsTheStepsOneByOne)
{
    for (std::string_view line : kLines) {
        const Text l = editorLine(line);
        EXPECT_EQ(unaryPiece(l), reference::unaryPiece(l)) << line;
    }
}

TEST(Pieces, BinaryRewriteIsTheStepsOneByOne)
{
    for (std::string_view line : kLines) {
        const Text l = editorLine(line);
        EXPECT_EQ(binaryRewrittenLine(l), reference::binaryRewrittenLine(l)) << line;
    }
}

TEST(Pieces, TakeLinesOfAnyLength)
{
    // Shorter than the editor's lines: fields that are cut short or missing.
    for (std::string_view line : {"", "0", "0R", "001 1 0", "001 1 002 0"}) {
        EXPECT_EQ(unaryPiece(line), reference::unaryPiece(line)) << line;
        EXPECT_EQ(binaryRewrittenLine(line), reference::binaryRewrittenLine(line)) << line;
    }
    EXPECT_EQ(binaryIntermediateLine(""), "   ");
    // One character in columns 11 to 13 is both their first and their last.
    EXPECT_EQ(binaryIntermediateLine("001 0 002 1"), "1011");
}

} // namespace
} // namespace zam
