// Keys in the main window as on the original window system: the fields take
// no character typed with Alt or Ctrl held (their editing keys still work),
// and Enter on a focused push button presses it, as Space does; F10 or a lone
// Alt selects the menu bar, the arrows and Enter choose from it.

#include "modified_keys.h"
#include "support/zam_window_test.h"

#include "charset/qt_charset.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

using namespace zam;
using namespace zam::testing_support;

class ZamKeysTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void fieldsTakeNoCharacterTypedWithAltOrCtrl_data() { addModifiedKeyRows(); }

    void fieldsTakeNoCharacterTypedWithAltOrCtrl()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, types);
        for (const char *name : {"Text2", "Text3", "Text4"}) {
            QLineEdit *field = z->field(name);
            field->setFocus();
            field->clear();
            pressModifiedKey(field, key, modifiers, text);
            QVERIFY2(field->text() == (types ? text : QString()), name);
        }
        QCOMPARE(z->machine().Qend, types ? toBytes(text) : Text());
        QCOMPARE(z->machine().Blank, types ? toBytes(text) : Text());
    }

    void fieldsKeepTheirCtrlEditingKeys()
    {
        QLineEdit *qend = z->field("Text3");
        qend->setFocus();
        qend->setText(QStringLiteral("028"));
        checkCtrlEditingKeys(qend, QStringLiteral("028"), [qend] { return qend->text(); });
        // The record follows the field through them.
        QCOMPARE(z->machine().Qend, Text("02802"));
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        for (const char *name : {"Command1", "Command2", "Command3", "Command4", "Command5",
                                 "Command6", "Command7", "Command8"}) {
            QPushButton *button = z->button(name);
            QSignalSpy clicks(button, &QPushButton::clicked);
            button->setFocus();
            QTest::keyClick(button, Qt::Key(key), modifiers);
            QVERIFY2(clicks.count() == 1, name);
        }
    }

    void enterOnDefaultUFillsTheFields()
    {
        QPushButton *defaultU = z->button("Command8");
        defaultU->setFocus();
        QTest::keyClick(defaultU, Qt::Key_Return);
        QCOMPARE(z->field("Text3")->text(), QStringLiteral("028"));
        QCOMPARE(z->machine().Qend, Text("028"));
    }

    void aHeldEnterPressesOnce()
    {
        QPushButton *button = z->button("Command7");
        QSignalSpy clicks(button, &QPushButton::clicked);
        button->setFocus();
        QTest::keyPress(button, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                             true);
            QApplication::sendEvent(button, &repeat);
        }
        QTest::keyRelease(button, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
    }

    // F10, or Alt pressed and released alone, selects the menu bar's first
    // item without opening it; Esc leaves it, the focus back where it was.
    void aLoneAltOrF10SelectsTheMenuBar_data()
    {
        QTest::addColumn<bool>("f10");
        QTest::newRow("Alt") << false;
        QTest::newRow("F10") << true;
    }

    void aLoneAltOrF10SelectsTheMenuBar()
    {
        QFETCH(bool, f10);
        QWidget *editor = z->editor();
        selectMenuBar(editor, f10);
        QMenuBar *bar = z->window->menuBar();
        QMenu *file = z->window->findChild<QMenu *>(QStringLiteral("File"));
        QCOMPARE(bar->activeAction(), file->menuAction());
        QVERIFY(!file->isVisible());
        QVERIFY(bar->hasFocus());
        // Drawn highlighted, so that the user sees where the keys are.
        const QRect item = bar->actionGeometry(file->menuAction());
        const QImage drawn = bar->grab().toImage();
        QCOMPARE(drawn.pixelColor(item.left() + 2, item.center().y()),
                 bar->palette().color(QPalette::Highlight));

        QTest::keyClick(bar, Qt::Key_Escape);
        QCOMPARE(bar->activeAction(), nullptr);
        QTRY_VERIFY(editor->hasFocus());
        QCOMPARE(z->editor()->toPlainText(), QString());
    }

    // A second F10 leaves the bar, as a second lone Alt does.
    void aSecondF10LeavesTheMenuBar()
    {
        QWidget *editor = z->editor();
        selectMenuBar(editor, true);
        QMenuBar *bar = z->window->menuBar();
        QVERIFY(bar->activeAction() != nullptr);
        QTest::keyClick(bar, Qt::Key_F10);
        QCOMPARE(bar->activeAction(), nullptr);
        QTRY_VERIFY(editor->hasFocus());
    }

    // The arrows move along the bar and into a menu, Enter chooses.
    void theArrowsAndEnterChooseAnItem()
    {
        selectMenuBar(z->editor(), false);
        QMenuBar *bar = z->window->menuBar();
        QTest::keyClick(bar, Qt::Key_Right);
        QMenu *opzioni = z->window->findChild<QMenu *>(QStringLiteral("Opzioni"));
        QCOMPARE(bar->activeAction(), opzioni->menuAction());
        QTest::keyClick(bar, Qt::Key_Down);
        QTRY_VERIFY(opzioni->isVisible());
        QTRY_COMPARE(opzioni->activeAction(), z->item("Lento"));
        QTest::keyClick(opzioni, Qt::Key_Down);
        QCOMPARE(opzioni->activeAction(), z->item("Veloce"));
        QTest::keyClick(opzioni, Qt::Key_Return);
        QCOMPARE(z->machine().StepDelay, 1000);
        QTRY_VERIFY(!opzioni->isVisible());
    }

    // Alt held with a letter neither selects the bar nor types the letter.
    void altWithALetterSelectsNothing()
    {
        QWidget *editor = z->editor();
        QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_Alt, QString(), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_F, QStringLiteral("f"), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, editor, Qt::Key_F, QStringLiteral("f"),
                            Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, editor, Qt::Key_Alt, QString(), Qt::NoModifier);
        QCOMPARE(z->window->menuBar()->activeAction(), nullptr);
        QCOMPARE(z->editor()->toPlainText(), QString());
    }

private:
    static void selectMenuBar(QWidget *focus, bool f10)
    {
        focus->setFocus();
        if (f10) {
            QTest::keyClick(focus, Qt::Key_F10);
            return;
        }
        QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_Alt, QString(), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, focus, Qt::Key_Alt, QString(), Qt::NoModifier);
    }
};

QTEST_MAIN(ZamKeysTest)
#include "zam_keys_test.moc"
