#pragma once

#include "files/message_boxes.h"
#include "files/printer.h"
#include "machine/editor_access.h"
#include "machine/machine.h"

#include <QString>

namespace zam {

// PrintP: the editor lines 0 to n - 2 (all but the last) as their 80-character
// editor lines, in one job, each kept in PrintLine before it is printed; the
// document is ended also when no line was printed. When no printer is
// available, the printing cannot be loaded or the printer fails (a queue that
// refuses the job included), the job is dropped and a warning says so. The
// job is named after the window's caption (see printJobName).
void printProgram(Machine &m, EditorAccess &editor, Printer &printer, MessageBoxes &boxes,
                  const QString &caption);

// The name of a print job for the window's caption: the program file's name
// when the caption tells which file was loaded, else the caption itself.
QString printJobName(const QString &caption);

} // namespace zam
