#pragma once

#include "files/printer.h"

#include <QString>

#include <memory>

namespace zam {

// The printing module as installed beside the program: in the module folder
// that ZAM_MODULES_FROM_BINARY names from the program's folder.
QString installedPrintingModule();

// A new printer made by the printing module at modulePath: on PrintP's print
// queue, or writing the PDF file pdfPath when one is given. The module is
// loaded at the first call and stays loaded. When it cannot be loaded, or
// lacks its entry point, the printer begins no job (Start::Unavailable) and
// its reason names the module and what went wrong.
std::unique_ptr<Printer> newPrinterFrom(const QString &modulePath,
                                        const QString &pdfPath = QString());

} // namespace zam
