// The small XML and YAML readers on what the formats' files hold.

#include "zamrun/interchange/symbols.h"
#include "zamrun/interchange/xml_reader.h"
#include "zamrun/interchange/yaml_reader.h"

#include <gtest/gtest.h>

namespace zam::interchange {
namespace {

// One document packs in the syntax the reader has to cope with: a byte order mark, a declaration,
// comments on every level, character references and CDATA.
TEST(XmlReader, ElementsAttributesTextEntitiesAndComments)
{
    const XmlElement root = readXml("\xEF\xBB\xBF<?xml version=\"1.0\"?><!--before-->\n"
                                    "<structure a='1 &amp; 2'>\n"
                                    "  <read>&lt;&#65;&#x42;&apos;<![CDATA[<&>]]></read>\n"
                                    "  <write/><!--inside--><ns:a.b-c09/>&#x00000041;\n"
                                    "</structure>\n<!--after-->");
    EXPECT_EQ(root.name, "structure");
    EXPECT_EQ(root.attribute("a"), "1 & 2");
    // Must stop the test on null, since the next lines follow the pointer.
    ASSERT_NE(root.child("read"), nullptr);
    // Pieces are joined in order: the references give <, A, B and an apostrophe, then the CDATA
    // section adds its <&> undecoded.
    EXPECT_EQ(root.child("read")->text, "<AB'<&>");
    EXPECT_EQ(root.child("read")->line, 3);
    EXPECT_EQ(root.child("write")->text, "");
    // A prefix is kept as part of the name; no namespace is resolved.
    EXPECT_NE(root.child("ns:a.b-c09"), nullptr);
    // A search and not an equality, so the whitespace between the children is left open.
    EXPECT_NE(root.text.find('A'), std::string::npos); // ten characters of reference
    // Comments outside the root are gathered on it too, in document order.
    EXPECT_EQ(root.comments, (std::vector<std::string>{"before", "inside", "after"}));
}

struct BadXml {
    const char *name;
    const char *text;
    int line;
    const char *message;
};

void PrintTo(const BadXml &c, std::ostream *out)
{
    *out << c.name;
}

class XmlFaults : public ::testing::TestWithParam<BadXml> {};

// FAIL is reached only when readXml accepts the text. An exception of another type is not caught
// here and fails the test as well.
TEST_P(XmlFaults, AtTheirLine)
{
    try {
        readXml(GetParam().text);
        FAIL() << "read";
    } catch (const FormatError &e) {
        EXPECT_EQ(e.line, GetParam().line);
        EXPECT_EQ(e.message, GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Each, XmlFaults,
    ::testing::Values(BadXml{"mismatched", "<a>\n<b></a>", 2, "</a> closes <b>"},
                      BadXml{"unknown_entity", "<a>\n&nbsp;</a>", 2, "unknown entity &nbsp;"},
                      BadXml{"empty", "  \n", 2, "the file holds no XML element"},
                      BadXml{"two_roots", "<a/>\n<b/>", 2, "more after the root element <a>"},
                      BadXml{"unquoted_attribute", "<a x=1/>", 1,
                             "an attribute's value must be in quotes"},
                      BadXml{"declaration_inside", "<a>\n<!DOCTYPE a>\n</a>", 2,
                             "a declaration inside an element"}),
    [](const auto &info) { return std::string(info.param.name); });

// The elements are never closed, so getting this message and not one about a missing end tag shows
// that depth is checked while elements open. The test fixes only that the limit lies within 100
// levels.
TEST(XmlReader, NestingDeeperThanAFileNeedsIsRefused)
{
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "<a>";
    try {
        readXml(deep);
        FAIL() << "read";
    } catch (const FormatError &e) {
        EXPECT_EQ(e.message, "elements nested too deep");
    }
}

TEST(YamlReader, TheVisualisersTable)
{
    const YamlNode doc = readYaml("input: '1011' # a comment\n"
                                  "blank: \" \"\n"
                                  "start state: right\n"
                                  "table:\n"
                                  "  right:\n"
                                  "    [1,0]: R\n"
                                  "    ' '  : {L: carry}\n"
                                  "  carry:\n"
                                  "    1      : {write: 0, L}\n"
                                  "    'it''s': {write: \"\\u00e9\\t\", R: done}\n"
                                  "  done:\n"
                                  "list:\n"
                                  "- a\n"
                                  "- b: c\n");
    ASSERT_EQ(doc.kind, YamlNode::Kind::Mapping);
    EXPECT_EQ(doc.value("input")->text, "1011");
    // The quotes are remembered beside the text, so '1011' can be told from a plain 1011.
    EXPECT_TRUE(doc.value("input")->quoted);
    EXPECT_EQ(doc.value("blank")->text, " ");
    const YamlNode &table = *doc.value("table");
    const YamlNode &right = *table.value("right");
    // Two entries and not three: [1,0] is a single key that is itself a sequence.
    ASSERT_EQ(right.entries.size(), 2u);
    EXPECT_EQ(right.entries[0].key.kind, YamlNode::Kind::Sequence);
    EXPECT_EQ(right.entries[0].key.items[1].text, "0");
    EXPECT_EQ(right.entries[0].value.text, "R");
    EXPECT_EQ(right.entries[1].key.text, " ");
    EXPECT_EQ(right.entries[1].value.value("L")->text, "carry");
    const YamlNode &carry = *table.value("carry");
    // A key in braces without a colon is still an entry, with a Null value; "L" alone is found
    // this way.
    EXPECT_EQ(carry.entries[0].value.value("L")->kind, YamlNode::Kind::Null);
    // Inside single quotes a doubled quote stands for one.
    EXPECT_EQ(carry.entries[1].key.text, "it's");
    EXPECT_EQ(carry.entries[1].value.value("write")->text, "\xC3\xA9\t");
    EXPECT_EQ(carry.entries[1].key.line, 10);
    EXPECT_EQ(table.value("done")->kind, YamlNode::Kind::Null);
    // The dashes stand at the same indentation as their key and still belong to it; the second
    // item opens a mapping on the dash's own line.
    const YamlNode &list = *doc.value("list");
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].value("b")->text, "c");
}

// The escapes take two, four and eight hex digits: 41 gives A, 00e9 two bytes of UTF-8 and
// 0001F600 four. An escaped backslash and an escaped quote follow.
TEST(YamlReader, DoubleQuotedEscapes)
{
    const YamlNode doc = readYaml("a: \"\\x41\\u00e9\\U0001F600\\\\\\\"\"\n");
    EXPECT_EQ(doc.value("a")->text, "A\xC3\xA9\xF0\x9F\x98\x80\\\"");
}

TEST(YamlReader, CommentsInsideQuotesStay)
{
    // A # begins a comment only outside quotes and after a space: #2 is dropped, while '#1' and
    // x#y stay whole.
    const YamlNode doc = readYaml("a: '#1' #2\nb: x#y\n");
    EXPECT_EQ(doc.value("a")->text, "#1");
    EXPECT_EQ(doc.value("b")->text, "x#y");
}

struct Utf8Case {
    const char *name;
    std::string bytes;
    // std::nullopt means the whole text is refused, with no code points given for the part before
    // the fault.
    std::optional<std::u32string> codePoints;
};

void PrintTo(const Utf8Case &c, std::ostream *out)
{
    *out << c.name;
}

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, CodePointsOfWellFormedTextOnly)
{
    EXPECT_EQ(codePointsOfUtf8(GetParam().bytes), GetParam().codePoints);
}

// The cases sit on both sides of each bound: ED 9F BF is U+D7FF and ED A0 80 would be U+D800, the
// first surrogate; F4 8F BF BF is U+10FFFF and F4 90 80 80 would be U+110000. E0 80 AF spends
// three bytes on "/", which needs one.
INSTANTIATE_TEST_SUITE_P(
    Each, Utf8,
    ::testing::Values(Utf8Case{"ascii_and_two_to_four_bytes",
                               "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
                      Utf8Case{"last_before_the_surrogates", "\xED\x9F\xBF", U"\uD7FF"},
                      Utf8Case{"first_surrogate", "\xED\xA0\x80", std::nullopt},
                      Utf8Case{"last_surrogate", "\xED\xBF\xBF", std::nullopt},
                      Utf8Case{"last_code_point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                      Utf8Case{"past_the_last", "\xF4\x90\x80\x80", std::nullopt},
                      Utf8Case{"overlong", "\xE0\x80\xAF", std::nullopt},
                      Utf8Case{"cut_short", "\xE2\x82", std::nullopt},
                      Utf8Case{"lone_continuation", "\x80", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Utf8Writing, CodePointsWrittenBackGiveTheBytes)
{
    // Covers each encoded length from one byte to four, up to the highest code point.
    for (const char *bytes : {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xEF\xBF\xBD", "\xF0\x9F\x98\x80",
                              "\xF4\x8F\xBF\xBF"}) {
        std::string written;
        const std::optional<std::u32string> read = codePointsOfUtf8(bytes);
        ASSERT_TRUE(read);
        for (char32_t u : *read)
            written += utf8OfCodePoint(u);
        EXPECT_EQ(written, bytes);
    }
}

// A colon ends a plain key only when a space or the line's end follows, so the first one here
// belongs to the key and the second separates it from 1.
TEST(YamlReader, APlainKeyMayBeginWithAColon)
{
    const YamlNode doc = readYaml(":x: 1\n");
    ASSERT_EQ(doc.entries.size(), 1u);
    EXPECT_EQ(doc.entries[0].key.text, ":x");
    EXPECT_EQ(doc.entries[0].value.text, "1");
}

TEST(ZamSymbols, OneCharacterOfWindows1252)
{
    // The code is the Windows-1252 byte and not the code point: U+20AC becomes 0x80.
    EXPECT_EQ(zamSymbol("\xE2\x82\xAC").code, 0x80); // the euro sign
    EXPECT_EQ(zamSymbol("\xE2\x82\xAC").problem, "");
    EXPECT_NE(zamSymbol("\xC2\x81").problem, ""); // a control character
    // The tilde is an ordinary symbol at this level, although a JFF transition that writes it
    // means "leave the symbol as it is".
    EXPECT_EQ(zamSymbol("~").problem, "");
    EXPECT_EQ(zamSymbol("~").code, '~');
}

} // namespace
} // namespace zam::interchange
