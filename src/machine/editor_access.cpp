#include "machine/editor_access.h"

#include "machine/editor_line.h"

#include <algorithm>

namespace zam {

Text editorTextOf(std::string_view t)
{
    t = t.substr(0, t.find('\0'));
    Text kept;
    kept.reserve(std::min(t.size(), kEditorCapacity));
    for (std::size_t i = 0; i < t.size() && kept.size() < kEditorCapacity; ++i) {
        char c = t[i];
        if (c != '\r' && c != '\n') {
            kept += c;
            continue;
        }
        if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
            ++i;
        if (kept.size() + 2 > kEditorCapacity)
            break;
        kept += "\r\n";
    }
    return kept;
}

void refreshLineCache(Machine &m, EditorAccess &editor)
{
    std::int32_t p = editor.fGetSel();
    m.LineCount = editor.fGetLineCount();
    m.CaretLine = editor.fLineFromChar(p);
    const std::int32_t last = std::min(m.LineCount, Machine::kProgLines);
    for (std::int32_t i = 0; i < last; ++i)
        m.ProgLines[i] = editor.fGetLine(i);
}

void captureTapeInput(Machine &m, EditorAccess &editor, int KeyAscii)
{
    if (KeyAscii != 13)
        return;
    std::int32_t p = editor.fGetSel();
    m.CaretLine = editor.fLineFromChar(p);
    m.TapeInput = editor.fGetLine(m.CaretLine);
    m.LineCount = editor.fGetLineCount();
    std::int32_t n = editor.fLineLength(p);
    m.TapeInput.resize(std::clamp<std::int32_t>(n, 0, kEditorLineLength));
}

} // namespace zam
