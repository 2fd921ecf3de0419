#pragma once

// Small file helpers for the tests: whole files as bytes, folder listings.

#include "machine/text.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace zam::testing_support {

inline std::optional<Text> readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return Text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline void writeBytes(const QString &path, const Text &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Every name in the folder, hidden ones included, sorted.
inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Makes folder the current directory for the guard's life.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const QString &folder) : saved_(QDir::currentPath())
    {
        if (!QDir::setCurrent(folder))
            throw std::runtime_error("cannot enter " + folder.toStdString());
    }
    ~CurrentDirectory() { QDir::setCurrent(saved_); }
    CurrentDirectory(const CurrentDirectory &) = delete;
    CurrentDirectory &operator=(const CurrentDirectory &) = delete;

private:
    QString saved_;
};

} // namespace zam::testing_support
