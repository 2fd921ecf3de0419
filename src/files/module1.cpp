#include "files/module1.h"

#include "machine/program_source.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#include <sys/stat.h>

namespace zam {
namespace {

constexpr qint64 kReadLimit = static_cast<qint64>(kProgramReadLimit);

std::optional<Text> readProgramFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(kReadLimit);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return Text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The permission bits of an existing file, so that saving over it does not
// widen or narrow who may read it.
std::optional<mode_t> modeOf(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status.st_mode & 07777;
}

bool writeProgramFile(const QString &path, const Text &bytes)
{
    const std::optional<mode_t> oldMode = modeOf(path);
    QSaveFile file(path);
    // A file the user may write in a folder they may not (a shared folder,
    // a sticky one) is then written in place rather than refused.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // The replacement starts with the temporary file's own mode. The mode is
    // set once the bytes are written, as a write by a user clears the setuid
    // and setgid bits; a refusal (someone else's file written in place)
    // leaves the mode the file has.
    if (oldMode)
        ::fchmod(file.handle(), *oldMode);
    return file.commit();
}

// The bytes a program file holds for an editor text.
Text programFileBytes(const Text &editorText)
{
    return editorText + "\r\n";
}

} // namespace

void LoadFile(FileWindow &window, const QString &FilePath)
{
    const std::optional<Text> bytes = readProgramFile(FilePath);
    if (!bytes) {
        window.messageBoxes().loadFailed();
        return;
    }
    window.editor().setText(*bytes);
    window.setCaption(kCaptionPrefix + FilePath);
}

void SaveFile(FileWindow &window, const QString &FilePath)
{
    const QFileInfo target(FilePath);
    // A folder, a FIFO or a device is never replaced by a program file, and
    // opening a FIFO to write would wait for a reader.
    if (target.exists() && !target.isFile()) {
        window.messageBoxes().saveFailed();
        return;
    }
    if (target.exists() && !window.messageBoxes().confirmOverwrite())
        return;
    if (!writeProgramFile(FilePath, programFileBytes(window.editor().text())))
        window.messageBoxes().saveFailed();
}

} // namespace zam
