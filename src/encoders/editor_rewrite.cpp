#include "encoders/editor_rewrite.h"

#include <cstdint>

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

} // namespace zam
