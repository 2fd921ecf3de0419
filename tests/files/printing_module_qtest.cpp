#include "files/loaded_printer.h"
#include "files/print_program.h"
#include "pdf_text.h"
#include "recording_message_boxes.h"
#include "support/fake_editor.h"
#include "support/start_caption.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtTest>

namespace zam {

using testing_support::FakeEditor;
using testing_support::pagesOf;
using testing_support::RecordingMessageBoxes;
using Box = RecordingMessageBoxes::Box;

namespace {

const Text kProgram = "001 1 001 1 R\r\n001 - 000 - N\r\n000\r\n";

// Whether a shared library whose file name starts with name is mapped into
// this process.
bool isLoaded(const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/" + name);
}

} // namespace

// PrintP's printer as the window gets it: from the printing module, loaded
// at the first print.
class PrintingModuleTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(folder.isValid()); }

    void theModuleIsLoadedAtTheFirstPrintAndPrints()
    {
        QVERIFY(!isLoaded("libQt6PrintSupport.so"));
        QVERIFY(!isLoaded("libcups.so"));
        Machine m;
        FakeEditor editor(&m);
        editor.setText(kProgram);
        const QString pdf = folder.filePath(QStringLiteral("listing.pdf"));
        std::unique_ptr<Printer> printer = newPrinterFrom(QStringLiteral(ZAM_PRINTING_MODULE), pdf);
        RecordingMessageBoxes boxes;
        printProgram(m, editor, *printer, boxes, testing_support::kStartCaption);

        QVERIFY(boxes.shown.empty());
        QVERIFY(isLoaded("libQt6PrintSupport.so"));
        QCOMPARE(pagesOf(pdf), (QList<QStringList>{{"001 1 001 1 R", "001 - 000 - N", "000"}}));
    }

    void aMissingModuleSaysWhichAndPrintsNothing()
    {
        Machine m;
        FakeEditor editor(&m);
        editor.setText(kProgram);
        const QString missing = folder.filePath(QStringLiteral("zam-printing.so"));
        std::unique_ptr<Printer> printer = newPrinterFrom(missing);
        RecordingMessageBoxes boxes;
        printProgram(m, editor, *printer, boxes, testing_support::kStartCaption);

        QCOMPARE(boxes.shown, std::vector<Box>{Box::PrintingUnavailable});
        // The module's path, and what the system said of it.
        QLibrary tried(missing);
        QVERIFY(!tried.load());
        QCOMPARE(boxes.unavailableReasons.at(0),
                 QStringLiteral("il modulo di stampa %1 non si carica (%2).")
                     .arg(missing, tried.errorString()));
        QVERIFY(m.PrintLine.empty());
    }

    void aFileThatIsNoModuleSaysSo()
    {
        const QString notAModule = folder.filePath(QStringLiteral("zam-printing.so"));
        QFile file(notAModule);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("not a shared library\n") > 0);
        file.close();
        std::unique_ptr<Printer> printer = newPrinterFrom(notAModule);
        QCOMPARE(printer->beginJob(), Printer::Start::Unavailable);
        QVERIFY(printer->unavailableReason().contains(notAModule));
        // Nothing goes anywhere, asked all the same.
        QVERIFY(!printer->printLine("001 1 001 1 R"));
        QVERIFY(!printer->endDoc());
    }

    void theProgramFindsTheModuleBuiltBesideIt()
    {
        // The window program's folder in the build, as installed, holds the
        // module in the same place relative to the program.
        const QString expected =
            QDir(QStringLiteral(ZAM_PROGRAM_DIR))
                .filePath(QStringLiteral(ZAM_MODULES_FROM_BINARY "/zam-printing.so"));
        QCOMPARE(QFileInfo(expected).canonicalFilePath(),
                 QFileInfo(QStringLiteral(ZAM_PRINTING_MODULE)).canonicalFilePath());
    }

private:
    QTemporaryDir folder;
};

} // namespace zam

QTEST_MAIN(zam::PrintingModuleTest)
#include "printing_module_qtest.moc"
