#pragma once

// The text of a PDF file as pdftotext (poppler-utils) lays it out.

#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace zam::testing_support {

// Its pages, each a list of lines without their trailing blanks, blank lines
// at a page's end left out; nothing when pdftotext is missing or fails.
inline QList<QStringList> pagesOf(const QString &pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        return {};
    QProcess process;
    process.start(pdftotext, {"-layout", pdf, "-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QList<QStringList> pages;
    for (const QString &page : QString::fromUtf8(process.readAllStandardOutput()).split('\f')) {
        QStringList lines;
        for (const QString &line : page.split('\n')) {
            QString trimmed = line;
            while (trimmed.endsWith(' '))
                trimmed.chop(1);
            lines << trimmed;
        }
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        if (!lines.isEmpty())
            pages << lines;
    }
    return pages;
}

} // namespace zam::testing_support
