// Outsized and odd input in the window: files far past the editor's limit,
// binary files, thousands of empty lines, a long program run as far as the
// editor keeps it, runs stopped or ended at the slow speed, the tape buttons
// before any tape is built and empty fields. Each leaves the window working,
// with the result its handlers define.

#include "support/zam_window_test.h"

#include "charset/qt_charset.h"
#include "machine/editor_line.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <optional>

using namespace zam;
using namespace zam::testing_support;

namespace {

// Writes a 1 and moves right on every blank and every 1: runs until stopped
// or until the step limit.
const QStringList kEndlessWriter = {"001 - 001 1 R", "001 1 001 1 R"};
// Well into a run, far from its end.
constexpr int kMidRun = 41;
// Well into a run at the slow speed, at which a step lasts half a second.
constexpr int kSlowMidRun = 7;

QByteArray repeatedTo(const QByteArray &piece, int size)
{
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += piece;
    bytes.truncate(size);
    return bytes;
}

// One program line, every code but CR, LF and NUL, then pseudo-random bytes
// in lines of 60, a NUL at position 3000 and more random bytes with NULs.
QByteArray binaryFile()
{
    QByteArray bytes("001 1 002 0 R\r\n");
    for (int code = 1; code <= 255; ++code)
        if (code != '\r' && code != '\n')
            bytes += char(code);
    bytes += "\r\n";
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<unsigned char>(seed >> 16);
    };
    while (bytes.size() < 3000) {
        const unsigned char c = next();
        bytes += (c == 0 || c == '\r' || c == '\n') ? 'x' : char(c);
        if (bytes.size() % 60 == 0)
            bytes += "\r\n";
    }
    bytes.truncate(3000);
    bytes += '\0';
    for (int i = 0; i < 2000; ++i)
        bytes += char(next() % 4 == 0 ? 0 : next());
    return bytes;
}

// 10001 lines: the tape input 11+1, then the unary adder's five lines over
// and over. The editor keeps its first 2134 lines: the CR LF after the last
// of them would be cut in half, so it is left out.
QByteArray programOf10001Lines()
{
    QByteArray bytes("11+1");
    for (int i = 0; i < 10000; ++i)
        bytes += "\r\n" + kUnaryAdder[i % kUnaryAdder.size()].toLatin1();
    return bytes + "\r\n";
}

long onesOn(const Text &tape)
{
    return std::count(tape.begin(), tape.end(), '1');
}

void queueClick(QPushButton *button)
{
    QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

} // namespace

class ZamRobustnessTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        QVERIFY(openWindow());
    }
    void cleanup()
    {
        closeWindow();
        folder.reset();
    }

    // File > Load of files the editor cannot hold whole; then Load Prog and
    // New over what it kept.
    void aLoadedFileKeepsWhatTheEditorHolds_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("entry");

        // The line cut at the limit loads as the rest of it: blanks over the
        // action the whole lines stored.
        const QByteArray lines = repeatedTo("001 1 001 1 R\r\n", 40000);
        QTest::newRow("40000 characters") << lines << lines.left(32000) << 2134 << 1 << "1"
                                          << "       ";
        const QByteArray binary = binaryFile();
        QTest::newRow("binary, up to its first NUL")
            << binary << binary.left(3000) << int(binary.left(3000).count("\r\n")) + 1 << 1 << "1"
            << "002 0 R";
        // An empty line reads as P, NUL and blanks: state 0, symbol blank.
        QTest::newRow("16001 empty lines")
            << repeatedTo("\r\n", 32002) << repeatedTo("\r\n", 32000) << 16001 << 0 << " "
            << "       ";
        QTest::newRow("16000 lone line feeds")
            << QByteArray(16000, '\n') << repeatedTo("\r\n", 32000) << 16001 << 0 << " "
            << "       ";
        const QByteArray program = programOf10001Lines();
        QTest::newRow("10001-line program") << program << program.left(31999) << 2134 << 2 << "-"
                                            << "003 - L";
    }

    void aLoadedFileKeepsWhatTheEditorHolds()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, kept);
        QFETCH(int, lineCount);
        QFETCH(int, state);
        QFETCH(QString, symbol);
        QFETCH(QString, entry);
        const QString path = load(file);

        QCOMPARE(z->editor()->text(), kept.toStdString());
        QCOMPARE(z->window->windowTitle(), "File del programma: " + path);
        QCOMPARE(z->machine().LineCount, lineCount);
        const int lastCached = std::min(lineCount, Machine::kProgLines) - 1;
        QCOMPARE(z->machine().ProgLines[lastCached], z->editor()->fGetLine(lastCached));

        z->click("Command1");
        QCOMPARE(z->machine().Transitions.entry(state, codeOf(toBytes(symbol).front())),
                 std::string_view(toBytes(entry)));

        // New clears the rows up to the line count, at most the table's last.
        const int lastRow = std::min(lineCount, 10000);
        z->machine().Transitions.set(lastRow, 0, "001 1 R");
        z->item("New")->trigger();
        QCOMPARE(z->editor()->text(), Text());
        QCOMPARE(z->machine().LineCount, 1);
        QCOMPARE(z->machine().ProgLines[0], emptyEditorLine());
        QCOMPARE(z->machine().Transitions.entry(lastRow, 0), std::string_view());
    }

    // The tape input on the first line of a full editor is captured with
    // Enter, which the editor cannot insert; the program runs from what the
    // editor kept.
    void aProgramPastTheLimitRunsAsFarAsTheEditorKeepsIt()
    {
        load(programOf10001Lines());
        const Text kept = z->editor()->text();
        z->click("Command1");
        z->editor()->fSetSel(4);
        QTest::keyClick(z->editor(), Qt::Key_Return);
        QCOMPARE(z->machine().TapeInput, Text("11+1"));
        QCOMPARE(z->editor()->text(), kept);
        z->click("Command5");
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 6"));
        QCOMPARE(z->cellsShown(16, 21), QStringLiteral("-111--"));
    }

    // At the slow speed, a run that would go on to the step limit is ended by
    // Start/Stop or End, run from the application's event loop as in the
    // program: the tape stays as the press found it, the count is the
    // transitions made, and End ends the event loop once the run has stopped.
    void aSlowRunEndsWhereTheUserEndsIt_data()
    {
        QTest::addColumn<bool>("end");
        QTest::newRow("Start/Stop") << false;
        QTest::newRow("End") << true;
    }

    void aSlowRunEndsWhereTheUserEndsIt()
    {
        QFETCH(bool, end);
        ZamFixture real(false);
        QVERIFY(real.show());
        real.item("Lento")->trigger();
        real.loadProgramAndTape(kEndlessWriter, "");
        QPushButton *startStop = real.button("Command2");
        QAction *endItem = real.item("End");
        std::optional<Text> atPress;
        std::int16_t stepsAtPress = -1;
        auto record = [&] {
            if (atPress)
                return;
            atPress = tapeOf(real.machine());
            stepsAtPress = real.machine().StepCount;
        };
        // Connected after the window's own handlers: they run right after
        // them, inside the run.
        if (end) {
            connect(endItem, &QAction::triggered, real.window.get(), record);
            real.atEventPoint(kSlowMidRun, [endItem] { endItem->trigger(); });
        } else {
            connect(startStop, &QPushButton::clicked, real.window.get(), record);
            real.atEventPoint(kSlowMidRun, [startStop] { queueClick(startStop); });
        }
        QTimer::singleShot(0, startStop, [startStop] {
            startStop->click();
            QCoreApplication::exit(0);
        });
        // Fails the test instead of hanging it when the run does not stop.
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        safety.start(20000);

        QCOMPARE(QApplication::exec(), 0);

        QVERIFY(atPress.has_value());
        QVERIFY(stepsAtPress > 0);
        QCOMPARE(tapeOf(real.machine()), *atPress);
        QCOMPARE(real.machine().StepCount, stepsAtPress);
        QCOMPARE(onesOn(*atPress), long(stepsAtPress));
        // End draws nothing more: the caption gains no count.
        QCOMPARE(real.counter(), end ? QStringLiteral("N° Transizioni:")
                                     : QStringLiteral("N° Transizioni: %1").arg(stepsAtPress));
        QCOMPARE(real.window->isVisible(), !end);
        QVERIFY(!real.machine().Running);
    }

    // "<", ">", "Clear Type" and two presses of Start/Stop before any tape is
    // built (or after "Load Type" with an empty Blank field): "Clear Type"
    // turned the flags on, so the first press stops at once; the second runs
    // on the empty tape, which reads nothing and stays empty, until the step
    // limit or, with an empty Qend field, the first empty next state.
    void theTapeButtonsBeforeAnyTape_data()
    {
        QTest::addColumn<bool>("loadWithEmptyBlank");
        QTest::addColumn<QString>("qend");
        QTest::addColumn<QString>("counter");
        QTest::newRow("never loaded") << false << "000"
                                      << "N°Transizioni: 0 32767";
        QTest::newRow("never loaded, empty Qend") << false << ""
                                                  << "N°Transizioni: 0 1";
        QTest::newRow("empty Blank") << true << "000"
                                     << "N°Transizioni: 0 32767";
        QTest::newRow("empty Blank, empty Qend") << true << ""
                                                 << "N°Transizioni: 0 1";
    }

    void theTapeButtonsBeforeAnyTape()
    {
        QFETCH(bool, loadWithEmptyBlank);
        QFETCH(QString, qend);
        QFETCH(QString, counter);
        z->typeLines({"11+1"});
        if (loadWithEmptyBlank) {
            z->field("Text4")->clear();
            z->click("Command5");
        }
        z->field("Text3")->setText(qend);
        for (const char *name : {"Command3", "Command6", "Command4", "Command2", "Command2"})
            z->click(name);
        QVERIFY(z->machine().Tape.empty());
        QCOMPARE(z->cellsShown(), QString(TapeView::kCells, u'_'));
        QCOMPARE(z->counter(), counter);
        QCOMPARE(z->button("Command2")->text(), QStringLiteral("Stop"));
        QVERIFY(!z->machine().Running);
    }

    // With an empty Qend field the adder goes on past 000 for one empty step:
    // the empty next state equals the empty final state.
    void anEmptyQendEndsTheRunAtTheFirstEmptyState()
    {
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        z->field("Text3")->clear();
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 7"));
        QCOMPARE(z->machine().CurState, Text());
        QCOMPARE(z->cellsShown(16, 21), QStringLiteral("-111--"));
    }

private:
    // Writes file into the test's folder and loads it through File > Load.
    QString load(const QByteArray &file)
    {
        const QString path = folder->filePath(QStringLiteral("input.zam"));
        writeFile(path, file);
        z->loadThroughFileMenu(path);
        return path;
    }

    std::unique_ptr<QTemporaryDir> folder;
};

QTEST_MAIN(ZamRobustnessTest)
#include "zam_robustness_test.moc"
