#pragma once

// The text of a PDF file as pdftotext (poppler-utils) lays it out, and where
// it stands on the page.

#include <QList>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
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

// Where the first word of the first page begins, in points from the page's
// top-left corner, as pdftotext -bbox gives it; (-1, -1) when there is none.
inline QPointF firstWordOf(const QString &pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        return {-1, -1};
    QProcess process;
    process.start(pdftotext, {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {-1, -1};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpressionMatch word =
        QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""))
            .match(html);
    if (!word.hasMatch())
        return {-1, -1};
    return {word.captured(1).toDouble(), word.captured(2).toDouble()};
}

} // namespace zam::testing_support
