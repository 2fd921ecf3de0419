// The window and zam-run on the same files: File > Load with "Load Prog"
// gives the table the core path gives, and a run through the window's
// buttons ends with the count, tape and cells zam-run prints.

#include "charset/qt_charset.h"
#include "machine/program_source.h"
#include "support/awkward_program_files.h"
#include "support/zam_window_test.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace zam;
using namespace zam::testing_support;

class WindowAgreementTest : public ZamWindowTest {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row, so every file starts with a new window and an empty
    // folder; replacing the pointer deletes the previous folder.
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        newWindow();
    }

    // Qt Test pairs this slot with the test of the same name by its _data ending and runs the test
    // once for each row. Here files holding NUL bytes are included.
    void fileLoadsToTheSameTable_data() { files(true); }
    void fileLoadsToTheSameTable()
    {
        QFETCH(QByteArray, bytes);
        load(bytes);
        z->click("Command1");
        // The view is built with its size, so a NUL in the file does not cut the text short.
        auto core = machineWithProgram(std::string_view(bytes.constData(), bytes.size()));
        int differing = 0;
        // Goes over the whole table rather than the file's own lines, so an entry that only one
        // side filled counts as a difference too.
        for (int s = 0; s < TransitionTable::kStates; ++s)
            for (int c = 0; c < TransitionTable::kSymbols; ++c)
                differing += z->machine().Transitions.entry(s, c) != core->Transitions.entry(s, c);
        QCOMPARE(differing, 0);
        QCOMPARE(z->machine().LineCount, core->LineCount);
    }

    void runEndsAsZamRunSays_data() { files(false); }
    void runEndsAsZamRunSays()
    {
        QFETCH(QByteArray, bytes);
        const QString path = load(bytes);
        z->click("Command1");
        // The program is loaded once and the four inputs run one after another on the same window,
        // so each round also depends on the clicks clearing what the last one left.
        for (const char *input : {"", "11+1", "1011", "111*11"}) {
            const QString what = QStringLiteral("tape input \"%1\"").arg(input);
            z->machine().TapeInput = input;
            z->click("Command5");
            z->click("Command2");
            const QStringList counts = z->counter().split(' ');
            const QJsonObject run = zamRun(path, input);
            // An empty object means that zam-run failed; stopping here keeps that apart from a
            // real disagreement.
            QVERIFY2(!run.isEmpty(), qPrintable(what));
            QCOMPARE(counts.last(), QString::number(run["transitions"].toInteger()));
            QCOMPARE(toQString(z->machine().CurState), run["state"].toString());
            // A window run that stops in any state but 000 must be reported by zam-run as having
            // reached its limit.
            QCOMPARE(run["end"].toString(),
                     QString(z->machine().CurState == "000" ? "final" : "limit"));
            QCOMPARE(z->cellsShown().replace('_', ' '), run["view"].toString());
            QCOMPARE(writtenPart(z->machine().Tape.str()), run["tape"].toString());
        }
    }

private:
    void files(bool withNul)
    {
        QTest::addColumn<QByteArray>("bytes");
        auto add = [&](const ProgramFile &f) {
            if (withNul || f.bytes.find('\0') == std::string::npos)
                QTest::newRow(f.name.c_str()) << QByteArray(f.bytes.data(), f.bytes.size());
        };
        for (const ProgramFile &f : shippedExamples(ZAM_EXAMPLES_DIR))
            add(f);
        for (const ProgramFile &f : awkwardProgramFiles())
            add(f);
    }

    QString load(const QByteArray &file)
    {
        const QString path = folder->filePath(QStringLiteral("input.zam"));
        writeFile(path, file);
        z->loadThroughFileMenu(path);
        return path;
    }

    static QJsonObject zamRun(const QString &path, const char *input)
    {
        QProcess p;
        p.start(ZAMRUN_PATH, {"run", path, "--tape", input, "--format", "json"});
        // A timeout after 30 seconds and a nonzero exit code both give an empty object, and so
        // does output that is not JSON.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return {};
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

    // Positions 1..10001 from the first to the last that is not "-".
    static QString writtenPart(const Text &tape)
    {
        // Index 0 of the text is position 1 of the tape. A tape "--1-1--" has first 2 and last 4,
        // so 3 characters are kept, "1-1", with the inner blank.
        const std::string_view cells = std::string_view(tape).substr(0, 10001);
        const std::size_t first = cells.find_first_not_of('-');
        if (first == std::string_view::npos)
            return {};
        const std::size_t last = cells.find_last_not_of('-');
        return toQString(Text(cells.substr(first, last - first + 1)));
    }

    std::unique_ptr<QTemporaryDir> folder;
};

QTEST_MAIN(WindowAgreementTest)
#include "window_agreement_test.moc"
