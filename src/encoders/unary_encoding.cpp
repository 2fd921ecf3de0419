#include "encoders/unary_encoding.h"

#include "encoders/editor_rewrite.h"
#include "machine/line_layout.h"
#include "machine/readings.h"

#include <algorithm>
#include <iterator>

namespace zam {
namespace {

// "S" repeated count times; nothing for 0 or less.
Text runOfS(std::int16_t count)
{
    return Text(static_cast<std::size_t>(std::max<int>(count, 0)), 'S');
}

Text withoutBlanks(std::string_view line)
{
    Text x;
    std::copy_if(line.begin(), line.end(), std::back_inserter(x), [](char c) { return c != ' '; });
    return x;
}

// The code of a move letter: "1" for R, "0" for L, "N" for H; nothing for
// any other character.
std::string_view moveCode(char letter)
{
    switch (letter) {
    case 'R':
        return "1";
    case 'L':
        return "0";
    case 'H':
        return "N";
    default:
        return {};
    }
}

// When x ends in a move letter, every occurrence of that letter in x takes
// the move's code.
void encodeMove(Text &x)
{
    if (x.empty())
        return;
    const char letter = x.back();
    if (const std::string_view code = moveCode(letter); !code.empty())
        x = replaceAll(x, std::string_view(&letter, 1), code);
}

} // namespace

std::int16_t unaryCount(std::string_view field)
{
    return roundHalfEven16(numericValue(field)).value_or(0);
}

Text unaryPiece(std::string_view line)
{
    const LineFields fields(line);
    const std::string_view nextField = fields.nextState();
    const std::string_view stateField = fields.state();

    Text x = withoutBlanks(line);
    encodeMove(x);
    x = replaceAll(x, "-", "N");
    // A field of a line cut short may be empty: it then has no occurrence.
    x = replaceAll(x, stateField, runOfS(unaryCount(stateField)));
    x = replaceAll(x, nextField, runOfS(unaryCount(nextField)));
    return x;
}

void convertiP(Machine &m, EditorAccess &editor)
{
    noteEditorPosition(m, editor);
    const std::int32_t lines = m.LineCount;
    // "P" is one character, so writing it "IT" piece by piece is the same as
    // over the whole result; "B" holds none.
    Text encoding = "B";
    for (std::int32_t i = 0; i < lines; ++i) {
        const Text piece = replaceAll(unaryPiece(editor.fGetLine(i)), "P", "IT");
        encoding += piece;
        if (editorKeepsNoMore(encoding, piece))
            break;
    }
    editor.setText(encoding);
}

} // namespace zam
