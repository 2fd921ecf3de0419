#pragma once

// The editor's limit on every path: what is typed, pasted or dropped into it
// is kept only as far as the room that is left.

#include "machine/text.h"

#include <string_view>

namespace zam {

// The characters that can replace `replaced` characters of an editor text
// of textLength characters (a line break counting two) without going past
// the editor's 32000.
int editorRoomLeft(int textLength, int replaced);

// What the editor keeps of an incoming text t when `room` characters are
// free: t as editorTextOf keeps it (up to a NUL, line breaks CR LF), cut to
// `room` characters without halving a line break.
Text fittedText(std::string_view t, int room);

} // namespace zam
