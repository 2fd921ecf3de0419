/*
 * Checks the conversions between UTF-8 and one-byte codes, then the stricter decoding to code
 * points. Converting to bytes puts question marks for what it cannot express, while decoding to
 * code points refuses a malformed text as a whole. The first test runs through all 256 codes; the
 * tables after it fix single cases.
 */
#include "charset/cp1252.h"

#include <gtest/gtest.h>

using namespace zam;

TEST(Cp1252Test, EveryCodeRoundTripsThroughUtf8)
{
    Text all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(bytesFromUtf8(utf8FromBytes(all)), all);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(codeOfCodePoint(codePointOfCode(static_cast<unsigned char>(c))), c);
}

struct Utf8Case {
    // Also names the test in the suite, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    std::string utf8;
    Text bytes;
};

// A case is shown by its name: its bytes would print as memory.
void PrintTo(const Utf8Case &c, std::ostream *os)
{
    *os << c.name;
}

class Utf8ToBytesTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToBytesTest, GivesOneCodePerCharacter)
{
    EXPECT_EQ(bytesFromUtf8(GetParam().utf8), GetParam().bytes);
}

// A well-formed character outside the set gives one question mark, whatever its length; a
// malformed sequence gives one for each byte, so E2 82 cut off at the end gives two.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToBytesTest,
    testing::Values(Utf8Case{"ascii", "001 1 R", "001 1 R"},
                    Utf8Case{"accented", "\xC3\xA8\xC2\xB0", "\xE8\xB0"},
                    Utf8Case{"euroAndDashes", "\xE2\x82\xAC\xE2\x80\x94", "\x80\x97"},
                    Utf8Case{"unassignedControlKeepsItsNumber", "\xC2\x81", "\x81"},
                    Utf8Case{"c1ControlOutsideTheSet", "\xC2\x80", "?"},
                    Utf8Case{"greekOutside", "a\xCE\xB1z", "a?z"},
                    Utf8Case{"emojiIsOneQuestionMark", "a\xF0\x9F\x98\x80z", "a?z"},
                    Utf8Case{"loneContinuationByte", "a\x80z", "a?z"},
                    Utf8Case{"overlongSlash", "\xC0\xAF", "??"},
                    Utf8Case{"truncatedAtTheEnd", "a\xE2\x82", "a??"},
                    Utf8Case{"encodedSurrogate", "\xED\xA0\x80", "???"},
                    Utf8Case{"nulKept", std::string("a\0b", 3), Text("a\0b", 3)}),
    [](const auto &info) { return info.param.name; });

namespace zam {
namespace {

TEST(CodePointsOfUtf8, AreTheCharactersOrNothingForAMalformedSequence)
{
    EXPECT_EQ(codePointsOfUtf8(""), std::u32string());
    EXPECT_EQ(codePointsOfUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    // F4 90 80 80 would be 0x110000, one past the last code point; in the last text a good first
    // letter does not save the rest.
    for (const std::string_view bad : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                       "\xF4\x90\x80\x80", "\xE2\x82", "a\xC3"})
        EXPECT_FALSE(codePointsOfUtf8(bad)) << testing::PrintToString(std::string(bad));
}

} // namespace
} // namespace zam
