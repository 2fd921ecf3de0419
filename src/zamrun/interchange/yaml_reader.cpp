/*
 * Reads the subset of YAML that fits on whole lines into a tree of YamlNode. linesOf strips the
 * text to numbered lines with their indentation, BlockParser builds maps and lists from that
 * indentation, and InlineParser reads what stands within one line: flow collections, quoted and
 * plain scalars. BlockParser keeps an index to the next unread line, and each of its methods
 * leaves it behind the lines it used. Anchors, tags, block scalars and values over several lines
 * are refused with a FormatError that names the line. Scalars stay text: only null has a kind of
 * its own, and numbers are not converted.
 */
#include "zamrun/interchange/yaml_reader.h"

#include "zamrun/interchange/symbols.h"

#include <charconv>

namespace zam::interchange {

// Quotes around the key make no difference. Null means that the key is absent; a key with nothing
// after it gives a node of kind Null instead. The pointer leads into entries and holds only while
// they are unchanged.
const YamlNode *YamlNode::value(std::string_view key) const
{
    for (const auto &[k, v] : entries)
        if (k.kind == Kind::Scalar && k.text == key)
            return &v;
    return nullptr;
}

namespace {

// Block and flow nesting count together, because BlockParser passes its depth on to InlineParser
// when it reads nodes. The bound keeps the recursion of both within the stack.
constexpr int kDeepest = 64;

struct Line {
    int number = 0;
    int indent = 0;
    std::string content; // without its indentation, comment and trailing blanks
};

[[noreturn]] void fail(int line, const std::string &message)
{
    throw FormatError{line, message};
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Where a quoted scalar may open: at the start, or after a blank or one of
// the flow indicators.
bool opensToken(std::string_view s, std::size_t i)
{
    // A quote within a word is an ordinary character: in don't it opens nothing, so a # further on
    // can still begin a comment.
    return i == 0 || isBlank(s[i - 1]) || s[i - 1] == '[' || s[i - 1] == '{' || s[i - 1] == ',';
}

// The line with its comment cut, quotes respected.
std::string withoutComment(std::string_view s)
{
    // In '#': R # mark, the first # is inside quotes and stays, and the second follows a blank and
    // cuts the line. A # inside a word, as in a#b, stays too. Doubled single quotes and backslash
    // pairs are skipped as one, or the quote would seem to end early.
    char quote = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quote == '\'') {
            if (c == '\'' && i + 1 < s.size() && s[i + 1] == '\'')
                ++i;
            else if (c == '\'')
                quote = 0;
        } else if (quote == '"') {
            if (c == '\\')
                ++i;
            else if (c == '"')
                quote = 0;
        } else if ((c == '\'' || c == '"') && opensToken(s, i)) {
            quote = c;
        } else if (c == '#' && (i == 0 || isBlank(s[i - 1]))) {
            return std::string(s.substr(0, i));
        }
    }
    return std::string(s);
}

std::vector<Line> linesOf(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<Line> lines;
    int number = 0;
    std::size_t from = 0;
    // The test is <= so that a last line without a line break is handled like the others. A text
    // that ends in a line break gives one more empty line, which is dropped below.
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(from, end - from);
        from = end + 1;
        // Counted before any line is dropped, so that messages name the line as it stands in the
        // file.
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        std::size_t indent = 0;
        while (indent < raw.size() && raw[indent] == ' ')
            ++indent;
        std::string content = withoutComment(raw.substr(indent));
        while (!content.empty() && isBlank(content.back()))
            content.pop_back();
        // Comes before the TAB test, so a line of nothing but blanks and TABs is passed over
        // instead of refused.
        if (content.empty())
            continue;
        if (content[0] == '\t')
            fail(number, "a TAB indents the line (YAML indents with blanks only)");
        // Content on the marker's line is kept as a line of its own with indentation 0: "--- x"
        // leaves "x". A marker after the first content would open a second document.
        if (indent == 0 && (content == "---" || content.rfind("--- ", 0) == 0)) {
            if (!lines.empty())
                fail(number, "a second document (only one machine is read)");
            content = content.size() > 4 ? content.substr(4) : std::string();
            if (content.empty())
                continue;
        }
        if (indent == 0 && content == "...")
            break;
        lines.push_back({number, static_cast<int>(indent), std::move(content)});
    }
    return lines;
}

