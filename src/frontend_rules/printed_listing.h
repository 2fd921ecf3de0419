#pragma once

// The listing PrintP prints: the editor lines 0 to n - 2 (all but the last),
// each as its 80-character editor line.

#include "machine/editor_access.h"
#include "machine/machine.h"

#include <functional>

namespace zam {

// Hands the listing of an editor of lineCount lines (its fGetLineCount, read
// once before) to printLine one line at a time, in order, each kept in
// PrintLine before it is handed on; stops at the first line printLine
// refuses (returns false) and then returns false.
bool printListing(Machine &m, EditorAccess &editor, std::int32_t lineCount,
                  const std::function<bool(const Text &line)> &printLine);

} // namespace zam
