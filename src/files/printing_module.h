#pragma once

// The printing module: Qt's printing and the print system's client, which
// bring a score of shared libraries with them, in a module of their own that
// the program loads when PrintP first prints, so that starting the window
// loads none of them.

#include "files/printer.h"

namespace zam {

// The module's one entry point, found by its name kNewPrinterEntry: a new
// printer (the caller owns it) on the print queue that PrintP uses, or, given
// a PDF file's path, one that writes that file.
using NewPrinterFunction = Printer *(*)(const QString *pdfPath);
inline constexpr char kNewPrinterEntry[] = "zam_new_printer";

} // namespace zam
