// The window in an Italian session: the C library's locale, which
// QApplication takes from the environment, writes numbers with a decimal
// comma. State numbers with a decimal point must read as they do anywhere.

#include "support/decimal_comma_locale.h"
#include "support/zam_window_test.h"

#include "charset/qt_charset.h"

#include <QApplication>

using namespace zam;
using namespace zam::testing_support;

// Runs the places where a state number is read from text, namely Load Prog, the Qinit field and
// the two conversions, while the C library expects a decimal comma. Each case uses a half such as
// 1.5, which must round to state 2; a reader that stopped at the point would get 1 and miss the
// expected row or text.
class ZamLocaleTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(decimalCommaInForce(), "the decimal-comma locale is not in force");
    }

    // 1.5 must land in row 2 and 3.5 in row 4. Rows 1 and 3 are checked to be empty because a
    // number cut at the point would be stored there.
    void loadProgReadsADecimalState()
    {
        z->typeLines({QStringLiteral("1.5 1 000 0 R"), QStringLiteral("3.5 1 000 0 L")});
        z->click("Command1");
        QCOMPARE(z->machine().Transitions.entry(2, '1'), std::string_view("000 0 R"));
        QCOMPARE(z->machine().Transitions.entry(4, '1'), std::string_view("000 0 L"));
        QCOMPARE(z->machine().Transitions.entry(1, '1'), std::string_view());
        QCOMPARE(z->machine().Transitions.entry(3, '1'), std::string_view());
    }

    // The only program row is for state 2, so the single transition, which writes 0 and moves
    // right, happens only if 1.5 is read as 2.
    void runFromADecimalQinitMakesOneStep()
    {
        z->loadProgramAndTape({QStringLiteral("002 1 000 0 R")}, QStringLiteral("1"));
        z->field("Text2")->setText(QStringLiteral("1.5"));
        z->click("Command2");
        QCOMPARE(z->counter(), QStringLiteral("N° Transizioni: 1"));
        QCOMPARE(z->cellsShown(19, 20), QStringLiteral("0-"));
    }

    void convertiPReadsADecimalState()
    {
        z->editor()->setText("1.5 0 002 1 R");
        z->item("convertiP")->trigger();
        QCOMPARE(toQString(z->editor()->text()), QStringLiteral("BSS0SS11"));
    }

    void convertibReadsADecimalNextStateAsItsRow()
    {
        z->editor()->setText("001 0 002 1 R");
        z->item("convertib")->trigger();
        // Kept before the editor is refilled, as the conversion replaces the editor's text.
        const Text ofRowTwo = z->editor()->text();
        z->editor()->setText("001 0 1.5 1 R");
        z->item("convertib")->trigger();
        QCOMPARE(z->editor()->text(), ofRowTwo);
    }
};

int main(int argc, char **argv)
{
    // Must come before QApplication, whose constructor adopts the environment's locale; QTEST_MAIN
    // would leave no room for this call.
    chooseDecimalCommaLocale();
    QApplication app(argc, argv);
    ZamLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "zam_locale_test.moc"
