// Runs in the window: Start/Stop, "Clear Type", the counter caption and the
// speeds.

#include "support/zam_window_test.h"

using namespace zam;
using namespace zam::testing_support;

// Each slot loads a small transition table and a tape, presses the window's buttons, then compares
// what the window shows with the machine's own fields. A click on Command2 returns only when the
// run it started is over, so the checks can follow it directly. Anything that must happen during a
// run is queued beforehand through atEventPoint.
class ZamRunTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    // The three 1s of the sum end up in cells 17 to 19, with the head cell just right of them
    // blank. The button still reads "Stop" after the run, because the caption goes with RunToggle,
    // which the end of a run leaves alone, and not with Running.
    void theWorkedTrace()
    {
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        QCOMPARE(z->cellsShown(19, 23), QStringLiteral("-11+1"));
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 6"));
        QCOMPARE(z->cellsShown(16, 21), QStringLiteral("-111--"));
        QCOMPARE(z->cellText(TapeView::kHeadCell), QStringLiteral("-"));
        QCOMPARE(z->button("Command2")->text(), QStringLiteral("Stop"));
        QCOMPARE(z->machine().CurState, Text("000"));
        QVERIFY(!z->machine().Running);
        QCOMPARE(z->machine().RunToggle, kTrue16);
    }

    // The run flags and the Start/Stop caption, for each event and each pair
    // of flags before it.
    void flagsAndCaption_data()
    {
        // running and toggle are the flags before the press. In the rows below each press inverts
        // RunToggle, and Command2 and Command5 set the caption from the new value: True gives
        // "Stop", False gives "Start".
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("toggleAfter");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("runningAfter");
        const QString untouched = QStringLiteral("(untouched)");
        // A run that is started makes the adder's six transitions and ends
        // with Running False.
        QTest::newRow("off off, Start/Stop runs") << false << false << "Command2" << true << "Stop"
                                                  << "N° Transizioni: 6" << false;
        QTest::newRow("off on, Start/Stop runs") << false << true << "Command2" << false << "Start"
                                                 << "N° Transizioni: 6" << false;
        // With Running already True, Command2 makes no transition but still adds a 0 to the
        // counter.
        QTest::newRow("on off, Start/Stop ends at once")
            << true << false << "Command2" << true << "Stop"
            << "N° Transizioni: 0" << false;
        QTest::newRow("on on, Start/Stop ends at once")
            << true << true << "Command2" << false << "Start"
            << "N° Transizioni: 0" << false;
        QTest::newRow("on on, Load Type") << true << true << "Command5" << false << "Start"
                                          << "N° Transizioni:" << false;
        // Clear Type inverts Running as well, so pressed while idle it leaves Running True with no
        // run under way.
        QTest::newRow("off off, Clear Type")
            << false << false << "Command4" << true << untouched << "N°Transizioni:" << true;
        QTest::newRow("on off, Clear Type")
            << true << false << "Command4" << true << untouched << "N°Transizioni:" << false;
        QTest::newRow("off on, Clear Type")
            << false << true << "Command4" << false << untouched << "N°Transizioni:" << true;
    }

    void flagsAndCaption()
    {
        QFETCH(bool, running);
        QFETCH(bool, toggle);
        QFETCH(QString, press);
        QFETCH(bool, toggleAfter);
        QFETCH(QString, caption);
        QFETCH(QString, counter);
        QFETCH(bool, runningAfter);
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        // Set after loading and straight on the machine, so that each pair of flags is reached
        // without the presses that would lead to it.
        z->machine().Running = running;
        z->machine().RunToggle = toggle ? kTrue16 : kFalse16;
        // A marker no handler writes, which shows whether the press set the caption at all.
        z->button("Command2")->setText(QStringLiteral("(untouched)"));

        // The temporary byte array lives until the end of this full expression, so the name stays
        // valid for the whole click, run included.
        z->click(press.toLatin1().constData());

        QCOMPARE(z->machine().Running, runningAfter);
        QCOMPARE(z->machine().RunToggle, toggleAfter ? kTrue16 : kFalse16);
        QCOMPARE(z->button("Command2")->text(), caption);
        QCOMPARE(z->counter(), counter);
    }

    // The adder takes two transitions more than the tape has characters: 6 for "11+1", 4 for "+1",
    // 3 for "+".
    void theCounterCollectsOneNumberARunUntilClearType()
    {
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        z->click("Command2");
        z->typeLines({"+1"});
        z->click("Command5");
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 6 4"));
        z->click("Command4");
        QCOMPARE(z->counter(), QStringLiteral("N°Transizioni:"));
        z->typeLines({"+"});
        // Also needed to bring Running back to False after Clear Type; otherwise the next press
        // would end at once and count 0.
        z->click("Command5");
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N°Transizioni: 3"));
    }

    void clearTypeWhileIdleThenStartStop()
    {
        // On a blank the program stops in one step.
        z->loadProgramAndTape(kUnaryAdder + QStringList{"001 - 000 - N"}, "11+1");
        z->click("Command4");
        QCOMPARE(tapeOf(z->machine()), Text(10002, '-'));
        QCOMPARE(z->machine().TapeInput, Text());
        QCOMPARE(z->cellsShown(), QString(TapeView::kCells, u'_'));
        // Clear Type left Running True, so this first press only ends that state and counts 0; the
        // next one really runs.
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N°Transizioni: 0"));
        QCOMPARE(z->button("Command2")->text(), QStringLiteral("Start"));
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N°Transizioni: 0 1"));
        QCOMPARE(z->cellsShown(18, 22), QStringLiteral("-----"));
    }

    // The end state is tested before the first step, so the count is 0 and the tape stays as
    // loaded.
    void qinitEqualToQendMakesNoStep()
    {
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        z->field("Text2")->setText("000");
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 0"));
        QCOMPARE(tapeOf(z->machine()), freshTape('-', "11+1"));
        QVERIFY(!z->machine().Running);
    }

    // The transition is still made and counted, and the 2 is written. Had the head moved right,
    // the 2 would show in cell 19 instead of 20.
    void aLowerCaseMoveDoesNotMove()
    {
        z->loadProgramAndTape({"001 1 000 2 r"}, "1");
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 1"));
        QCOMPARE(z->cellsShown(19, 21), QStringLiteral("-2-"));
    }

    // The end state is looked up again while the run goes on. The table would reach 000 after four
    // transitions; with 003 typed at the first event point it halts after two, having written a
    // and b.
    void qendChangedDuringARunEndsTheRunThere()
    {
        z->loadProgramAndTape({"001 - 002 a R", "002 - 003 b R", "003 - 004 c R", "004 - 000 d R"},
                              "");
        QLineEdit *qend = z->field("Text3");
        z->atEventPoint(1, [qend] {
            qend->selectAll();
            QTest::keyClicks(qend, "003");
        });
        z->click("Command2");
        QCOMPARE(z->machine().CurState, Text("003"));
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 2"));
        QCOMPARE(z->cellsShown(18, 21), QStringLiteral("ab--"));
    }

    // No program is loaded here, so the counter and the button must still show their initial
    // captions.
    void theSpeedsSetTheDelayOnly()
    {
        z->item("Lento")->trigger();
        QCOMPARE(z->machine().StepDelay, 10000000);
        z->item("Veloce")->trigger();
        QCOMPARE(z->machine().StepDelay, 1000);
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni:"));
        QCOMPARE(z->button("Command2")->text(), QStringLiteral("Start Prog"));
    }

    void everySpeedGivesTheSameTapeAndCount_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::newRow("none") << QString();
        QTest::newRow("Veloce") << QStringLiteral("Veloce");
        QTest::newRow("Lento") << QStringLiteral("Lento");
    }

    // The row "none" triggers no speed item and runs with the delay already in place.
    void everySpeedGivesTheSameTapeAndCount()
    {
        QFETCH(QString, speed);
        if (!speed.isEmpty())
            z->item(speed.toLatin1().constData())->trigger();
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 6"));
        QCOMPARE(z->cellsShown(), QStringLiteral("-----------------111---------------------"));
        Text expected = freshTape('-', "");
        // Text counts from 0, so index 4996 is position 4997. Cells 17 to 19 show these three,
        // which puts the head cell, 20, at position 5000.
        expected.replace(4996, 3, "111"); // positions 4997 to 4999
        QCOMPARE(tapeOf(z->machine()), expected);
    }
};

QTEST_MAIN(ZamRunTest)
#include "zam_run_test.moc"
