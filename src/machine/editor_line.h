#pragma once

#include "machine/text.h"

#include <vector>

namespace zam {

inline constexpr std::size_t kEditorLineLength = 80;

// The 80-character editor line of a line's characters: a buffer that starts
// as "P", the character of code 0 and 78 blanks (its capacity, 80, written as
// two 8-bit codes, low byte first), with at most 80 of the line's characters
// copied over its start.
Text editorLine(std::string_view line);

// The editor line of a line that does not exist or is empty.
const Text &emptyEditorLine();

// The lines of an editor text, split at its line breaks (CR LF); a text that
// ends with a line break has an empty last line, an empty text has one line.
std::vector<std::string_view> splitEditorLines(std::string_view text);

} // namespace zam
