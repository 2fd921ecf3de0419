#include "encoders/binary_encoding.h"

#include "encoders/editor_rewrite.h"
#include "encoders/number_conversions.h"
#include "machine/line_layout.h"
#include "machine/readings.h"

#include <utility>

namespace zam {
namespace {

// The second pass's replacements, in their order: the marks take the pairs
// out of the way while the digits are widened, and "#" keeps the old zeros
// apart from the zeros that "100" brings in.
constexpr std::pair<std::string_view, std::string_view> kRewrites[] = {
    {"0R", "xx"}, {"1R", "yy"},   {"0L", "uu"},    {"1L", "vv"},     {"0", "#"},       {"1", "100"},
    {"#", "10"},  {"xx", "1100"}, {"yy", "11000"}, {"uu", "110000"}, {"vv", "1100000"}};

// t without the blanks at both ends.
std::string_view withoutBlankEnds(std::string_view t)
{
    const std::size_t first = t.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

// First pass: the intermediate lines, each followed by CR LF.
Text intermediateText(std::int32_t lines, EditorAccess &editor)
{
    Text text;
    for (std::int32_t i = 0; i < lines; ++i) {
        Text line = binaryIntermediateLine(editor.fGetLine(i));
        line += "\r\n";
        text += line;
        if (editorKeepsNoMore(text, line))
            break;
    }
    return text;
}

// Second pass. "P" is one character, so writing it "111" line by line is the
// same as over the whole encoding.
Text encodingOfIntermediate(std::int32_t lines, EditorAccess &editor)
{
    Text encoding;
    for (std::int32_t i = 0; i < lines; ++i) {
        const Text share = replaceAll(binaryRewrittenLine(editor.fGetLine(i)), "P", "111");
        encoding += share;
        if (editorKeepsNoMore(encoding, share))
            break;
    }
    return encoding;
}

// The next state of a next-state field: its numeric reading rounded to 32
// bits, halves to even. A reading outside the 32-bit range (as 9E9) is taken
// as state 0, as in the unary encoding.
std::int32_t binaryNextState(std::string_view field)
{
    return roundHalfEven32(numericValue(field)).value_or(0);
}

} // namespace

Text binaryIntermediateLine(std::string_view line)
{
    Text q = DecimalToBinary(binaryNextState(LineFields(line).nextState()));
    if (q == "0")
        q = "   ";
    const std::string_view symbolAndMove = LineFields(line).writtenToMove();
    if (!symbolAndMove.empty()) {
        q += symbolAndMove.front();
        q += symbolAndMove.back();
    }
    return q;
}

Text binaryRewrittenLine(std::string_view line)
{
    // No replacement matches or puts in a blank, so the blank ends can go
    // first: the replacements then read the line's few characters, not the
    // blanks of its 80-character buffer.
    Text l(withoutBlankEnds(line));
    for (const auto &[from, to] : kRewrites)
        if (l.find(from) != Text::npos)
            l = replaceAll(l, from, to);
    return l;
}

void convertib(Machine &m, EditorAccess &editor)
{
    noteEditorPosition(m, editor);
    editor.setText(intermediateText(m.LineCount, editor));
    // The Change handler has just counted the intermediate text's lines.
    editor.setText(encodingOfIntermediate(m.LineCount, editor));
}

} // namespace zam
