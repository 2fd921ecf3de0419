#include "files/cups_queue.h"

#include <QFile>

#include <cups/cups.h>

namespace zam {

bool submitToQueue(const QString &queue, const QString &pdfPath, const QString &jobName)
{
    // An instance ("queue/instance") exists only in the user's lpoptions: the
    // server knows the queue alone, so the job goes there with the options
    // the instance names, looked up on this side.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = queue.section(QLatin1Char('/'), 1).toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    const QByteArray file = QFile::encodeName(pdfPath);
    const QByteArray title = jobName.toUtf8();
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), file.constData(), title.constData(),
                       dest ? dest->num_options : 0, dest ? dest->options : nullptr);
    if (dest)
        cupsFreeDests(1, dest);
    return job > 0;
}

} // namespace zam
