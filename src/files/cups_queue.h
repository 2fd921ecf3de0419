#pragma once

// The one thing Qt's printing does not tell: whether the print system took
// the job. Qt hands its PDF to CUPS and drops CUPS's answer, so a queue that
// refuses jobs looks like success; here the answer is asked for.

#include <QString>

namespace zam {

// Hands the PDF file at pdfPath to the print queue as one job called
// jobName. False when the print system does not take it: the queue refuses
// jobs, is gone, or the print server cannot be reached. The queue is named
// as QPrinterInfo names it ("queue" or "queue/instance").
bool submitToQueue(const QString &queue, const QString &pdfPath, const QString &jobName);

} // namespace zam
