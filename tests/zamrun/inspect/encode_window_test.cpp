// zam-run encode against the window: for the same file, what it prints is
// what File > Load and Tool > ConvertiP or Convertib leave in the editor, and
// what it writes with -o is what File > Save then writes.

#include "support/zam_window_test.h"

#include "charset/qt_charset.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace zam;
using namespace zam::testing_support;

namespace {

// The programs of the encoder tables, as files.
const char *const kTablePrograms[] = {
    "001 0 001 1 R\r\n001 1 001 0 R\r\n001 - 000 - H\r\n",
    "001 0 002 1 R\r\n002 1 000 1 L\r\n",
    "001 0 002 1 R\r\n002 1 000 1 L",
    "001 1 000 0 R",
    "002 1 000 1 L",
    "1 0 2 1 R",
    "001 0 -12 1 R",
    "001 0 002 R R",
    "001 0 002 1 R  go right",
    "001 P 002 P R",
    "",
    "   ",
    "001 0 002 1 R\r\n\r\n002 1 000 1 L\r\n",
    "X\r\n001 0 002 1 R",
    "001 0 002 1 R\r\n1\r\n002 1 000 1 L",
    "1E5 0 002 1 R",
    "001 0 1E5 1 R",
    "3E4 0 000 1 L",
    "001 - 000 - H",
    "001 0 002 1 -",
    "001 0 002 1",
    "001 \xe8 002 \xe0 R\r\n",        // outside ASCII: UTF-8 on standard output
    "001 1 002 1 R\n002 1 000 1 L\r", // lone line breaks
};

} // namespace

// Each data row pairs a file with an encoding and the menu item that should match it. The test
// drives the window first and the built program second, then compares twice: editor text with
// standard output, and saved file with -o file.
class EncodeWindowTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test runs init() and cleanup() around each data row, so the two output files of a row
        // start in an empty folder and cannot be leftovers of the row before.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }
    void cleanup() { folder.reset(); }

    void encodeGivesWhatTheMenuItemsLeave_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("item");
        QStringList files;
        const QDir examples(QStringLiteral(ZAM_EXAMPLES));
        for (const QString &name : examples.entryList({QStringLiteral("*.zam")}, QDir::Files))
            files << examples.filePath(name);
        int n = 0;
        for (const char *program : kTablePrograms) {
            // These files go in tablesFolder, not folder, because they are written while the rows
            // are being made and must outlive the cleanup() of each row.
            const QString path =
                QStringLiteral("%1/tabella_%2.zam").arg(tablesFolder.path()).arg(n++);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write %s", qPrintable(path));
            // Written in binary mode up to the terminating NUL, so the line breaks and the bytes
            // outside ASCII reach the disk unchanged. The QFile destructor closes the file before
            // the next one is made.
            file.write(program);
            files << path;
        }
        for (const QString &path : files) {
            const QString name = QFileInfo(path).fileName();
            QTest::newRow(qPrintable(name + " unary")) << path << "unary"
                                                       << "convertiP";
            QTest::newRow(qPrintable(name + " binary")) << path << "binary"
                                                        << "convertib";
        }
    }

    void encodeGivesWhatTheMenuItemsLeave()
    {
        QFETCH(QString, file);
        QFETCH(QString, encoding);
        QFETCH(QString, item);

        ZamFixture z;
        QVERIFY(z.show());
        // The chooser captures this by reference: Load gets the row's file, and the reassignment
        // before Save sends the same dialog answer to finestra.zam. Without that change Save would
        // be given the source file.
        QString chosen = file;
        z.window->fileDialog().setChooser([&](QWidget *, const FileDialogRequest &request) {
            return std::optional<FileDialogChoice>({chosen, request.selectedFilter});
        });
        z.item("Load")->trigger();
        z.item(item.toLatin1().constData())->trigger();
        const Text editorText = z.editor()->text();
        chosen = folder->filePath(QStringLiteral("finestra.zam"));
        z.item("Save")->trigger();

        const QString written = folder->filePath(QStringLiteral("zam-run.zam"));
        QProcess encode;
        encode.start(QStringLiteral(ZAM_RUN), {QStringLiteral("encode"), encoding, file});
        QVERIFY(encode.waitForFinished(30000));
        QCOMPARE(encode.exitCode(), 0);
        // The editor holds CR LF breaks while the program prints LF and ends its output with one
        // more, hence the replacement and the added line break.
        QCOMPARE(QString::fromUtf8(encode.readAllStandardOutput()),
                 toQString(editorText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                     QStringLiteral("\n"));
        // execute() returns a negative number when the program cannot start or crashes, so 0 also
        // rules those out.
        QCOMPARE(QProcess::execute(QStringLiteral(ZAM_RUN), {QStringLiteral("encode"), encoding,
                                                             file, QStringLiteral("-o"), written}),
                 0);
        QCOMPARE(readFile(written), readFile(chosen));
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
    QTemporaryDir tablesFolder;
};

QTEST_MAIN(EncodeWindowTest)
#include "encode_window_test.moc"
