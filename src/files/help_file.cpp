/*
 * Looks for the installed help text first relative to the program's own folder, then in the shared
 * data locations, and returns the first match or an empty string.
 */
#include "files/help_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zam {
namespace {

const QString kInstalledName = QStringLiteral("zam/help.zam");

bool isReadableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

QString installedHelpFile()
{
    // applicationDirPath needs an existing application object; without one only the shared folders
    // are searched.
    if (QCoreApplication::instance() != nullptr) {
        const QString besideBinary =
            QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral(ZAM_DATA_FROM_BINARY "/") + kInstalledName);
        if (isReadableFile(besideBinary))
            return QDir::cleanPath(besideBinary);
    }
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, kInstalledName);
}

} // namespace zam
