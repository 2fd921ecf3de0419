#include "encoders/editor_rewrite.h"

#include "machine/readings.h"

namespace zam {

void noteEditorPosition(Machine &m, EditorAccess &editor)
{
    const std::int32_t caret = editor.fGetSel();
    m.LineCount = editor.fGetLineCount();
    m.CaretLine = editor.fLineFromChar(caret);
}

bool editorKeepsNoMore(std::string_view built, std::string_view lastPart)
{
    return built.size() >= kEditorCapacity || lastPart.find('\0') != std::string_view::npos;
}

void replaceIn(Text &t, std::string_view a, std::string_view b)
{
    if (!a.empty() && t.find(a) != Text::npos)
        t = replaceAll(t, a, b);
}

} // namespace zam
