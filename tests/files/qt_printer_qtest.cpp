/*
 * Checks QtPrinter by printing to a PDF file in a temporary folder. The listing tests send editor
 * text through printProgram and read the pages back with pagesOf, which needs pdftotext and
 * returns no pages without it. Others look at whether the file exists, which works because it is
 * removed after each test. The conversion of bytes to printable text is checked directly.
 */
#include "files/print_program.h"
#include "files/qt_printer.h"
#include "pdf_text.h"
#include "recording_message_boxes.h"
#include "support/fake_editor.h"
#include "support/start_caption.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace zam {

using testing_support::FakeEditor;
using testing_support::pagesOf;
using testing_support::RecordingMessageBoxes;
using Box = RecordingMessageBoxes::Box;

namespace {} // namespace

class QtPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(folder.isValid()); }
    void cleanup() { QFile::remove(pdf()); }

    void printableTextShowsControlCharactersAsBlanks()
    {
        // The bytes are read as Windows-1252: E8 is è and 80 is €. NUL, tab and the unassigned 81
        // each become one blank, so the columns keep their places.
        QCOMPARE(printableText(Text("P") + '\0' + "  "), QStringLiteral("P   "));
        QCOMPARE(printableText("001 \xE8 002 \x80 R"), QStringLiteral("001 è 002 € R"));
        QCOMPARE(printableText("a\tb\x81"), QStringLiteral("a b "));
    }

    void listingReadsBackFromAPdfFile()
    {
        Machine m;
        FakeEditor editor(&m);
        // The empty third line reads back as "P": it prints as P, a NUL and blanks, the NUL shows
        // as a blank, and pagesOf trims the end.
        editor.setText("001 1 001 1 R\r\n001 - 000 - N\r\n\r\n001 \xE8 002 \x80 R\r\n000\r\n");
        QtPrinter printer(pdf());
        RecordingMessageBoxes boxes;
        printProgram(m, editor, printer, boxes, testing_support::kStartCaption);

        QVERIFY(boxes.shown.empty());
        const QList<QStringList> pages = pagesOf(pdf());
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0],
                 (QStringList{"001 1 001 1 R", "001 - 000 - N", "P", "001 è 002 € R", "000"}));
    }

    void fullPagesBreakOntoNewOnes()
    {
        Machine m;
        FakeEditor editor(&m);
        Text program;
        QStringList expected;
        for (int state = 1; state <= 200; ++state) {
            const QString line = QString("%1 1 %2 1 R")
                                     .arg(state, 3, 10, QChar('0'))
                                     .arg(state + 1, 3, 10, QChar('0'));
            program += line.toStdString() + "\r\n";
            expected << line;
        }
        editor.setText(program);
        QtPrinter printer(pdf());
        RecordingMessageBoxes boxes;
        printProgram(m, editor, printer, boxes, testing_support::kStartCaption);

        QVERIFY(boxes.shown.empty());
        const QList<QStringList> pages = pagesOf(pdf());
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        // The first page sets the line count that the others but the last must match. No line here
        // is blank, so the trimming in pagesOf cannot change the counts.
        const qsizetype full = pages[0].size();
        QVERIFY2(full > 40, qPrintable(QString::number(full)));
        QStringList printed;
        for (const QStringList &page : pages) {
            // The last page is told by its address, as the loop refers to the list's own elements.
            if (&page != &pages.last())
                QCOMPARE(page.size(), full);
            printed << page;
        }
        QVERIFY(pages.last().size() <= full);
        // Joined in order, the pages must give the 200 lines again, so none is lost or repeated at
        // a page break.
        QCOMPARE(printed, expected);
    }

    // The empty editor gives a job without lines, which ends with neither a warning nor a file.
    void emptyListingEndsWithoutAPage()
    {
        Machine m;
        FakeEditor editor(&m);
        QtPrinter printer(pdf());
        RecordingMessageBoxes boxes;
        printProgram(m, editor, printer, boxes, testing_support::kStartCaption);
        QVERIFY(boxes.shown.empty());
        QVERIFY(!QFile::exists(pdf()));
    }

    void printerThatCannotWriteWarns()
    {
        Machine m;
        FakeEditor editor(&m);
        editor.setText("001 1 001 1 R\r\n");
        // The folder "missing" is not created, so the file cannot be opened for writing.
        QtPrinter printer(folder.filePath("missing/listing.pdf"));
        RecordingMessageBoxes boxes;
        printProgram(m, editor, printer, boxes, testing_support::kStartCaption);
        QCOMPARE(boxes.shown, std::vector<Box>{Box::PrintFailed});
    }

    // One QtPrinter is used for both jobs, so abortJob must leave it ready to begin again as well
    // as leave no file behind.
    void aJobCanFollowADroppedOne()
    {
        QtPrinter printer(pdf());
        QCOMPARE(printer.beginJob(), Printer::Start::Ready);
        QVERIFY(printer.printLine("first job"));
        printer.abortJob();
        QVERIFY(!QFile::exists(pdf()));
        QCOMPARE(printer.beginJob(), Printer::Start::Ready);
        QVERIFY(printer.printLine("second job"));
        QVERIFY(printer.endDoc());
        QVERIFY(QFile::exists(pdf()));
    }

private:
    QString pdf() const { return folder.filePath("listing.pdf"); }
    QTemporaryDir folder;
};

} // namespace zam

QTEST_MAIN(zam::QtPrinterTest)
#include "qt_printer_qtest.moc"
