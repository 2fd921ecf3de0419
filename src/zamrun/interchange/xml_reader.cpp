/*
 * Parses XML text into a tree of XmlElement in one forward pass, and gives the tree its lookups by
 * name. readXml hands the text to a Parser, whose document() takes what stands before the root,
 * lets element() recurse through the root and its children, and then accepts nothing but blanks,
 * comments and processing instructions. All steps share one position and one line count, and both
 * move through advance() alone, so a FormatError names the line the parser has reached. The first
 * fault ends the parse, and no partial tree comes back.
 */
#include "zamrun/interchange/xml_reader.h"

#include "zamrun/interchange/symbols.h"

#include <charconv>

namespace zam::interchange {

// The first match in file order, or null when there is none. The pointer leads into children, so
// it holds only while this element lives and that list is not changed.
const XmlElement *XmlElement::child(std::string_view childName) const
{
    for (const XmlElement &c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

std::vector<const XmlElement *> XmlElement::childrenNamed(std::string_view childName) const
{
    std::vector<const XmlElement *> out;
    for (const XmlElement &c : children)
        if (c.name == childName)
            out.push_back(&c);
    return out;
}

// An absent attribute gives nullopt and one written name="" gives an empty string, so a caller can
// tell the two apart. If a name is repeated, the first one counts.
std::optional<std::string> XmlElement::attribute(std::string_view attributeName) const
{
    for (const auto &[key, value] : attributes)
        if (key == attributeName)
            return value;
    return std::nullopt;
}

namespace {

// The root has depth 0, so 65 levels pass and the 66th is refused. element() calls itself for each
// child, and this bound keeps the recursion from running the stack out.
constexpr int kDeepest = 64;

bool isNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters and pass unchecked. The cast above
    // is needed because char may be signed, which would make those bytes negative.
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    XmlElement document()
    {
        // Comments met before the root wait here until the root exists, and then go in front of
        // its own.
        std::vector<std::string> before;
        if (text_.substr(0, 3) == "\xEF\xBB\xBF")
            advance(3);
        for (;;) {
            skipSpace();
            if (atEnd())
                fail("the file holds no XML element");
            // The longer openings are tried first, since each of them also begins with the '<'
            // that by itself means the root element.
            if (startsWith("<?")) {
                skipPast("?>", "a processing instruction");
            } else if (startsWith("<!--")) {
                before.push_back(comment());
            } else if (startsWith("<!DOCTYPE") || startsWith("<!doctype")) {
                fail("a document type declaration is not read (JFLAP writes none)");
            } else if (startsWith("<")) {
                break;
            } else {
                fail("text before the first element");
            }
        }
        XmlElement root = element(0);
        root.comments.insert(root.comments.begin(), before.begin(), before.end());
        for (;;) {
            skipSpace();
            if (atEnd())
                return root;
            if (startsWith("<!--"))
                root.comments.push_back(comment());
            else if (startsWith("<?"))
                skipPast("?>", "a processing instruction");
            else
                fail("more after the root element <" + root.name + ">");
        }
    }

private:
    [[noreturn]] void fail(const std::string &message) const { throw FormatError{line_, message}; }

    bool atEnd() const { return at_ >= text_.size(); }
    // substr throws when at_ lies past the end. advance() stops at the end, so at_ is at most the
    // size of the text and this stays valid there.
    bool startsWith(std::string_view s) const { return text_.substr(at_, s.size()) == s; }
    // The '\0' at the end differs from each character expect() is given, so expect() fails there
    // without a test of its own. A loop that waits for a character has to ask atEnd() as well.
    char peek() const { return atEnd() ? '\0' : text_[at_]; }
    void advance(std::size_t n = 1)
    {
        for (std::size_t k = 0; k < n && !atEnd(); ++k, ++at_)
            if (text_[at_] == '\n')
                ++line_;
    }
    void skipSpace()
    {
        while (!atEnd() && isSpace(peek()))
            advance();
    }
    void expect(char c, const std::string &what)
    {
        if (peek() != c)
            fail("expected " + what);
        advance();
    }
    // The text up to end, and end itself skipped.
    std::string upTo(std::string_view end, const std::string &what)
    {
        const std::size_t found = text_.find(end, at_);
        if (found == std::string_view::npos)
            fail(what + " is not closed");
        // With at_ at 10 and a "-->" found at 15, the five characters from 10 to 14 are returned
        // and at_ ends at 18.
        std::string inside(text_.substr(at_, found - at_));
        advance(found - at_ + end.size());
        return inside;
    }
    void skipPast(std::string_view end, const std::string &what) { upTo(end, what); }

    std::string comment()
    {
        // Steps over "<!--" before the search, so that its own dashes cannot serve as the end:
        // after "<!-->" the comment is still open.
        advance(4);
        return upTo("-->", "a comment");
    }

    std::string name()
    {
        const std::size_t from = at_;
        while (!atEnd() && isNameChar(peek()))
            advance();
        if (at_ == from)
            fail("expected a name");
        return std::string(text_.substr(from, at_ - from));
    }

    // An entity or character reference, the '&' already read.
    std::string reference()
    {
        const std::size_t end = text_.find(';', at_);
        // The limit keeps a stray '&' from pairing with a ';' far behind it. A long reference such
        // as "#x10FFFF" has 8 characters and fits.
        if (end == std::string_view::npos || end - at_ > 10)
            fail("a '&' that opens no entity (write &amp;)");
        const std::string_view ref = text_.substr(at_, end - at_);
        advance(end - at_ + 1);
        if (ref == "lt")
            return "<";
        if (ref == "gt")
            return ">";
        if (ref == "amp")
            return "&";
        if (ref == "quot")
            return "\"";
        if (ref == "apos")
            return "'";
        if (ref.size() > 1 && ref[0] == '#') {
            // For "&#x41;" ref is "#x41", so the digits are "41", read in base 16 as 65, which
            // gives "A". "&#65;" gives the same in base 10.
            const bool hex = ref[1] == 'x' || ref[1] == 'X';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            unsigned long value = 0;
            const auto [ptr, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
            // from_chars stops at the first character that is no digit, so ptr must have reached
            // the end, or "&#12z;" would pass as 12. The range tests keep out what utf8OfCodePoint
            // does not accept, such as surrogates.
            if (ec == std::errc() && ptr == digits.data() + digits.size() && !digits.empty() &&
                value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF))
                return utf8OfCodePoint(static_cast<char32_t>(value));
        }
        fail("unknown entity &" + std::string(ref) + ";");
    }

    std::string attributeValue()
    {
        const char quote = peek();
        if (quote != '"' && quote != '\'')
            fail("an attribute's value must be in quotes");
        advance();
        std::string value;
        // Only the quote that opened the value ends it, so the other kind may stand inside.
        while (peek() != quote) {
            if (atEnd())
                fail("an attribute's value is not closed");
            if (peek() == '<')
                fail("a '<' inside an attribute's value");
            if (peek() == '&') {
                advance();
                value += reference();
            } else {
                value += peek();
                advance();
            }
        }
        advance();
        return value;
    }

    XmlElement element(int depth)
    {
        if (depth > kDeepest)
            fail("elements nested too deep");
        XmlElement e;
        e.line = line_;
        expect('<', "'<'");
        e.name = name();
        for (;;) {
            // Noted before skipSpace() passes over it. Attributes must be parted by a blank, so <a
            // b="1"c="2"> is refused, while '>' and '/>' need none before them.
            const bool spaced = isSpace(peek());
            skipSpace();
            if (startsWith("/>")) {
                advance(2);
                return e;
            }
            if (peek() == '>') {
                advance();
                break;
            }
            if (!spaced)
                fail("expected a blank, '>' or '/>' in <" + e.name + ">");
            std::string key = name();
            skipSpace();
            expect('=', "'=' after the attribute " + key);
            skipSpace();
            e.attributes.emplace_back(std::move(key), attributeValue());
        }
        // The text around the children is joined: "x<b/>y" leaves "xy" in text and b in children.
        // Blanks and line breaks are kept, so indentation between children shows up in text too.
        for (;;) {
            if (atEnd())
                fail("<" + e.name + "> is not closed");
            if (startsWith("</")) {
                advance(2);
                const std::string closing = name();
                if (closing != e.name)
                    fail("</" + closing + "> closes <" + e.name + ">");
                skipSpace();
                expect('>', "'>'");
                return e;
            }
            // Comments and CDATA sections must be tested before the plain "<!", which would
            // otherwise refuse them as declarations.
            if (startsWith("<!--")) {
                e.comments.push_back(comment());
            } else if (startsWith("<![CDATA[")) {
                advance(9);
                e.text += upTo("]]>", "a CDATA section");
            } else if (startsWith("<?")) {
                skipPast("?>", "a processing instruction");
            } else if (startsWith("<!")) {
                fail("a declaration inside an element");
            } else if (peek() == '<') {
                e.children.push_back(element(depth + 1));
            } else if (peek() == '&') {
                advance();
                e.text += reference();
            } else {
                e.text += peek();
                advance();
            }
        }
    }

    // Only a view of the caller's text, which must outlive the parser. The finished tree holds its
    // own copies.
    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

} // namespace

XmlElement readXml(std::string_view document)
{
    return Parser(document).document();
}

} // namespace zam::interchange
