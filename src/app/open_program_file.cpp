#include "app/open_program_file.h"

#include "window/zam.h"

#include <QDir>

namespace zam {
namespace {

// The path loaded for a command-line argument.
QString programFilePath(const QString &argument)
{
    // An empty name stays empty, so that it fails like one from a dialog.
    if (argument.isEmpty())
        return argument;
    return QDir::cleanPath(QDir::current().absoluteFilePath(argument));
}

} // namespace

void openProgramFile(Zam &window, const QString &argument)
{
    window.loadProgramFile(programFilePath(argument));
}

} // namespace zam
