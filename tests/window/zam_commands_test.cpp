// The menu commands that the window hands to the file procedures, the
// printer and the encoders, driven through the window itself.

#include "support/modal_answerer.h"
#include "support/recording_printer.h"
#include "support/start_caption.h"
#include "support/zam_window_test.h"

#include "charset/qt_charset.h"
#include "machine/editor_line.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

using namespace zam;
using namespace zam::testing_support;

namespace {

// Hands every request on to a printer the test keeps.
class ForwardingPrinter : public Printer {
public:
    // Keeps only the reference, so the window can own and destroy this wrapper while the test's
    // own printer stays alive to be read afterwards.
    explicit ForwardingPrinter(Printer &to) : to_(to) {}
    Start beginJob() override { return to_.beginJob(); }
    bool printLine(const Text &line) override { return to_.printLine(line); }
    bool endDoc() override { return to_.endDoc(); }
    void abortJob() override { to_.abortJob(); }

private:
    // Not owned: the printer referred to must outlive every wrapper made for it.
    Printer &to_;
};

// CR LF goes between the lines only; a caller that needs one after the last line adds it.
QString crlf(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

class ZamCommandsTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The current folder is changed before the window
    // opens, so relative names such as help.zam resolve inside a new, empty folder.
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder->path());
        QVERIFY(openWindow());
    }
    // The window goes first, then the process leaves the folder, and only then is the folder
    // deleted; some platforms refuse to remove a process's current folder.
    void cleanup()
    {
        closeWindow();
        QDir::setCurrent(previous);
        folder.reset();
    }

    void helpOpensHelpZamFromTheCurrentFolder()
    {
        // The byte E8 is "è" in Latin-1; the editor must give it back as that single byte.
        writeFile(folder->filePath("help.zam"), "Aiuto\r\nRiga \xe8\r\n");
        z->item("Help")->trigger();
        QCOMPARE(z->editor()->text(), Text("Aiuto\r\nRiga \xe8\r\n"));
        QCOMPARE(z->window->windowTitle(), QStringLiteral("File del programma: help.zam"));
        // Two line ends make three lines, the last one empty.
        QCOMPARE(z->machine().LineCount, 3);
        QVERIFY(z->editor()->hasFocus());
    }

    // The new folder holds no help.zam, so the load has to fail, and the typed program and the
    // caption must survive it.
    void missingHelpShowsTheLoadFailure()
    {
        z->typeLines({"001 1 001 1 R"});
        QString title, text;
        // Set up before the trigger, because a modal box holds the trigger call until it is
        // closed. The texts are copied out here and compared once the box is gone.
        answerNextModal<QMessageBox>([&](QMessageBox *box) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
        z->item("Help")->trigger();
        QCOMPARE(title, QStringLiteral("Editor di testo"));
        QVERIFY(text.startsWith(QStringLiteral("Si è verificato un errore")));
        QCOMPARE(z->editor()->text(), Text("001 1 001 1 R\r\n"));
        QCOMPARE(z->window->windowTitle(), kStartCaption);
    }

    void loadReadsTheChosenFileAndLeavesTheTable()
    {
        // Fills the transition table first, so that the last two checks can tell a load into the
        // editor from a load into the table.
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        const QString path = folder->filePath("altro.zam");
        writeFile(path, "005 a 006 b R\r\n");
        z->window->fileDialog().setChooser([&](QWidget *, const FileDialogRequest &request) {
            // QCOMPARE returns without a value when it fails, which a lambda returning an optional
            // can't do, so it sits in a void lambda of its own.
            [&] { QCOMPARE(request.mode, FileDialogRequest::Mode::Open); }();
            return std::optional<FileDialogChoice>({path, request.selectedFilter});
        });
        z->item("Load")->trigger();
        QCOMPARE(z->editor()->text(), Text("005 a 006 b R\r\n"));
        QCOMPARE(z->window->windowTitle(), "File del programma: " + path);
        QCOMPARE(z->machine().Transitions.entry(1, '1'), std::string_view("001 1 R"));
        QCOMPARE(z->machine().Transitions.entry(5, 'a'), std::string_view());
    }

    void saveWritesTheTextAndAsksBeforeReplacing()
    {
        const QString path = folder->filePath("somma.zam");
        z->chooseInFileDialogs(path);
        z->typeLines(kUnaryAdder);
        z->item("Save")->trigger();
        // Typing leaves one CR LF after the last line and saving adds another, hence the two at
        // the end.
        const QByteArray saved = (crlf(kUnaryAdder) + "\r\n\r\n").toLatin1();
        QCOMPARE(readFile(path), saved);

        // Makes the editor differ from the saved file; otherwise an unwanted overwrite would go
        // unnoticed.
        QTest::keyClicks(z->editor(), "x");
        answerNextModal<QMessageBox>([](QMessageBox *box) {
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            box->button(QMessageBox::No)->click();
        });
        z->item("Save")->trigger();
        QCOMPARE(readFile(path), saved);
        QCOMPARE(z->window->windowTitle(), kStartCaption);
    }

    void cancelledDialogsDoNothing()
    {
        // An empty optional is how the chooser reports a cancelled dialog.
        z->window->fileDialog().setChooser(
            [](QWidget *, const FileDialogRequest &) { return std::optional<FileDialogChoice>(); });
        z->typeLines({"abc"});
        z->item("Load")->trigger();
        z->item("Save")->trigger();
        QCOMPARE(z->editor()->text(), Text("abc\r\n"));
        QVERIFY(QDir(folder->path()).entryList(QDir::Files).isEmpty());
    }

    void printPrintsAllButTheLastLine()
    {
        RecordingPrinter printer;
        // The factory hands over a new forwarder on each call, while all calls land in the one
        // recording printer.
        z->window->setPrinterFactory([&] { return std::make_unique<ForwardingPrinter>(printer); });
        z->typeLines({"001 1 001 1 R", "001 - 000 - N"});
        z->item("PrintP")->trigger();
        QCOMPARE(printer.jobs, 1);
        QCOMPARE(printer.ends, 1);
        // The editor holds three lines, the third being the empty one after the final CR LF, which
        // is not printed.
        QCOMPARE(printer.lines.size(), std::size_t(2));
        // The line is padded with blanks to 80 columns: 13 characters and 67 blanks.
        QCOMPARE(printer.lines[1], "001 - 000 - N" + Text(67, ' '));
        QCOMPARE(z->machine().PrintLine, printer.lines[1]);
        QVERIFY(z->editor()->hasFocus());
    }

    void encodingsRewriteTheEditor_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<int>("lineCount");
        // After the "B", line one gives S0S11: one S for state 1, the symbol read, one S for the
        // next state, the symbol written, then 1 for R. Line three gives SNNN: state 000 adds no
        // S, and both "-" and H become N.
        QTest::newRow("unary, three lines") << "convertiP"
                                            << "001 0 001 1 R\r\n001 1 001 0 R\r\n001 - 000 - H\r\n"
                                            << "BS0S11S1S01SNNNIT" << 1;
        // State 2 is written as SS and L as 0, so the second line becomes SS110. Without a final
        // line end the closing "IT" is absent.
        QTest::newRow("unary, no final line end") << "convertiP"
                                                  << "001 0 002 1 R\r\n002 1 000 1 L"
                                                  << "BS0SS11SS110" << 1;
        // The transition after the empty line is missing from the encoding, which still closes
        // with "IT".
        QTest::newRow("unary, empty line cuts at its NUL")
            << "convertiP"
            << "001 0 002 1 R\r\n\r\n002 1 000 1 L\r\n"
            << "BS0SS11IT" << 1;
        QTest::newRow("unary, empty editor") << "convertiP"
                                             << ""
                                             << "BIT" << 1;
        QTest::newRow("binary, two lines") << "convertib"
                                           << "001 0 002 1 R\r\n002 1 000 1 L\r\n"
                                           << "10010110001100000111" << 1;
        QTest::newRow("binary, minus signs") << "convertib"
                                             << "001 0 -12 1 R"
                                             << "-100-100101011000111" << 1;
        QTest::newRow("binary, P as a symbol") << "convertib"
                                               << "001 P 002 P R"
                                               << "10010111R111" << 1;
        // The closing "111" of the other binary rows is all that remains.
        QTest::newRow("binary, empty editor") << "convertib"
                                              << ""
                                              << "111" << 1;
    }

    void encodingsRewriteTheEditor()
    {
        QFETCH(QString, item);
        QFETCH(QString, program);
        QFETCH(QString, encoding);
        QFETCH(int, lineCount);
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        // A string_view copies no characters, so the comparison after the command reads them as
        // they are then.
        const std::string_view adderEntry = z->machine().Transitions.entry(1, '1');
        // Set directly rather than typed, since typed lines end in CR LF and some rows need a text
        // without one, or no text.
        z->editor()->setText(toBytes(program));
        z->item(item.toLatin1().constData())->trigger();
        QCOMPARE(toQString(z->editor()->text()), encoding);
        QCOMPARE(z->machine().LineCount, lineCount);
        QCOMPARE(z->machine().ProgLines[0], editorLine(toBytes(encoding)));
        QCOMPARE(adderEntry, std::string_view("001 1 R")); // the table is not touched
        QVERIFY(z->editor()->hasFocus());
    }

    void encodingsKeepWhatTheEditorHolds()
    {
        // 999 on every line: runs of 999 "S" fill the editor at once.
        QStringList lines;
        // Each line would encode to 2001 characters (999 S, a symbol, 999 S, a symbol, the move),
        // about 200,000 in all; the text must stop exactly at the capacity with its beginning
        // intact.
        for (int i = 0; i < 100; ++i)
            lines << QStringLiteral("999 1 999 1 R");
        z->editor()->setText(toBytes(lines.join("\r\n")));
        z->item("convertiP")->trigger();
        const Text kept = z->editor()->text();
        QCOMPARE(kept.size(), kEditorCapacity);
        QCOMPARE(kept.substr(0, 4), Text("BSSS"));
    }

    // Each command that replaces the program in the editor is one step of
    // the editor's undo history: Ctrl+Z brings the program back, with its
    // cached lines; a second Ctrl+Z takes back the typing before it, and
    // redo puts the command's text back.
    void replacingTheProgramIsOneUndoStep_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Help") << "Help";
        QTest::newRow("Load") << "Load";
        QTest::newRow("New") << "New";
        QTest::newRow("ConvertiP") << "convertiP";
        QTest::newRow("Convertib") << "convertib";
    }

    void replacingTheProgramIsOneUndoStep()
    {
        QFETCH(QString, item);
        writeFile(folder->filePath("help.zam"), "Aiuto\r\n");
        // The same file serves the Load row; the Help row finds it by name in the current folder.
        z->chooseInFileDialogs(folder->filePath("help.zam"));
        z->typeLines({"001 0 002 1 R"});
        // Typed without a line end, so the program has exactly two lines, the count expected after
        // the undo.
        QTest::keyClicks(z->editor(), "002 1 000 1 L");
        const Text program = z->editor()->text();
        z->item(item.toLatin1().constData())->trigger();
        const Text replaced = z->editor()->text();
        const int replacedLines = z->machine().LineCount;
        // Guards the test: if the command changed nothing, the undo checks would prove nothing.
        QVERIFY(replaced != program);
        QCoreApplication::processEvents();

        QTest::keySequence(z->editor(), QKeySequence::Undo);
        QCOMPARE(z->editor()->text(), program);
        QCOMPARE(z->machine().LineCount, 2);
        QCOMPARE(z->machine().ProgLines[1], editorLine("002 1 000 1 L"));
        // Only a shorter text is required, as how many keystrokes one undo step takes back is left
        // open.
        QTest::keySequence(z->editor(), QKeySequence::Undo);
        QVERIFY(z->editor()->text().size() < program.size());
        // The first redo returns the typing, the second the command's text.
        QTest::keySequence(z->editor(), QKeySequence::Redo);
        QTest::keySequence(z->editor(), QKeySequence::Redo);
        QCOMPARE(z->editor()->text(), replaced);
        QCOMPARE(z->machine().LineCount, replacedLines);
    }

private:
    // Held by pointer so that every test gets its own folder and cleanup chooses when it is
    // deleted.
    std::unique_ptr<QTemporaryDir> folder;
    QString previous;
};

QTEST_MAIN(ZamCommandsTest)
#include "zam_commands_test.moc"
