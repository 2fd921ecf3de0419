#include "files/start_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zam {
namespace {

bool canWriteInto(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// The user's documents folder where there is one; the dialog makes none, so
// that a cancelled dialog leaves nothing behind.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace

QString loadStartFolder(const QString &lastChosen)
{
    if (lastChosen.isEmpty())
        return QDir::currentPath();
    return QFileInfo(lastChosen).absolutePath();
}

QString saveStartFolder(const QString &lastChosen)
{
    const QString folder = loadStartFolder(lastChosen);
    return canWriteInto(folder) ? folder : documentsFolder();
}

} // namespace zam
