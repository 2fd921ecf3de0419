// "Load Type", "<", ">" and New in the window: the cells always show the
// tape the machine holds.

#include "support/zam_window_test.h"

#include "machine/editor_line.h"

using namespace zam;
using namespace zam::testing_support;

class ZamTapeTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void loadTypeShowsTheInputAtTheHead()
    {
        z->typeLines({"11+1"});
        z->click("Command5");
        QCOMPARE(tapeOf(z->machine()), freshTape('-', "11+1"));
        QCOMPARE(z->cellsShown(19, 23), QStringLiteral("-11+1"));
        QCOMPARE(z->cellsShown(), QStringLiteral("--------------------11+1-----------------"));
        QCOMPARE(z->button("Command2")->text(), QStringLiteral("Start"));
    }

    void theRollsMoveTheTapeUnderTheHead()
    {
        z->typeLines({"11+1"});
        z->click("Command5");
        z->click("Command3");
        QCOMPARE(z->cellsShown(19, 23), QStringLiteral("11+1-"));
        QCOMPARE(z->cellText(TapeView::kHeadCell), QStringLiteral("1"));
        z->click("Command6");
        QCOMPARE(z->cellsShown(19, 23), QStringLiteral("-11+1"));
        z->click("Command6");
        QCOMPARE(z->cellsShown(19, 23), QStringLiteral("--11+"));
    }

    // The cells are cleared before the new tape is shown, so a roll or a run
    // before it leaves nothing of the old picture.
    void loadTypeAfterARollShowsTheNewTape()
    {
        z->typeLines({"11+1"});
        z->click("Command5");
        z->click("Command3");
        z->click("Command3");
        z->typeLines({"ab"});
        z->click("Command5");
        QCOMPARE(tapeOf(z->machine()), freshTape('-', "ab"));
        QCOMPARE(z->cellsShown(17, 23), QStringLiteral("---ab--"));
    }

    void loadTypeAfterARunShowsTheNewTape()
    {
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        z->click("Command2");
        QCOMPARE(z->cellsShown(17, 21), QStringLiteral("111--"));
        z->typeLines({"1+1"});
        z->click("Command5");
        QCOMPARE(z->cellsShown(17, 23), QStringLiteral("---1+1-"));
    }

    void aTwoCharacterBlankAlternates()
    {
        z->field("Text4")->setText("ab");
        z->click("Command5");
        QCOMPARE(z->machine().Tape.size(), std::size_t(20004));
        // Position 4980 (cell 0) is even: a "b".
        QCOMPARE(z->cellsShown(0, 3), QStringLiteral("baba"));
    }

    // Before the first "Load Type", and after one with an empty Blank field,
    // the tape is empty: the rolls, "Clear Type" and a run change nothing and
    // the cells show nothing.
    void anEmptyTapeStaysEmpty_data()
    {
        QTest::addColumn<bool>("loadWithEmptyBlank");
        QTest::newRow("never loaded") << false;
        QTest::newRow("empty blank") << true;
    }

    void anEmptyTapeStaysEmpty()
    {
        QFETCH(bool, loadWithEmptyBlank);
        z->typeLines({"11+1"});
        if (loadWithEmptyBlank) {
            z->field("Text4")->clear();
            z->click("Command5");
        }
        z->click("Command3");
        z->click("Command6");
        z->click("Command4");
        z->click("Command4");
        // An empty Qend ends the run after one empty step.
        z->field("Text3")->clear();
        z->click("Command2");
        QVERIFY(z->machine().Tape.empty());
        QCOMPARE(z->cellsShown(), QString(TapeView::kCells, u'_'));
        QCOMPARE(z->counter(), QStringLiteral("N°Transizioni: 1"));
    }

    void newEmptiesTheEditorAndLeavesTheRestAlone()
    {
        z->loadProgramAndTape(kUnaryAdder, "11+1");
        const Text tape = tapeOf(z->machine());
        z->item("New")->trigger();
        QCOMPARE(z->editor()->toPlainText(), QString());
        QCOMPARE(z->machine().LineCount, 1);
        QCOMPARE(z->machine().ProgLines[0], emptyEditorLine());
        QCOMPARE(tapeOf(z->machine()), tape);
        QCOMPARE(z->cellsShown(19, 23), QStringLiteral("-11+1"));
        QCOMPARE(z->field("Text3")->text(), QStringLiteral("000"));
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni:"));
        // The table rows of the old text lose their entries for codes 0 to 3.
        z->machine().Transitions.set(2, 3, "001 x R");
        z->typeLines({"a", "b"});
        z->item("New")->trigger();
        QCOMPARE(z->machine().Transitions.entry(2, 3), std::string_view());
    }
};

QTEST_MAIN(ZamTapeTest)
#include "zam_tape_test.moc"
