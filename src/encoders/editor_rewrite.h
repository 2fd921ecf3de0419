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

// t without the blanks at its end. An editor line is mostly the blanks of its
// buffer, so they are skipped eight at a time.
std::string_view withoutTrailingBlanks(std::string_view t);

// Every occurrence of a in t replaced by b, as the core's replaceAll does it;
// false, with t left as it is, when a does not occur. One character for
// another is replaced in place.
bool replaceIn(Text &t, std::string_view a, std::string_view b);

} // namespace zam
