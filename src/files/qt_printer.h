#pragma once

#include "files/printer.h"

#include <QFont>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;
class QPrinterInfo;
class QTemporaryDir;

namespace zam {

// The text of a line as it goes on paper: its characters in the window's
// character set, control characters (the NUL of a short editor line among
// them) as blanks.
QString printableText(const Text &line);

// The printer PrintP uses: the desktop's default printer, else the first one
// available (a machine may have queues and no default); a null printer when
// there is none at all.
QPrinterInfo chosenPrinter();

// Printing through Qt: a print queue with its own page size and margins, or
// a PDF file. Lines go one below the other in a fixed-pitch font, so that the
// program's columns stay aligned, with a new page whenever the page is full.
// The page is opened with the first line. For a queue the listing is laid
// out as a PDF file and handed to the queue at EndDoc, where the print
// service's answer decides whether the job went through.
class QtPrinter : public Printer {
public:
    // The printer of chosenPrinter(), taken when a job begins.
    QtPrinter();
    // A PDF file in place of a printer.
    explicit QtPrinter(const QString &pdfPath);
    ~QtPrinter() override;

    void setJobName(const QString &name) override { jobName_ = name; }
    Start beginJob() override;
    bool printLine(const Text &line) override;
    bool endDoc() override;
    void abortJob() override;

private:
    Start beginQueueJob();
    bool startPainting();
    bool failed() const;

    QString pdfPath_; // the output file; empty when printing to a queue
    QString jobName_;
    QString queue_;                        // the queue of the job in progress
    std::unique_ptr<QTemporaryDir> spool_; // holds a queue job's PDF
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    int top_ = 0; // of the next line, in device pixels
};

} // namespace zam