// Nodes written within one line: a flow collection, a quoted or a plain
// scalar.
class InlineParser {
public:
    // Keeps a view only, so the string passed in must outlive the parser; blockMapping holds its
    // pieces in locals for that reason.
    InlineParser(std::string_view s, int line) : s_(s), line_(line) {}

    std::size_t at() const { return at_; }
    bool atEnd() const { return at_ >= s_.size(); }
    char peek() const { return atEnd() ? '\0' : s_[at_]; }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(peek()))
            ++at_;
    }

    // A node in block context: plain scalars run to the end of what is
    // given (or, for a key, to its ':').
    YamlNode node(bool inFlow, bool asKey, int depth = 0)
    {
        if (depth > kDeepest)
            fail(line_, "collections nested too deep");
        skipBlanks();
        const char c = peek();
        if (c == '[')
            return sequence(depth);
        if (c == '{')
            return mapping(depth);
        if (c == '\'' || c == '"')
            return quotedScalar();
        if (c == '&' || c == '*' || c == '!')
            fail(line_, std::string("a YAML ") +
                            (c == '!'   ? "tag"
                             : c == '&' ? "anchor"
                                        : "alias") +
                            " is not read: write the symbol in quotes");
        if (c == '|' || c == '>')
            fail(line_, "a block scalar (| or >) is not read");
        if (c == '?')
            fail(line_, "a complex key (?) is not read");
        return plain(inFlow, asKey);
    }

private:
    bool endsPlain(bool inFlow, bool asKey) const
    {
        const char c = peek();
        if (inFlow && (c == ',' || c == ']' || c == '}'))
            return true;
        // A colon ends the scalar only before a blank or the end, so a:b is one text. In a flow
        // collection one of , ] } may follow as well, so {L:} has the key L.
        if ((inFlow || asKey) && c == ':') {
            const char next = at_ + 1 < s_.size() ? s_[at_ + 1] : '\0';
            return next == '\0' || isBlank(next) ||
                   (inFlow && (next == ',' || next == ']' || next == '}'));
        }
        return false;
    }

    YamlNode plain(bool inFlow, bool asKey)
    {
        const std::size_t from = at_;
        while (!atEnd() && !endsPlain(inFlow, asKey))
            ++at_;
        std::string text(s_.substr(from, at_ - from));
        while (!text.empty() && isBlank(text.back()))
            text.pop_back();
        YamlNode n;
        n.line = line_;
        // The node starts out as Null, so returning it as it is gives the null value. Only plain
        // text gets here: '~' and 'null' in quotes are texts.
        if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL")
            return n;
        n.kind = YamlNode::Kind::Scalar;
        n.text = std::move(text);
        return n;
    }

    YamlNode quotedScalar()
    {
        const char quote = peek();
        ++at_;
        YamlNode n;
        n.kind = YamlNode::Kind::Scalar;
        n.quoted = true;
        n.line = line_;
        for (;;) {
            if (atEnd())
                fail(line_, "a quoted scalar is not closed on its line");
            const char c = peek();
            ++at_;
            if (c == quote) {
                // A doubled quote stands for one: 'it''s' gives it's. In '' the second quote has
                // no other behind it, so the text is empty.
                if (quote == '\'' && peek() == '\'') {
                    n.text += '\'';
                    ++at_;
                    continue;
                }
                return n;
            }
            if (quote == '"' && c == '\\') {
                n.text += escape();
                continue;
            }
            n.text += c;
        }
    }

    std::string escape()
    {
        if (atEnd())
            fail(line_, "a backslash ends the line");
        const char c = peek();
        ++at_;
        switch (c) {
        case '\\':
            return "\\";
        case '"':
            return "\"";
        case '/':
            return "/";
        case ' ':
            return " ";
        case 'n':
            return "\n";
        case 't':
            return "\t";
        case 'r':
            return "\r";
        case '0':
            // Built with a length, because the literal "\0" would be taken as an empty string.
            return std::string(1, '\0');
        case 'x':
            return hexEscape(2);
        case 'u':
            return hexEscape(4);
        case 'U':
            return hexEscape(8);
        default:
            fail(line_, std::string("unknown escape \\") + c);
        }
    }

    std::string hexEscape(std::size_t digits)
    {
        const std::string_view hex = s_.substr(at_, digits);
        unsigned long value = 0;
        const auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        if (hex.size() != digits || ec != std::errc() || ptr != hex.data() + hex.size() ||
            value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            fail(line_, "a bad \\x, \\u or \\U escape");
        at_ += digits;
        return utf8OfCodePoint(static_cast<char32_t>(value));
    }

    // Looks at the ',' or the closing bracket without taking it. The caller steps over the ',' and
    // its next round sees the bracket, so a comma before the bracket is allowed: [a, ] has one
    // item.
    void expectInFlow(char close, const char *what)
    {
        skipBlanks();
        if (atEnd())
            fail(line_, std::string("a flow ") + what + " must end on its line");
        if (peek() != ',' && peek() != close)
            fail(line_, std::string("expected ',' or '") + close + "' in a flow " + what);
    }

    YamlNode sequence(int depth)
    {
        ++at_;
        YamlNode n;
        n.kind = YamlNode::Kind::Sequence;
        n.line = line_;
        for (;;) {
            skipBlanks();
            if (peek() == ']') {
                ++at_;
                return n;
            }
            n.items.push_back(node(true, false, depth + 1));
            expectInFlow(']', "sequence");
            if (peek() == ',')
                ++at_;
        }
    }

    YamlNode mapping(int depth)
    {
        ++at_;
        YamlNode n;
        n.kind = YamlNode::Kind::Mapping;
        n.line = line_;
        for (;;) {
            skipBlanks();
            if (peek() == '}') {
                ++at_;
                return n;
            }
            YamlNode key = node(true, true, depth + 1);
            skipBlanks();
            // A key without a colon, or with nothing after it, keeps this null value: in {write:
            // x, R} the R maps to null. The line is set here because no node is read for it in
            // that case.
            YamlNode value;
            value.line = line_;
            if (peek() == ':') {
                ++at_;
                skipBlanks();
                if (peek() != ',' && peek() != '}')
                    value = node(true, false, depth + 1);
            }
            n.entries.push_back({std::move(key), std::move(value)});
            expectInFlow('}', "mapping");
            if (peek() == ',')
                ++at_;
        }
    }

    std::string_view s_;
    int line_;
    std::size_t at_ = 0;
};

