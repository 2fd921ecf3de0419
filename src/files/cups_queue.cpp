#include "files/cups_queue.h"

#include <QFile>

#include <cups/cups.h>

namespace zam {

bool submitToQueue(const QString &queue, const QString &pdfPath, const QString &jobName)
{
    // CUPS takes jobs for the queue itself; an instance only names a set of
    // the user's default options, which the server applies on its side.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray file = QFile::encodeName(pdfPath);
    const QByteArray title = jobName.toUtf8();
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), file.constData(),
                                   title.constData(), 0, nullptr);
    return job > 0;
}

} // namespace zam
