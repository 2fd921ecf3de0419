// A program file named on the command line, loaded into the shown window:
// the same editor text, cached lines and caption as File > Load gives for
// that file, the transition table untouched, and the load failure message
// over the window for a file that cannot be read.

#include "support/modal_answerer.h"
#include "support/start_caption.h"
#include "support/zam_window_test.h"

#include "app/open_program_file.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

using namespace zam;
using namespace zam::testing_support;

namespace {

// A window with the unary adder typed and loaded, so that the table and the
// cached lines have something to keep.
std::unique_ptr<ZamFixture> windowWithAProgram()
{
    auto z = std::make_unique<ZamFixture>();
    if (!z->show())
        qFatal("the window was not shown");
    z->typeLines(kUnaryAdder);
    z->click("Command1");
    return z;
}

// The same window after File > Load of path, for comparison.
std::unique_ptr<ZamFixture> loadedThroughTheMenu(const QString &path)
{
    auto z = windowWithAProgram();
    z->loadThroughFileMenu(path);
    return z;
}

} // namespace

class OpenProgramFileTest : public ZamWindowTest {
    Q_OBJECT
private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        z = windowWithAProgram();
    }
    void cleanup()
    {
        closeWindow();
        folder.reset();
    }

    void loadsTheFileAsFileLoadDoes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("editorText");
        QTest::newRow("program") << QByteArray("005 a 006 b R\r\n000\r\n")
                                 << QByteArray("005 a 006 b R\r\n000\r\n");
        QTest::newRow("NUL inside")
            << QByteArray("001 1 002 0 R\r\n0\0 after", 23) << QByteArray("001 1 002 0 R\r\n0");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void loadsTheFileAsFileLoadDoes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, editorText);
        const QString path = folder->filePath(QStringLiteral("programma.zam"));
        writeFile(path, file);

        openProgramFile(*z->window, path);

        QCOMPARE(QByteArray::fromStdString(z->editor()->text()), editorText);
        QCOMPARE(z->window->windowTitle(), QStringLiteral("File del programma: ") + path);
        QCOMPARE(z->machine().Transitions.entry(1, '1'), std::string_view("001 1 R"));
        QCOMPARE(z->machine().Transitions.entry(5, 'a'), std::string_view());
        const auto menu = loadedThroughTheMenu(path);
        QCOMPARE(z->editor()->text(), menu->editor()->text());
        QCOMPARE(z->window->windowTitle(), menu->window->windowTitle());
        QCOMPARE(z->machine().LineCount, menu->machine().LineCount);
        QVERIFY(z->machine().ProgLines == menu->machine().ProgLines);
        // The file dialogs go on from that file, as after File > Load: Load
        // opens in its folder and Save offers it.
        QCOMPARE(z->window->fileDialog().FileName, menu->window->fileDialog().FileName);
    }

    void aRelativeNameIsShownAsTheFullPath()
    {
        writeFile(folder->filePath(QStringLiteral("rel.zam")), "001 1 001 1 R\r\n");
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder->path()));
        openProgramFile(*z->window, QStringLiteral("./sub/../rel.zam"));
        QDir::setCurrent(before);
        QCOMPARE(z->editor()->text(), Text("001 1 001 1 R\r\n"));
        QCOMPARE(z->window->windowTitle(),
                 QStringLiteral("File del programma: ") + QDir(folder->path()).filePath("rel.zam"));
    }

    void aFileThatCannotBeReadShowsTheLoadFailureOverTheWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("missing.zam");
        QTest::newRow("folder") << QStringLiteral(".");
        QTest::newRow("empty name") << QString();
    }

    void aFileThatCannotBeReadShowsTheLoadFailureOverTheWindow()
    {
        QFETCH(QString, name);
        const QString argument = name.isEmpty() ? name : folder->filePath(name);
        const Text before = z->editor()->text();
        QString title, text;
        QWidget *parent = nullptr;
        answerNextModal<QMessageBox>([&](QMessageBox *box) {
            title = box->windowTitle();
            text = box->text();
            parent = box->parentWidget();
            box->accept();
        });
        openProgramFile(*z->window, argument);
        QCOMPARE(title, QStringLiteral("Editor di testo"));
        QCOMPARE(text,
                 QStringLiteral(
                     "Si è verificato un errore mentre si cercava di aprire il file, riprovare."));
        QCOMPARE(parent, z->window.get());
        QCOMPARE(z->editor()->text(), before);
        QCOMPARE(z->window->windowTitle(), kStartCaption);
        QCOMPARE(z->machine().Transitions.entry(1, '1'), std::string_view("001 1 R"));
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
};

QTEST_MAIN(OpenProgramFileTest)
#include "open_program_file_test.moc"
