#include "encoders/binary_encoding.h"

#include "encoders/editor_rewrite.h"
#include "encoders/number_conversions.h"
#include "machine/readings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zam {
namespace {

// The second pass's replacements, in their order: the marks take the pairs
// out of the way while the digits are widened, and "#" keeps the old zeros
// apart from the zeros that "100" brings in.
constexpr std::pair<std::string_view, std::string_view> kRewrites[] = {
    {"0R", "xx"}, {"1R", "yy"},   {"0L", "uu"},    {"1L", "vv"},     {"0", "#"},       {"1", "100"},
    {"#", "10"},  {"xx", "1100"}, {"yy", "11000"}, {"uu", "110000"}, {"vv", "1100000"}};

// The characters that may stand in a line while its replacements go on: those
// of the line at first, and those that each replacement puts in. A pattern
// with a character that cannot stand there cannot be found, and its search is
// spared.
class PossibleCharacters {
public:
    explicit PossibleCharacters(std::string_view t) { add(t); }
    bool mayHold(std::string_view pattern) const
    {
        return std::ranges::all_of(pattern, [this](char c) { return mayStand_[codeOf(c)]; });
    }
    void add(std::string_view t)
    {
        for (char c : t)
            mayStand_[codeOf(c)] = true;
    }

private:
    std::array<bool, 256> mayStand_{}; // plain stores: no chain through a word
};

std::string_view withoutBlankEnds(std::string_view t)
{
    t = withoutTrailingBlanks(t);
    return t.substr(std::min(t.find_first_not_of(' '), t.size()));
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
        Text share = binaryRewrittenLine(editor.fGetLine(i));
        replaceIn(share, "P", "111");
        encoding += share;
        if (editorKeepsNoMore(encoding, share))
            break;
    }
    return encoding;
}

} // namespace

std::int32_t binaryNextState(std::string_view field)
{
    return roundHalfEven32(numericValue(field)).value_or(0);
}

Text binaryIntermediateLine(std::string_view line)
{
    Text q = DecimalToBinary(binaryNextState(mid(line, 7, 3)));
    if (q == "0")
        q = "   ";
    const std::string_view symbolAndMove = mid(line, 11, 3);
    if (!symbolAndMove.empty()) {
        q += symbolAndMove.front();
        q += symbolAndMove.back();
    }
    return q;
}

Text binaryRewrittenLine(std::string_view line)
{
    // No replacement matches or puts in a blank, so the blank ends can go
    // before the replacements as well as after them, with the same result,
    // and the replacements work on the short middle of the line.
    Text l(withoutBlankEnds(line));
    PossibleCharacters possible(l);
    for (const auto &[from, to] : kRewrites)
        if (possible.mayHold(from) && replaceIn(l, from, to))
            possible.add(to);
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
