/*
 * Opens the application's modal message boxes for real and checks what they show and what answer
 * they hand back. A box call returns only after its box is closed, so each test first arms a
 * callback with answerNextModal and then calls the QtMessageBoxes method. The callback notes the
 * box's properties while it is open and closes it, and the comparisons follow once the call has
 * returned.
 */
#include "files/message_boxes.h"
#include "support/modal_answerer.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace zam {
namespace {

using testing_support::answerNextModal;

// What a box showed.
struct Seen {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
};

// Records the next box, then answers it with the key given.
std::shared_ptr<Seen> answerWithKey(Qt::Key key)
{
    // Shared between the caller and the callback, because the callback runs after this function
    // has returned; a reference to a local would dangle by then.
    auto seen = std::make_shared<Seen>();
    answerNextModal<QMessageBox>([seen, key](QMessageBox *box) {
        seen->text = box->text();
        seen->title = box->windowTitle();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        // The box hands out a button pointer; standardButton turns it into the enum value, which
        // stays usable after the box is gone.
        seen->defaultButton = box->standardButton(box->defaultButton());
        seen->escapeButton = box->standardButton(box->escapeButton());
        // Must come last: the key closes the box, so everything has to be copied before it.
        QTest::keyClick(box, key);
    });
    return seen;
}

const QString kAppName = QStringLiteral("Zam");

} // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QGuiApplication::setApplicationDisplayName(kAppName); }

    void overwriteQuestion_data()
    {
        // Column names and types must match the QFETCH lines of the test; the key travels as an
        // int and is cast back there.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Enter takes the default, No") << int(Qt::Key_Return) << false;
        QTest::newRow("Escape is No") << int(Qt::Key_Escape) << false;
        QTest::newRow("Y is Yes") << int(Qt::Key_Y) << true;
    }
    void overwriteQuestion()
    {
        QFETCH(int, key);
        QFETCH(bool, yes);
        QtMessageBoxes boxes;
        auto seen = answerWithKey(Qt::Key(key));
        QCOMPARE(boxes.confirmOverwrite(), yes);
        QCOMPARE(seen->text, QStringLiteral("Sovrascrivere il file esistente?"));
        QCOMPARE(seen->title, kAppName);
        QCOMPARE(seen->icon, QMessageBox::Question);
        QCOMPARE(seen->buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(seen->defaultButton, QMessageBox::No);
    }

    void overwriteQuestionYesButton()
    {
        QtMessageBoxes boxes;
        answerNextModal<QMessageBox>(
            [](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
        QVERIFY(boxes.confirmOverwrite());
    }

    void warnings_data()
    {
        // The number picks the method in the switch of warnings(): row "load" has 1, so
        // loadFailed() runs. It shares its text with "save" and differs in the title.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString fileError = QStringLiteral(
            "Si è verificato un errore mentre si cercava di aprire il file, riprovare.");
        QTest::newRow("save") << 0 << fileError << kAppName;
        QTest::newRow("load") << 1 << fileError << QStringLiteral("Editor di testo");
        QTest::newRow("no printer")
            << 2 << QStringLiteral("Nessuna stampante disponibile.") << kAppName;
        QTest::newRow("print failure")
            << 3 << QStringLiteral("Si è verificato un errore durante la stampa.") << kAppName;
        QTest::newRow("printing unavailable")
            << 4 << QStringLiteral("La stampa non è disponibile: il modulo manca.") << kAppName;
    }
    void warnings()
    {
        QFETCH(int, which);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QtMessageBoxes boxes;
        auto seen = answerWithKey(Qt::Key_Return);
        switch (which) {
        case 0:
            boxes.saveFailed();
            break;
        case 1:
            boxes.loadFailed();
            break;
        case 2:
            boxes.noPrinter();
            break;
        case 3:
            boxes.printFailed();
            break;
        default:
            // The argument becomes the tail of the message: the row expects "La stampa non è
            // disponibile: " followed by these words.
            boxes.printingUnavailable(QStringLiteral("il modulo manca."));
        }
        QCOMPARE(seen->text, text);
        QCOMPARE(seen->title, title);
        QCOMPARE(seen->icon, QMessageBox::Warning);
        // Wrapped in the flags type because QCOMPARE needs both sides to have the same type.
        QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen->defaultButton, QMessageBox::Ok);
    }

    void boxIsModalToItsParent()
    {
        QWidget window;
        window.show();
        QtMessageBoxes boxes(&window);
        QWidget *parent = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        // Capturing locals by reference works here, since the callback runs inside loadFailed(),
        // while they are still in scope.
        answerNextModal<QMessageBox>([&](QMessageBox *box) {
            parent = box->parentWidget();
            modality = box->windowModality();
            box->accept();
        });
        boxes.loadFailed();
        QCOMPARE(parent, &window);
        QVERIFY(modality != Qt::NonModal);
    }
};

} // namespace zam

QTEST_MAIN(zam::MessageBoxesTest)
#include "message_boxes_qtest.moc"