class BlockParser {
public:
    // Takes the lines by value because blockSequence rewrites them as it goes.
    explicit BlockParser(std::vector<Line> lines) : lines_(std::move(lines)) {}

    YamlNode document()
    {
        if (lines_.empty())
            return {};
        YamlNode n = block(0, 0);
        // Lines are left over when the document starts indented and a later line is not: with a
        // first key at 2 and another at 0, the map at 2 ends and nothing takes up the second.
        if (i_ < lines_.size())
            fail(lines_[i_].number, "this line is indented less than the lines before it");
        return n;
    }

private:
    static bool isSequenceEntry(const std::string &content)
    {
        return content == "-" || content.rfind("- ", 0) == 0;
    }

    // The node whose first line is the next one, if it is indented by at
    // least `indent`; a null node otherwise.
    YamlNode block(int indent, int depth)
    {
        if (i_ >= lines_.size() || lines_[i_].indent < indent)
            return {};
        if (depth > kDeepest)
            fail(lines_[i_].number, "collections nested too deep");
        const Line &line = lines_[i_];
        // The dash has to be tested first, since "- a: 1" would also pass as a mapping line with
        // the key "- a".
        if (isSequenceEntry(line.content))
            return blockSequence(line.indent, depth);
        if (keyEnd(line) != std::string::npos)
            return blockMapping(line.indent, depth);
        InlineParser p(line.content, line.number);
        YamlNode n = p.node(false, false, depth);
        p.skipBlanks();
        if (!p.atEnd())
            fail(line.number, "more after a value");
        ++i_;
        // A deeper line after a scalar would be its continuation in YAML, so it is refused here
        // and not silently joined or dropped.
        if (i_ < lines_.size() && lines_[i_].indent > line.indent)
            fail(lines_[i_].number, "a value goes on over several lines (write it on one)");
        return n;
    }

