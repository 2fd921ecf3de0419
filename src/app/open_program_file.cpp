#include "app/open_program_file.h"

#include "files/module1.h"
#include "window/zam.h"

#include <QDir>

namespace zam {
namespace {

// The name passed to LoadFile for a command-line argument.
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
    const QString path = programFilePath(argument);
    // As if chosen in the Load dialog: the next Load opens in its folder and
    // Save offers it.
    window.fileDialog().FileName = path;
    LoadFile(window.fileWindow(), path);
}

} // namespace zam
