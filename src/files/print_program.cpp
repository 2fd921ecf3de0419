/*
 * Sends the editor's text to a Printer as one job and reports failures through MessageBoxes. The
 * line count is read once, before the job begins, and each line then passes through the Machine. A
 * job that began ends in abortJob after a failed line, otherwise in endDoc.
 */
#include "files/print_program.h"

#include "files/program_files.h"

#include <QFileInfo>

namespace zam {
namespace {

bool printAllButLast(Machine &m, EditorAccess &editor, Printer &printer, std::int32_t n)
{
    const std::int32_t last = n - 1;
    for (std::int32_t i = 1; i <= last; ++i) {
        m.PrintLine = editor.fGetLine(i - 1);
        if (!printer.printLine(m.PrintLine))
            return false;
    }
    return true;
}

} // namespace

QString printJobName(const QString &caption)
{
    if (!caption.startsWith(kCaptionPrefix))
        return caption;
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
