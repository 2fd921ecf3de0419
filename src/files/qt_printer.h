#pragma once

#include "files/printer.h"

#include <QFont>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;

namespace zam {

// The text of a line as it goes on paper: its characters in the window's
// character set, control characters (the NUL of a short editor line among
// them) as blanks.
QString printableText(const Text &line);

// Printing through Qt: the default printer with its own page size and
// margins, or a PDF file. Lines go one below the other in a fixed-pitch
// font, so that the program's columns stay aligned, with a new page whenever
// the page is full. The page is opened with the first line.
class QtPrinter : public Printer {
public:
    // The default printer of the system.
    QtPrinter();
    // A PDF file in place of a printer.
    explicit QtPrinter(const QString &pdfPath);
    ~QtPrinter() override;

    Start beginJob() override;
    bool printLine(const Text &line) override;
    bool endDoc() override;
    void abortJob() override;

private:
    bool startPainting();
    bool failed() const;

    QString pdfPath_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    int top_ = 0; // of the next line, in device pixels
};

} // namespace zam
