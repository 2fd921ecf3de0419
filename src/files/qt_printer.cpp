/*
 * Lays text lines out on pages and writes them as a PDF, which is either the result itself or a
 * temporary file handed to a print queue. beginJob prepares the printer, the first printLine
 * starts the painter, and endDoc or abortJob releases both. An empty pdfPath_ selects the queue.
 * The painter has to go before the printer it paints on, and the temporary folder has to last
 * until the queue has been given the file.
 */
#include "files/qt_printer.h"

#include "charset/qt_charset.h"
#include "files/cups_queue.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace zam {
namespace {

constexpr int kPointSize = 10; // 80 columns fit the narrowest usual paper

QFont listingFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(kPointSize);
    return font;
}

// The listing keeps clear of the paper's edges even on a printer that
// declares no margins of its own: at least this much on every side.
constexpr qreal kMinimumMarginMm = 15.0;

QPageLayout withListingMargins(QPageLayout layout)
{
    // Margins are read and set in the layout's current unit, so this comes before the comparison:
    // 5 mm becomes 15, 20 mm stays.
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF given = layout.margins();
    layout.setMargins(QMarginsF(
        std::max(given.left(), kMinimumMarginMm), std::max(given.top(), kMinimumMarginMm),
        std::max(given.right(), kMinimumMarginMm), std::max(given.bottom(), kMinimumMarginMm)));
    return layout;
}

} // namespace

QString printableText(const Text &line)
{
    QString text = toQString(line);
    // One blank for each control character keeps the text's length, so the columns after it stay
    // in place.
    for (QChar &ch : text)
        if (ch.category() == QChar::Other_Control)
            ch = QLatin1Char(' ');
    return text;
}

QPrinterInfo chosenPrinter()
{
    const QPrinterInfo byDefault = QPrinterInfo::defaultPrinter();
    if (!byDefault.isNull())
        return byDefault;
    const QList<QPrinterInfo> available = QPrinterInfo::availablePrinters();
    return available.isEmpty() ? QPrinterInfo() : available.first();
}

QtPrinter::QtPrinter() = default;

QtPrinter::QtPrinter(const QString &pdfPath) : pdfPath_(pdfPath) {}

QtPrinter::~QtPrinter()
{
    abortJob();
}

Printer::Start QtPrinter::beginJob()
{
    // Drops a job still open; with a PDF path this also removes the file that job had begun.
    abortJob();
    if (pdfPath_.isEmpty())
        return beginQueueJob();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(pdfPath_);
    printer_->setPageLayout(withListingMargins(printer_->pageLayout()));
    printer_->setDocName(jobName_);
    top_ = 0;
    return printer_->isValid() ? Start::Ready : Start::Failed;
}

Printer::Start QtPrinter::beginQueueJob()
{
    const QPrinterInfo info = chosenPrinter();
    if (info.isNull())
        return Start::NoPrinter;
    spool_ = std::make_unique<QTemporaryDir>();
    if (!spool_->isValid())
        return Start::Failed;
    queue_ = info.printerName();
    // The queue's own page size and margins, at least the listing's own,
    // laid out into a file of ours.
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // Read before the switch to PDF output and set again after it, so that the queue's page size
    // and margins hold whatever the switch changes.
    const QPageLayout layout = withListingMargins(printer_->pageLayout());
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(spool_->filePath(QStringLiteral("listing.pdf")));
    printer_->setPageLayout(layout);
    printer_->setDocName(jobName_);
    top_ = 0;
    return printer_->isValid() ? Start::Ready : Start::Failed;
}

bool QtPrinter::printLine(const Text &line)
{
    if (!printer_ || !startPainting())
        return false;
    const QFontMetrics metrics = painter_->fontMetrics();
    // On a page 1000 pixels high with lines of 200, the line at 800 still fits and the one at 1000
    // opens a new page. At top_ 0 no page is opened, so a line taller than the page leaves no
    // empty page before it.
    if (top_ > 0 && top_ + metrics.height() > printer_->height()) {
        if (!printer_->newPage())
            return false;
        top_ = 0;
    }
    // drawText takes the baseline, hence the ascent added to the line's top.
    painter_->drawText(0, top_ + metrics.ascent(), printableText(line));
    top_ += metrics.lineSpacing();
    return !failed();
}

bool QtPrinter::endDoc()
{
    if (!printer_)
        return false;
    bool ok = true;
    const bool painted = painter_ != nullptr;
    // Ending the painter completes the PDF, so it comes before the submission. A job without lines
    // has no painter: nothing is submitted and the result is true.
    if (painter_)
        ok = painter_->end() && !failed();
    if (ok && painted && pdfPath_.isEmpty())
        ok = submitToQueue(queue_, printer_->outputFileName(), jobName_);
    painter_.reset();
    printer_.reset();
    spool_.reset();
    return ok;
}

void QtPrinter::abortJob()
{
    // Worked out before the resets below clear both pointers. After endDoc both are null, so the
    // destructor's call keeps a finished PDF.
    const bool started = printer_ && painter_;
    if (started)
        printer_->abort();
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    printer_.reset();
    spool_.reset();
    if (started && !pdfPath_.isEmpty())
        QFile::remove(pdfPath_); // what a dropped job had written of the file
}

bool QtPrinter::startPainting()
{
    // A painter whose begin failed stays here inactive, so the job's later lines fail too instead
    // of trying again.
    if (painter_)
        return painter_->isActive();
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get()))
        return false;
    painter_->setFont(listingFont());
    return true;
}

bool QtPrinter::failed() const
{
    return printer_->printerState() == QPrinter::Error;
}

} // namespace zam
