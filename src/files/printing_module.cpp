// The entry point of the printing module (see printing_module.h), the only
// symbol it shows.

#include "files/printing_module.h"

#include "files/qt_printer.h"

extern "C" Q_DECL_EXPORT zam::Printer *zam_new_printer(const QString *pdfPath)
{
    if (pdfPath != nullptr)
        return new zam::QtPrinter(*pdfPath);
    return new zam::QtPrinter();
}

// The function above has the type the program looks it up as.
static_assert(std::is_same_v<decltype(&zam_new_printer), zam::NewPrinterFunction>);
