#include "files/program_files.h"

#include "machine/program_source.h"
#include "platform/file_replace.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <optional>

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

bool writeProgramFile(const QString &path, const Text &bytes)
{
    return !replaceFileContent(QFile::encodeName(path).toStdString(), bytes);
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
