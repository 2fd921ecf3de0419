/*
 * Prints the editor's program as one job: the line count is read first, then the job is named,
 * begun, fed line by line and ended. Once begun, a job finishes in either endDoc or abortJob. A
 * failure at any stage shows a message box.
 */
#include "files/print_program.h"

#include "files/program_files.h"
#include "frontend_rules/printed_listing.h"

#include <QFileInfo>

namespace zam {
namespace {

bool printAllButLast(Machine &m, EditorAccess &editor, Printer &printer, std::int32_t n)
{
    return printListing(m, editor, n,
                        [&printer](const Text &line) { return printer.printLine(line); });
}

} // namespace

QString printJobName(const QString &caption)
{
    if (!caption.startsWith(kCaptionPrefix))
        return caption;
    // After the prefix comes the path as it was loaded, so "/a/b.zam" gives "b.zam". A path ending
    // in a slash has no file name, and the whole caption serves instead.
    const QString name = QFileInfo(caption.mid(kCaptionPrefix.size())).fileName();
    return name.isEmpty() ? caption : name;
}

void printProgram(Machine &m, EditorAccess &editor, Printer &printer, MessageBoxes &boxes,
                  const QString &caption)
{
    const std::int32_t n = editor.fGetLineCount();
    printer.setJobName(printJobName(caption));
    switch (printer.beginJob()) {
    case Printer::Start::Ready:
        break;
    case Printer::Start::NoPrinter:
        boxes.noPrinter();
        return;
    case Printer::Start::Failed:
        boxes.printFailed();
        return;
    case Printer::Start::Unavailable:
        boxes.printingUnavailable(printer.unavailableReason());
        return;
    }
    if (!printAllButLast(m, editor, printer, n)) {
        printer.abortJob();
        boxes.printFailed();
        return;
    }
    if (!printer.endDoc())
        boxes.printFailed();
}

} // namespace zam
