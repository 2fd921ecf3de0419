/*
 * Tells the encoding loops to stop at the editor's capacity or a newly appended NUL.
 */
#include "encoders/editor_rewrite.h"

#include "machine/editor_access.h"

namespace zam {

bool editorKeepsNoMore(std::string_view built, std::string_view lastPart)
{
    return built.size() >= kEditorCapacity || lastPart.find('\0') != std::string_view::npos;
}

} // namespace zam
