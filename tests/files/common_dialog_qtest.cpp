/*
 * Drives the real Qt file dialog through loadThroughDialog and saveThroughDialog. A modal dialog
 * blocks the call that opens it, so a test first arranges an answer with typeIntoNextDialog,
 * lookAtNextDialog or answerNextModal, then makes the call, and afterwards reads what the answer
 * recorded. Before each test, init deletes the files in a shared temporary folder and makes it the
 * current directory; cleanup goes back.
 */
#include "fake_file_window.h"
#include "file_helpers.h"
#include "files/common_dialog.h"
#include "files/file_menu.h"
#include "support/modal_answerer.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

namespace zam {

using testing_support::answerNextModal;
using testing_support::CurrentDirectory;
using testing_support::entriesOf;
using testing_support::FakeFileWindow;
using testing_support::kStartCaption;
using testing_support::readBytes;
using testing_support::writeBytes;
using Box = testing_support::RecordingMessageBoxes::Box;

namespace {

// How the dialog was set up when it showed.
struct DialogSeen {
    // Stays false when no dialog came up, so a test checks it before it relies on the other
    // fields.
    bool shown = false;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    bool nonNative = false;
    bool confirmsOverwrite = true;
    QStringList nameFilters;
    QString selectedNameFilter;
    QWidget *parent = nullptr;
    QString directory;
};

// Records the next file dialog, then types name into it and presses Enter.
std::shared_ptr<DialogSeen> typeIntoNextDialog(const QString &name)
{
    // Shared by the answer and the caller: the answer runs only once the dialog is up, after this
    // function has returned.
    auto seen = std::make_shared<DialogSeen>();
    answerNextModal<QFileDialog>([seen, name](QFileDialog *dialog) {
        seen->shown = true;
        seen->acceptMode = dialog->acceptMode();
        seen->fileMode = dialog->fileMode();
        seen->nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
        // The Qt option says that the dialog does not ask, so it is negated here.
        seen->confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        seen->nameFilters = dialog->nameFilters();
        seen->selectedNameFilter = dialog->selectedNameFilter();
        seen->parent = dialog->parentWidget();
        seen->directory = dialog->directory().absolutePath();
        // fileNameEdit is the object name of the name field in Qt's own dialog. Without that field
        // the dialog is rejected, so that the blocked call returns and the test can fail instead
        // of hanging.
        auto edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            dialog->reject();
            return;
        }
        // The dialog may come up with a name filled in, and the typed keys would be added to it.
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
        // Enter closes the dialog only if it accepts the name; a dialog still open is cancelled so
        // that the call under test ends.
        if (dialog->isVisible())
            dialog->reject();
    });
    return seen;
}

// Records the folder the next file dialog shows, then cancels it.
std::shared_ptr<DialogSeen> lookAtNextDialog()
{
    auto seen = std::make_shared<DialogSeen>();
    answerNextModal<QFileDialog>([seen](QFileDialog *dialog) {
        seen->shown = true;
        seen->directory = dialog->directory().absolutePath();
        dialog->reject();
    });
    return seen;
}

// A window whose dialogs have a real parent.
class ParentedFileWindow : public FakeFileWindow {
public:
    // Replaces the null parent of the base, so that a test can see which parent the dialog was
    // given.
    QWidget *dialogParent() override { return &widget; }
    QWidget widget;
};

// The *.* of the menu's filter string shows up here as *, the pattern that also matches a name
// without a dot.
const QStringList kMenuFilters{"Tutti i file (*)", "File di testo (*.txt)", "File Quodex (*.zam)"};

} // namespace

class CommonDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(folder.isValid());
        for (const QString &name : entriesOf(folder.path()))
            QFile::remove(folder.filePath(name));
        // Entered anew for each test and left in cleanup, so that the process is out of the folder
        // before it is deleted.
        here = std::make_unique<CurrentDirectory>(folder.path());
    }
    void cleanup() { here.reset(); }

    void openDialogLoadsTheTypedFile()
    {
        writeBytes(folder.filePath("prog.zam"), "001 1 001 1 R\r\n");
        writeBytes(folder.filePath("note.txt"), "nota\r\n");
        ParentedFileWindow window;
        CommonDialog CMDialog1;
        auto seen = typeIntoNextDialog(QStringLiteral("prog.zam"));
        loadThroughDialog(window, CMDialog1);

        QVERIFY(seen->shown);
        QCOMPARE(seen->acceptMode, QFileDialog::AcceptOpen);
        QCOMPARE(seen->fileMode, QFileDialog::ExistingFile);
        QVERIFY(seen->nonNative);
        QCOMPARE(seen->nameFilters, kMenuFilters);
        QCOMPARE(seen->selectedNameFilter, QStringLiteral("File Quodex (*.zam)"));
        QCOMPARE(seen->parent, &window.widget);
        QCOMPARE(seen->directory, folder.path());
        // Only the bare name was typed; the dialog hands back the absolute path.
        QCOMPARE(CMDialog1.FileName, QDir(folder.path()).absoluteFilePath("prog.zam"));
        QCOMPARE(window.text1.text(), Text("001 1 001 1 R\r\n"));
        QCOMPARE(window.caption, "File del programma: " + CMDialog1.FileName);
        QVERIFY(window.boxes.shown.empty());
    }

    void saveDialogLeavesTheOverwriteQuestionToSaveFile()
    {
        writeBytes(folder.filePath("prog.zam"), "old\r\n");
        FakeFileWindow window;
        window.text1.setText("001 1 001 1 R");
        // The overwrite question goes to the window's recording boxes, which answer it with Yes.
        window.boxes.answerYes = true;
        CommonDialog CMDialog1;
        auto seen = typeIntoNextDialog(QStringLiteral("prog.zam"));
        bool dialogAskedItself = false;
        // Watches for a question box of Qt's own. If one came up, it would be answered Yes, so
        // that the save could go on and the flag report it.
        QPointer<QTimer> watch = answerNextModal<QMessageBox>([&](QMessageBox *box) {
            dialogAskedItself = true;
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->accept();
        });
        saveThroughDialog(window, CMDialog1);
        // If no box came up, the watch is still waiting and could catch a box of a later test. The
        // QPointer is null if the timer has already gone, and deleting null does nothing.
        delete watch.data();

        QVERIFY(seen->shown);
        QCOMPARE(seen->acceptMode, QFileDialog::AcceptSave);
        QVERIFY(!seen->confirmsOverwrite);
        QVERIFY(seen->nonNative);
        QCOMPARE(seen->nameFilters, kMenuFilters);
        QCOMPARE(seen->selectedNameFilter, QStringLiteral("File Quodex (*.zam)"));
        QVERIFY(!dialogAskedItself);
        QCOMPARE(window.boxes.shown, std::vector<Box>{Box::Overwrite});
        // The editor text has no final line end; saving adds one.
        QCOMPARE(readBytes(folder.filePath("prog.zam")), Text("001 1 001 1 R\r\n"));
        // Saving, unlike loading, leaves the caption alone.
        QCOMPARE(window.caption, kStartCaption);
    }

    // A name typed without an extension while the *.zam files are shown is
    // saved with it.
    void saveDialogGivesATypedNameTheZamExtension()
    {
        FakeFileWindow window;
        CommonDialog CMDialog1;
        typeIntoNextDialog(QStringLiteral("programma"));
        saveThroughDialog(window, CMDialog1);
        QCOMPARE(CMDialog1.FileName, QDir(folder.path()).absoluteFilePath("programma.zam"));
        // Even an empty editor gives a file of one line end.
        QCOMPARE(readBytes(CMDialog1.FileName), Text("\r\n"));
        QVERIFY(window.boxes.shown.empty());
    }

    void cancelledDialogsDoNothing()
    {
        writeBytes(folder.filePath("prog.zam"), "old\r\n");
        FakeFileWindow window;
        window.text1.setText("001 1 001 1 R");
        CommonDialog CMDialog1;
        answerNextModal<QFileDialog>(
            [](QFileDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        loadThroughDialog(window, CMDialog1);
        answerNextModal<QFileDialog>(
            [](QFileDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        saveThroughDialog(window, CMDialog1);

        // FileName was empty before the two dialogs, and a cancelled one stores no name.
        QVERIFY(CMDialog1.FileName.isEmpty());
        QVERIFY(window.boxes.shown.empty());
        QCOMPARE(window.text1.text(), Text("001 1 001 1 R"));
        QCOMPARE(window.caption, kStartCaption);
        QCOMPARE(entriesOf(folder.path()), QStringList{"prog.zam"});
        QCOMPARE(readBytes(folder.filePath("prog.zam")), Text("old\r\n"));
    }

    void dialogsOpenWhereTheLastFileWasChosen()
    {
        QVERIFY(QDir(folder.path()).mkdir("sub"));
        const QString sub = QDir(folder.path()).filePath("sub");
        FakeFileWindow window;
        CommonDialog CMDialog1;
        // This test creates no prog.zam in sub: the folder part of the last name is enough to
        // decide where the dialogs open.
        CMDialog1.FileName = QDir(sub).filePath("prog.zam");

        auto load = lookAtNextDialog();
        loadThroughDialog(window, CMDialog1);
        auto save = lookAtNextDialog();
        saveThroughDialog(window, CMDialog1);
        QVERIFY(load->shown && save->shown);
        QCOMPARE(load->directory, sub);
        QCOMPARE(save->directory, sub);
        // The dialogs opened in sub without moving the process there; otherwise relative file
        // names would resolve differently afterwards.
        QCOMPARE(QDir::currentPath(), folder.path());
    }

private:
    // One folder for all test functions, since Qt Test runs them on a single object.
    QTemporaryDir folder;
    std::unique_ptr<CurrentDirectory> here;
};

} // namespace zam

// Widgets need a QApplication, which this main creates. The moc output is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(zam::CommonDialogTest)
#include "common_dialog_qtest.moc"
