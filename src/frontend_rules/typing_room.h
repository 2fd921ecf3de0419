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

// What the editor keeps of a change that reached its text before what came
// in could be cut (a drop a browser inserts itself): `before` is the
// editor's text (as editorTextOf keeps it), `after` the changed one, its
// line breaks of any kind. The text outside the changed part stays whole;
// of what came in, fittedText keeps what the room left takes, as for a
// paste. Also the index just after what was kept of it, where the caret
// goes.
struct FittedChange {
    Text text;
    int caret;
    bool cut; // whether anything of what came in was left out
};
FittedChange fittedChange(std::string_view before, std::string_view after);

} // namespace zam