    // Where the key of a mapping line ends (at its ':'), npos when the line
    // is no "key: value".
    static std::size_t keyEnd(const Line &line)
    {
        // A trial parse that changes nothing; blockMapping reads the key again once its end is
        // known. Going through the parser passes over colons inside quotes and brackets: for "[a,
        // b]: R" the result is 6. A fault only means "no key" here, and the caller reports the
        // line or parses it once more.
        try {
            InlineParser p(line.content, line.number);
            p.node(false, true);
            p.skipBlanks();
            if (p.peek() != ':')
                return std::string::npos;
            const std::size_t at = p.at();
            const bool ends = at + 1 >= line.content.size() || isBlank(line.content[at + 1]);
            return ends ? at : std::string::npos;
        } catch (const FormatError &) {
            return std::string::npos;
        }
    }

    YamlNode blockSequence(int indent, int depth)
    {
        YamlNode n;
        n.kind = YamlNode::Kind::Sequence;
        n.line = lines_[i_].number;
        while (i_ < lines_.size() && lines_[i_].indent == indent &&
               isSequenceEntry(lines_[i_].content)) {
            Line &line = lines_[i_];
            // The item is on the lines below if they are indented deeper than the dash; otherwise
            // it is null.
            if (line.content == "-") {
                ++i_;
                n.items.push_back(block(indent + 1, depth + 1));
                continue;
            }
            // The rest of the line is the item, as if indented past the dash.
            std::size_t rest = 1;
            while (rest < line.content.size() && isBlank(line.content[rest]))
                ++rest;
            // With "- a: 1" at indentation 2, the line becomes "a: 1" at 4, so that a "b: 2" below
            // at 4 joins the same map. The index stays on this line, since block() has yet to read
            // it. Nested dashes as in "- - x" work the same way.
            line.indent += static_cast<int>(rest);
            line.content.erase(0, rest);
            n.items.push_back(block(line.indent, depth + 1));
        }
        return n;
    }

    YamlNode blockMapping(int indent, int depth)
    {
        YamlNode n;
        n.kind = YamlNode::Kind::Mapping;
        n.line = lines_[i_].number;
        // Each line at this indentation has to be a key of the map. A line further to the left
        // ends the map and is left to the caller.
        while (i_ < lines_.size() && lines_[i_].indent == indent) {
            const Line &line = lines_[i_];
            const std::size_t end = keyEnd(line);
            if (end == std::string::npos)
                fail(line.number, "expected \"key: value\" at this indentation");
            const std::string keyText = line.content.substr(0, end);
            InlineParser keyParser(keyText, line.number);
            YamlNode key = keyParser.node(false, true, depth);
            // Only scalar keys are compared, by their text, so a and 'a' count as the same key.
            // Lists of symbols are not compared with one another.
            for (const auto &[k, v] : n.entries)
                if (k.kind == key.kind && k.text == key.text && key.kind == YamlNode::Kind::Scalar)
                    fail(line.number, "the key \"" + key.text + "\" is given twice");
            const std::string rest = line.content.substr(end + 1);
            YamlNode value;
            value.line = line.number;
            if (rest.find_first_not_of(" \t") == std::string::npos) {
                ++i_;
                // YAML lets a list under a key stand at the key's own indentation, so that case is
                // tried first. Any other value has to be deeper, and block() gives a null node
                // when the next line is not.
                if (i_ < lines_.size() && lines_[i_].indent == indent &&
                    isSequenceEntry(lines_[i_].content))
                    value = blockSequence(indent, depth + 1);
                else
                    value = block(indent + 1, depth + 1);
            } else {
                InlineParser p(rest, line.number);
                value = p.node(false, false, depth + 1);
                p.skipBlanks();
                if (!p.atEnd())
                    fail(line.number, "more after a value");
                ++i_;
                if (i_ < lines_.size() && lines_[i_].indent > indent)
                    fail(lines_[i_].number,
                         "this line is indented under a key that has its value already");
            }
            n.entries.push_back({std::move(key), std::move(value)});
        }
        // Happens when a line falls between two levels: with keys at 2 and their inner map at 6, a
        // line at 4 ends the inner map but fits neither.
        if (i_ < lines_.size() && lines_[i_].indent > indent)
            fail(lines_[i_].number, "this line is indented more than the keys before it");
        return n;
    }

    std::vector<Line> lines_;
    std::size_t i_ = 0;
};

} // namespace

// The tree holds copies of all its texts, so it does not depend on text after the return. An empty
// document, or one of comments only, gives a null node.
YamlNode readYaml(std::string_view text)
{
    return BlockParser(linesOf(text)).document();
}

} // namespace zam::interchange
