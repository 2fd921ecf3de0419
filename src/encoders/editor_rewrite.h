#pragma once

// What both Tool commands share: the editor bookkeeping they start with, and
// the test that tells them when the text they build can grow no further in
// the editor.

#include "machine/editor_access.h"
#include "machine/machine.h"

#include <string_view>

namespace zam {

// The bookkeeping a Tool command starts with: the caret's index, then
// LineCount and CaretLine from the editor.
void noteEditorPosition(Machine &m, EditorAccess &editor);

// Whether the editor keeps the same of built followed by anything as of built
// alone: what it keeps of a text depends on no more than its first 32000
// characters, and it keeps nothing from the first NUL on. lastPart is what was
// last appended to built: a NUL can only be there, the earlier parts having
// been tested already.
bool editorKeepsNoMore(std::string_view built, std::string_view lastPart);

} // namespace zam
