// The unary universal machine in the window: its example file loaded, its
// own tape input captured with Enter, "Default U", and the three buttons.

#include "support/zam_window_test.h"

using namespace zam;
using namespace zam::testing_support;

namespace {

const QString kEncoding = QStringLiteral("BS1S11S+SS11SS1SS11SSNSSSN0SSS1NNIT");

} // namespace

class ZamUniversalTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void theExamplesTapeInputRunsToItsFinalState()
    {
        z->loadThroughFileMenu(QStringLiteral(ZAM_EXAMPLES_DIR "/universale_unaria.zam"));
        ProgramEditor *editor = z->editor();
        QVERIFY(editor->toPlainText().endsWith(kEncoding + QStringLiteral("11+1\n")));
        // Enter at the end of the tape-input line, the file's last line.
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Up);
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(z->machine().TapeInput, Text(kEncoding.toStdString() + "11+1"));

        z->click("Command8");
        QCOMPARE(z->field("Text2")->text(), QStringLiteral("000"));
        z->click("Command1");
        z->click("Command5");
        z->click("Command2");

        QCOMPARE(z->machine().CurState, Text("028"));
        const QStringList counts = z->counter().split(' ');
        QVERIFY(counts.last().toInt() > 0);
        QVERIFY(counts.last().toInt() < 32767);
        const Text tape = z->machine().Tape.str();
        const auto start = tape.find(kEncoding.toStdString());
        QVERIFY(start != Text::npos);
        QCOMPARE(tape.substr(start, static_cast<std::size_t>(kEncoding.size()) + 4),
                 kEncoding.toStdString() + "111-");
        // The cells show the result behind the encoding's IT.
        QVERIFY2(z->cellsShown().contains(QStringLiteral("IT111")), qPrintable(z->cellsShown()));
    }
};

QTEST_MAIN(ZamUniversalTest)
#include "zam_universal_test.moc"
