// The Qinit, Qend and Blank fields and the two presets: the record follows
// what the fields show, typed or set.

#include "support/zam_window_test.h"

using namespace zam;
using namespace zam::testing_support;

// Drives the window's three line edits by preset button, key press and setText, then compares what
// each field shows with the Qend and Blank the machine holds. A field and its record are separate
// copies: the record starts out empty although the fields already show text, and it catches up
// through an edit, Enter or a preset. The cases therefore check the record as well as the field,
// since either could be right alone.
class ZamFieldsTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void defaultUThenDefaultT()
    {
        z->click("Command8");
        QCOMPARE(z->field("Text2")->text(), QStringLiteral("000"));
        QCOMPARE(z->field("Text3")->text(), QStringLiteral("028"));
        QCOMPARE(z->field("Text4")->text(), QStringLiteral("-"));
        QCOMPARE(z->machine().Qend, Text("028"));

        z->click("Command7");
        QCOMPARE(z->field("Text2")->text(), QStringLiteral("001"));
        QCOMPARE(z->field("Text3")->text(), QStringLiteral("000"));
        QCOMPARE(z->field("Text4")->text(), QStringLiteral("-"));
        QCOMPARE(z->machine().Qend, Text("000"));
    }

    // The Qend field already shows 000 at start-up, so writing 000 again changes nothing and
    // QLineEdit emits no textChanged. The preset must fill the record without relying on that
    // signal.
    void aPresetRightAfterStartUpTakesTheTextsTheFieldsAlreadyShow()
    {
        z->click("Command7");
        QCOMPARE(z->machine().Qend, Text("000"));
        QCOMPARE(z->machine().Blank, Text("-"));
    }

    // The record is compared after each key, so an update made only on Enter or on leaving the
    // field would fail here.
    void typingIntoAnEmptiedQendFollowsEveryKeystroke()
    {
        QLineEdit *qend = z->field("Text3");
        qend->setFocus();
        qend->selectAll();
        QTest::keyClick(qend, Qt::Key_Delete);
        QCOMPARE(z->machine().Qend, Text());
        QTest::keyClick(qend, Qt::Key_1);
        QCOMPARE(z->machine().Qend, Text("1"));
        QTest::keyClick(qend, Qt::Key_2);
        QCOMPARE(z->machine().Qend, Text("12"));
    }

    void theBlankTakesAnyText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("two characters") << QStringLiteral("ab");
        QTest::newRow("a blank") << QStringLiteral(" ");
    }

    void theBlankTakesAnyText()
    {
        QFETCH(QString, typed);
        QLineEdit *blank = z->field("Text4");
        blank->selectAll();
        QTest::keyClick(blank, Qt::Key_Backspace);
        // For the empty row this sends no key, which leaves the field as Backspace emptied it.
        QTest::keyClicks(blank, typed);
        QCOMPARE(blank->text(), typed);
        QCOMPARE(z->machine().Blank, typed.toStdString());
    }

    void enterTakesTheFieldsTextAsItStands()
    {
        QTest::keyClick(z->field("Text4"), Qt::Key_Return);
        QCOMPARE(z->machine().Blank, Text("-"));
        // Enter in one field stores that field alone: Qend stays empty until its own field gets
        // the key.
        QCOMPARE(z->machine().Qend, Text());
        QTest::keyClick(z->field("Text3"), Qt::Key_Enter);
        QCOMPARE(z->machine().Qend, Text("000"));
    }

    void charactersOutsideTheSetBecomeAQuestionMark_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("codes");
        QTest::newRow("euro sign, code 80")
            << QStringLiteral("€") << QStringLiteral("€") << QByteArray("\x80");
        QTest::newRow("omega") << QStringLiteral("Ω") << QStringLiteral("?") << QByteArray("?");
        QTest::newRow("surrogate pair")
            << QStringLiteral("a😀b") << QStringLiteral("a?b") << QByteArray("a?b");
    }

    void charactersOutsideTheSetBecomeAQuestionMark()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, codes);
        QLineEdit *qend = z->field("Text3");
        qend->clear();
        // One key that types the whole text, as a key of a keyboard layout or
        // an emoji picker does.
        QTest::sendKeyEvent(QTest::Click, qend, Qt::Key_unknown, typed, Qt::NoModifier);
        QCOMPARE(qend->text(), shown);
        // QByteArray hands over its bytes unchanged, so the euro sign is compared as the single
        // byte 80; QString's toStdString would give its three UTF-8 bytes.
        QCOMPARE(z->machine().Qend, codes.toStdString());

        QLineEdit *blank = z->field("Text4");
        // Text set by code must be replaced the same way as typed text.
        blank->setText(typed);
        QCOMPARE(blank->text(), shown);
        QCOMPARE(z->machine().Blank, codes.toStdString());
    }
};

QTEST_MAIN(ZamFieldsTest)
#include "zam_fields_test.moc"
