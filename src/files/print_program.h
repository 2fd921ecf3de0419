#pragma once

#include "files/message_boxes.h"
#include "files/printer.h"
#include "machine/editor_access.h"
#include "machine/machine.h"

namespace zam {

// PrintP: the editor lines 0 to n - 2 (all but the last) as their 80-character
// editor lines, in one job, each kept in PrintLine before it is printed; the
// document is ended also when no line was printed. When no printer is
// available or the printer fails, the job is dropped and a warning says so.
void PrintP_Click(Machine &m, EditorAccess &editor, Printer &printer, MessageBoxes &boxes);

} // namespace zam
