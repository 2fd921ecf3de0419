#include "encoders/unary_encoding.h"

#include "encoders/editor_rewrite.h"
#include "machine/readings.h"

#include <algorithm>

namespace zam {
namespace {

Text runOfS(std::int16_t count)
{
    return count > 0 ? Text(static_cast<std::size_t>(count), 'S') : Text();
}

// When x ends in a move letter, every occurrence of that letter in x takes
// the move's code: "1" for R, "0" for L, "N" for H.
void encodeMove(Text &x)
{
    if (x.empty())
        return;
    const char letter = x.back();
    char code;
    switch (letter) {
    case 'R':
        code = '1';
        break;
    case 'L':
        code = '0';
        break;
    case 'H':
        code = 'N';
        break;
    default:
        return;
    }
    std::ranges::replace(x, letter, code); // one character for one: replaceAll's result
}

} // namespace

std::int16_t unaryCount(std::string_view field)
{
    return roundHalfEven16(numericValue(field)).value_or(0);
}

Text unaryPiece(std::string_view line)
{
    const std::string_view nextField = mid(line, 7, 3);
    const Text nextRun = runOfS(unaryCount(nextField));
    const std::string_view stateField = mid(line, 1, 3);
    const Text stateRun = runOfS(unaryCount(stateField));

    Text x(line);
    std::erase(x, ' ');
    encodeMove(x);
    std::ranges::replace(x, '-', 'N');
    replaceIn(x, stateField, stateRun);
    replaceIn(x, nextField, nextRun);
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
        Text piece = unaryPiece(editor.fGetLine(i));
        replaceIn(piece, "P", "IT");
        encoding += piece;
        if (editorKeepsNoMore(encoding, piece))
            break;
    }
    editor.setText(encoding);
}

} // namespace zam
