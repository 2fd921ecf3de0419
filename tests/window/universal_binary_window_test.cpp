// The binary universal machine's example as a user runs it in the window:
// File > Load, Enter at the end of its tape input line, "Default U",
// "Load Prog", "Load Type", "Start Prog".

#include "support/zam_window_test.h"

#include <QFile>
#include <QRegularExpression>

using namespace zam;
using namespace zam::testing_support;

class UniversalBinaryWindowTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void theExampleRunsToItsEnd()
    {
        const QString path = QStringLiteral(ZAM_EXAMPLES_DIR "/universale_binaria.zam");
        const QByteArray bytes = readFile(path);
        QVERIFY(!bytes.isEmpty());
        const QString notes = QString::fromLatin1(bytes);
        const QString tape = QRegularExpression("Nastro=(\\S+)").match(notes).captured(1);
        const QString result = QRegularExpression("Risultato=(\\S+)").match(notes).captured(1);
        // The notes name P's input ("su 11011:"), which ends the tape input.
        const QString input = QRegularExpression(" su ([01]+):").match(notes).captured(1);
        QVERIFY(!input.isEmpty() && tape.endsWith(input));
        const QString encoding = tape.left(tape.size() - input.size());
        QVERIFY(encoding.size() > 3 && result.startsWith(encoding));

        z->loadThroughFileMenu(path);
        const QStringList lines = z->editor()->toPlainText().split('\n');
        const auto line = static_cast<std::int32_t>(lines.indexOf(tape));
        QVERIFY(line > 0);
        z->editor()->fSetSel(z->editor()->fLineIndex(line) +
                             static_cast<std::int32_t>(tape.size()));
        QTest::keyClick(z->editor(), Qt::Key_Return);
        QCOMPARE(z->machine().TapeInput, tape.toStdString());

        z->click("Command8"); // Default U
        QCOMPARE(z->field("Text2")->text(), QStringLiteral("000"));
        QCOMPARE(z->field("Text3")->text(), QStringLiteral("028"));
        z->click("Command1");
        z->click("Command5");
        z->click("Command2");

        QCOMPARE(z->machine().CurState, Text("028"));
        const int transitions = z->counter().split(' ').last().toInt();
        QVERIFY2(transitions > 0 && transitions < 32767, qPrintable(z->counter()));
        // The run ends on the encoding's last 1; P's tape follows it.
        const QString after = result.mid(encoding.size());
        QCOMPARE(z->cellsShown(20, 20 + static_cast<int>(after.size())),
                 QStringLiteral("1") + after);
    }
};

QTEST_MAIN(UniversalBinaryWindowTest)
#include "universal_binary_window_test.moc"
