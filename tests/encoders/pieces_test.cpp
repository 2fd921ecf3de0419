// The encoders' line pieces on lines that the rewrites could get wrong:
// blanks inside and at both ends, characters that the replacements use as
// marks, patterns next to each other, a NUL, characters past column 13.

#include "encoders/binary_encoding.h"
#include "encoders/unary_encoding.h"
#include "machine/editor_line.h"

#include <gtest/gtest.h>

namespace zam {
namespace {

struct PieceCase {
    std::string_view line;   // as typed; the test widens it to its editor line
    std::string_view unary;  // unaryPiece of the editor line
    std::string_view binary; // binaryRewrittenLine of the editor line
};

using namespace std::string_view_literals;

const PieceCase kCases[] = {
    {"", "P\0"sv, "P\0"sv},
    {"X", "X\0"sv, "X\0"sv},
    {"001 1 000 0 R", "S100S", "1010100 100 101010 10 R"},
    {"RRR R RRR", "1111111", "RRR R RRR"},
    {"x#1R 0L yy", "R0Lyy", "x1011000 110000 11000"},
    {"  10 1R  ", "1011", "10010 11000"},
    {"#0#1 # 0 1", "1#01", "101010100 10 10 100"},
    {"0R1R0L1L", "R0010", "1100110001100001100000"},
    {"  -H", "NN", "-H"},
    {"1E5 1E5 1E5R", "1", "100E5 100E5 100E5R"},
    {"001001001 001", "SSSS", "101010010101001010100 1010100"},
    {"002 1 002 1 R 002", "SS1SS1RSS", "10102 100 10102 100 R 10102"},
    {"-12 - -12 - L", "N12NN12N0", "-1002 - -1002 - L"},
    {"PPP P PPP P H", "PPN", "PPP P PPP P H"},
    {"001 0 002 1 R  go right", "S0SS1Rgoright", "1010100 10 10102 100 R  go right"},
};

TEST(Pieces, OfEditorLines)
{
    for (const PieceCase &c : kCases) {
        const Text line = editorLine(c.line);
        EXPECT_EQ(unaryPiece(line), c.unary) << c.line;
        EXPECT_EQ(binaryRewrittenLine(line), c.binary) << c.line;
    }
}

TEST(Pieces, TakeLinesOfAnyLength)
{
    // Shorter than the editor's lines: fields that are cut short or missing.
    struct ShortCase {
        std::string_view line, unary, binary;
    };
    for (const ShortCase &c :
         {ShortCase{"", "", ""}, ShortCase{"0", "", "10"}, ShortCase{"0R", "01", "1100"},
          ShortCase{"001 1 0", "S1", "1010100 100 10"},
          ShortCase{"001 0 002 1", "S0SS1", "1010100 10 10102 100"}}) {
        EXPECT_EQ(unaryPiece(c.line), c.unary) << c.line;
        EXPECT_EQ(binaryRewrittenLine(c.line), c.binary) << c.line;
    }
    EXPECT_EQ(binaryIntermediateLine(""), "   ");
    // One character in columns 11 to 13 is both their first and their last.
    EXPECT_EQ(binaryIntermediateLine("001 0 002 1"), "1011");
}

} // namespace
} // namespace zam
