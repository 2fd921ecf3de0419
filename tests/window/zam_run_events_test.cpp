// Handlers that run at a run's event points: Stop, "Clear Type", "Load Type"
// and End end the run where they find it, with the tape as they left it; a
// second press before the run's next check lets it go on.

#include "support/zam_window_test.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <optional>

using namespace zam;
using namespace zam::testing_support;

namespace {

// Writes a 1 and moves right on every blank and every 1: runs until stopped
// or until the step limit.
const QStringList kEndlessWriter = {"001 - 001 1 R", "001 1 001 1 R"};
// Well into a run, far from its end.
constexpr int kMidRun = 41;

long onesOn(const Text &tape)
{
    return std::count(tape.begin(), tape.end(), '1');
}

void queueClick(QPushButton *button)
{
    QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

// Runs after the window's own handler for the button, at the same event point.
template <class F> void afterHandler(QPushButton *button, F &&f)
{
    QObject::connect(button, &QPushButton::clicked, button, std::forward<F>(f));
}

} // namespace

class ZamRunEventsTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void stopEndsTheRunWithTheTransitionsMade()
    {
        z->loadProgramAndTape(kEndlessWriter, "");
        QPushButton *startStop = z->button("Command2");
        // The press that stops the run returns first, inside the run.
        std::optional<Text> atStop;
        afterHandler(startStop, [&] {
            if (!atStop)
                atStop = tapeOf(z->machine());
        });
        z->atEventPoint(kMidRun, [startStop] { queueClick(startStop); });

        z->click("Command2");

        QVERIFY(atStop.has_value());
        const long made = onesOn(*atStop);
        QVERIFY(made > 0);
        QCOMPARE(tapeOf(z->machine()), *atStop);
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: %1").arg(made));
        QCOMPARE(startStop->text(), QStringLiteral("Start"));
        QCOMPARE(z->cellsShown(20 - std::min(made, 20L), 20),
                 QString(std::min(made, 20L), u'1') + u'-');
    }

    void clearTypeEndsTheRunOnTheClearedTape()
    {
        z->loadProgramAndTape(kEndlessWriter, "");
        std::int16_t madeBeforeClear = -1;
        afterHandler(z->button("Command4"), [&] { madeBeforeClear = z->machine().StepCount; });
        QPushButton *clearType = z->button("Command4");
        z->atEventPoint(kMidRun, [clearType] { queueClick(clearType); });

        z->click("Command2");

        QVERIFY(madeBeforeClear > 0);
        QCOMPARE(tapeOf(z->machine()), Text(10002, '-'));
        QCOMPARE(z->cellsShown(), QString(TapeView::kCells, u'_'));
        QCOMPARE(z->counter(), QStringLiteral("N°Transizioni: %1").arg(madeBeforeClear));
        QCOMPARE(z->button("Command2")->text(), QStringLiteral("Stop"));
        QVERIFY(!z->machine().Running);
    }

    void loadTypeEndsTheRunOnTheNewTape()
    {
        z->loadProgramAndTape(kEndlessWriter, "+1");
        std::int16_t madeBeforeLoad = -1;
        QPushButton *loadType = z->button("Command5");
        afterHandler(loadType, [&] { madeBeforeLoad = z->machine().StepCount; });
        z->atEventPoint(kMidRun, [loadType] { queueClick(loadType); });

        z->click("Command2");

        QVERIFY(madeBeforeLoad > 0);
        QCOMPARE(tapeOf(z->machine()), freshTape('-', "+1"));
        QCOMPARE(z->cellsShown(19, 22), QStringLiteral("-+1-"));
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: %1").arg(madeBeforeLoad));
        QCOMPARE(z->button("Command2")->text(), QStringLiteral("Start"));
    }

    void aSecondPressBeforeTheNextCheckLetsTheRunGoOn()
    {
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        QPushButton *startStop = z->button("Command2");
        z->atEventPoint(3, [startStop] {
            queueClick(startStop);
            queueClick(startStop);
        });

        z->click("Command2");

        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 6"));
        QCOMPARE(z->cellsShown(16, 21), QStringLiteral("-111--"));
        QCOMPARE(startStop->text(), QStringLiteral("Stop"));
    }

    void aRunEndsAtTheStepLimit()
    {
        z->loadProgramAndTape({"001 - 001 - N"}, "");
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 32767"));
        QCOMPARE(z->machine().CurState, Text("001"));
        QVERIFY(!z->machine().Running);
        QCOMPARE(z->button("Command2")->text(), QStringLiteral("Stop"));
    }

    void endDuringARunStopsItAtOnce()
    {
        z->loadProgramAndTape(kEndlessWriter, "");
        Text tapeAtEnd;
        QString cellsAtEnd;
        std::int16_t stepsAtEnd = -1;
        z->onQuit = [&] {
            tapeAtEnd = tapeOf(z->machine());
            cellsAtEnd = z->cellsShown();
            stepsAtEnd = z->machine().StepCount;
        };
        QAction *end = z->item("End");
        z->atEventPoint(kMidRun, [end] { end->trigger(); });

        z->click("Command2");

        QCOMPARE(z->quitCalls, 1);
        QVERIFY(!z->window->isVisible());
        QVERIFY(stepsAtEnd > 0);
        QCOMPARE(z->machine().StepCount, stepsAtEnd);
        QCOMPARE(tapeOf(z->machine()), tapeAtEnd);
        QCOMPARE(z->cellsShown(), cellsAtEnd);
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni:"));
    }

    // The real End, chosen in a run started from the application's event
    // loop, ends that loop as soon as the run has stopped.
    void endEndsTheApplicationFromInsideARun()
    {
        ZamFixture real(false);
        QVERIFY(real.show());
        real.loadProgramAndTape(kEndlessWriter, "");
        std::int16_t stepsAtEnd = -1;
        QObject::connect(real.item("End"), &QAction::triggered, real.window.get(),
                         [&] { stepsAtEnd = real.machine().StepCount; });
        QAction *end = real.item("End");
        real.atEventPoint(kMidRun, [end] { end->trigger(); });
        QPushButton *startStop = real.button("Command2");
        QTimer::singleShot(0, startStop, [startStop] { startStop->click(); });
        // Fails the test instead of hanging it when the loop does not end.
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        safety.start(20000);

        QCOMPARE(QApplication::exec(), 0);

        QVERIFY(stepsAtEnd > 0);
        QCOMPARE(real.machine().StepCount, stepsAtEnd);
        QVERIFY(!real.window->isVisible());
    }
};

QTEST_MAIN(ZamRunEventsTest)
#include "zam_run_events_test.moc"
