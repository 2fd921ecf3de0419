// The help text as the window shows it: opened with Help in the real editor,
// it is read without scrolling sideways; and its advice after "Clear Type"
// gives the tape back; the counter reads as it says.

#include "shipped_texts.h"
#include "support/zam_window_test.h"

#include "window/program_editor.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

namespace zam {
namespace {

using testing_support::freshTape;
using testing_support::kUnaryAdder;
using testing_support::tapeOf;
using testing_support::ZamWindowTest;

class HelpTextTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(QDir::setCurrent(QString::fromStdString(testing_support::kResources.string())));
        QVERIFY(QFile::exists(QStringLiteral("help.zam")));
        QVERIFY(openWindow());
    }

    void everyLineFitsTheEditorsVisibleWidth()
    {
        z->item("Help")->trigger();
        ProgramEditor *editor = z->editor();
        QCOMPARE(editor->text(), testing_support::fileBytes("help.zam"));
        QVERIFY(editor->verticalScrollBar()->isVisible());

        // What a line can take: the viewport beside the vertical scroll bar,
        // less the document's margins and the caret after the last character.
        const QFontMetrics metrics(editor->font());
        const int room = editor->viewport()->width() -
                         2 * static_cast<int>(editor->document()->documentMargin()) -
                         editor->cursorWidth();
        QVERIFY(room > 0);
        int widest = 0;
        QString widestLine;
        const QStringList lines = editor->toPlainText().split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (metrics.horizontalAdvance(line) > widest) {
                widest = metrics.horizontalAdvance(line);
                widestLine = line;
            }
        }
        qInfo("editor text room %d px, about %d characters of average width; widest line %d px: "
              "%s",
              room, room / metrics.averageCharWidth(), widest, qPrintable(widestLine));
        QVERIFY2(widest <= room, qPrintable(widestLine));
        // The editor agrees: there is nothing to scroll to sideways.
        QCoreApplication::processEvents();
        QCOMPARE(editor->horizontalScrollBar()->maximum(), 0);
    }

    void theCounterCollectsOneNumberARunAsTheHelpSays()
    {
        const QString help =
            QString::fromLatin1(testing_support::fileBytes("help.zam")).simplified();
        QVERIFY(help.contains(QStringLiteral("dopo due corse della somma unaria (capitolo 8) "
                                             "mostra \"N° Transizioni: 6 6\".")));
        QVERIFY(help.contains(
            QStringLiteral("\"Clear Type\" lo riporta a \"N°Transizioni:\", senza numeri.")));

        z->loadProgramAndTape(kUnaryAdder, QStringLiteral("11+1"));
        z->click("Command2");
        z->click("Command5"); // Load Type
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 6 6"));
        z->click("Command4"); // Clear Type
        QCOMPARE(z->counter(), QStringLiteral("N°Transizioni:"));
    }

    void afterClearTypeTheAdviceGivesTheTapeBack()
    {
        const QString help =
            QString::fromLatin1(testing_support::fileBytes("help.zam")).simplified();
        QVERIFY(help.contains(QStringLiteral("Per una nuova corsa premete di nuovo Invio alla fine "
                                             "della riga dell'input, poi \"Load Type\" e "
                                             "\"Start Prog\"")));

        z->loadProgramAndTape(kUnaryAdder, QStringLiteral("11+1"));
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 6"));
        z->click("Command4"); // Clear Type

        // "Load Type" alone builds a tape of blanks only.
        z->click("Command5");
        QCOMPARE(tapeOf(z->machine()), freshTape('-', ""));

        // Enter again at the end of the tape input's line, then "Load Type"
        // and "Start Prog": the run of the example again.
        ProgramEditor *editor = z->editor();
        const QStringList lines = editor->toPlainText().split(QLatin1Char('\n'));
        const auto line = static_cast<std::int32_t>(lines.indexOf(QStringLiteral("11+1")));
        QVERIFY(line >= 0);
        editor->fSetSel(editor->fLineIndex(line) + 4);
        QTest::keyClick(editor, Qt::Key_Return);
        z->click("Command5");
        QCOMPARE(tapeOf(z->machine()), freshTape('-', "11+1"));
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N°Transizioni: 6"));
        QCOMPARE(z->cellsShown(17, 20), QStringLiteral("111-"));
    }
};

} // namespace
} // namespace zam

QTEST_MAIN(zam::HelpTextTest)
#include "help_text_qtest.moc"
