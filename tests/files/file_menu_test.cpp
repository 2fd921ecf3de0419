/*
 * Runs the load, save and help procedures of the file menu against a window double and a dialog
 * whose chooser is replaced, so that no real dialog opens. A test sets the answer with choose or
 * cancel, calls the procedure, then looks at the recorded requests, the editor text, the caption,
 * the boxes shown and the files on disk. The later fixtures also point environment variables at
 * temporary folders, and their SetUp runs the base one first, because that is what installs the
 * chooser.
 */
#include "fake_file_window.h"
#include "file_helpers.h"
#include "files/file_menu.h"
#include "files/help_file.h"
#include "without_file_powers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QStandardPaths>

#include <fstream>
#include <ostream>

namespace zam {
namespace {

using testing_support::CurrentDirectory;
using testing_support::entriesOf;
using testing_support::FakeFileWindow;
using testing_support::kStartCaption;
using testing_support::readBytes;
using testing_support::writeBytes;
using Box = testing_support::RecordingMessageBoxes::Box;

// The dialog step played by the test: records each request and answers with
// a path, or cancels.
class MenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The chooser reads answer at the moment of the call, so a test can change it between two
        // dialogs without installing another chooser.
        CMDialog1.setChooser([this](QWidget *, const FileDialogRequest &request) {
            requests.push_back(request);
            return answer;
        });
    }
    // 2 is the place of the *.zam filter counted from 0, so each chosen path comes with that
    // filter selected.
    void choose(const QString &path) { answer = FileDialogChoice{path, 2}; }
    void cancel() { answer.reset(); }
    QString path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
    FakeFileWindow window;
    CommonDialog CMDialog1;
    std::optional<FileDialogChoice> answer;
    std::vector<FileDialogRequest> requests;
};

// A file menu item and the dialog it asks for.
struct MenuItemCase {
    const char *name;
    void (*click)(FileWindow &, CommonDialog &);
    FileDialogRequest::Mode mode;
    const char *filter;
};

// Lets a failure message show the item's name instead of the raw bytes of the struct.
void PrintTo(const MenuItemCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuItemTest : public MenuTest, public testing::WithParamInterface<MenuItemCase> {};

TEST_P(MenuItemTest, OffersItsFiltersWithZamPreselected)
{
    const MenuItemCase &c = GetParam();
    cancel();
    c.click(window, CMDialog1);
    // Must be an ASSERT: the lines below index requests[0], which does not exist if no dialog was
    // asked for.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].mode, c.mode);
    EXPECT_EQ(CMDialog1.Filter, QString::fromLatin1(c.filter));
    // FilterIndex counts from 1 and selectedFilter indexes the list from 0, so 3 here and 2 in the
    // request mean the same third filter.
    EXPECT_EQ(CMDialog1.FilterIndex, 3);
    EXPECT_EQ(requests[0].nameFilters.value(requests[0].selectedFilter), "File Quodex (*.zam)");
}

// The two filter strings differ in their blanks, and each is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Items, MenuItemTest,
    testing::Values(MenuItemCase{"Load", loadThroughDialog, FileDialogRequest::Mode::Open,
                                 "Tutti i file (*.*)|*.*| File di testo (*.txt)|"
                                 "*.txt| File Quodex (*.zam)|*.zam"},
                    MenuItemCase{"Save", saveThroughDialog, FileDialogRequest::Mode::Save,
                                 "Tutti i file (*.*)|*.*|File di testo (*.txt)|"
                                 "*.txt|File Quodex (*.zam)|*.zam"}),
    [](const testing::TestParamInfo<MenuItemCase> &info) { return std::string(info.param.name); });

TEST_F(MenuTest, CancelledDialogsDoNothing)
{
    writeBytes(path("p.zam"), "002 1 002 1 R\r\n");
    window.text1.setText("001 1 001 1 R");
    // Names an existing file whose text differs from the editor's, so a procedure that went on
    // after the cancel would be seen, by a changed editor or a changed file.
    CMDialog1.FileName = path("p.zam");
    cancel();
    loadThroughDialog(window, CMDialog1);
    saveThroughDialog(window, CMDialog1);
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_TRUE(window.boxes.shown.empty());
    EXPECT_EQ(window.text1.text(), "001 1 001 1 R");
    EXPECT_EQ(window.caption, kStartCaption);
    EXPECT_EQ(readBytes(path("p.zam")), "002 1 002 1 R\r\n");
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"p.zam"});
}

TEST_F(MenuTest, LoadReadsTheChosenFile)
{
    writeBytes(path("p.zam"), "002 1 002 1 R\r\n");
    choose(path("p.zam"));
    loadThroughDialog(window, CMDialog1);
    EXPECT_EQ(CMDialog1.FileName, path("p.zam"));
    EXPECT_EQ(window.text1.text(), "002 1 002 1 R\r\n");
    EXPECT_EQ(window.caption, "File del programma: " + path("p.zam"));
}

TEST_F(MenuTest, SaveWritesTheChosenFileAskingOnlyOnce)
{
    writeBytes(path("p.zam"), "old\r\n");
    window.text1.setText("001 1 001 1 R");
    // Without a yes the existing file would not be replaced; the single Overwrite box below shows
    // that the question is not put twice.
    window.boxes.answerYes = true;
    choose(path("p.zam"));
    saveThroughDialog(window, CMDialog1);
    EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::Overwrite});
    // The editor text has no line end, but the file gets one after its last line.
    EXPECT_EQ(readBytes(path("p.zam")), "001 1 001 1 R\r\n");
    // Saving leaves the caption alone, unlike loading.
    EXPECT_EQ(window.caption, kStartCaption);
}

TEST_F(MenuTest, HelpLoadsHelpZamFromTheCurrentDirectory)
{
    writeBytes(path("help.zam"), "Guida\r\n");
    CurrentDirectory here(folder.path());
    openHelpText(window);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(window.boxes.shown.empty());
    EXPECT_EQ(window.text1.text(), "Guida\r\n");
    // The caption holds the bare name, not the full path that a load through the dialog shows.
    EXPECT_EQ(window.caption, "File del programma: help.zam");
}

// The system's data folders are folders of the test's own, where the help
// text may or may not be installed.
class HelpTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        savedDataDirs = qgetenv("XDG_DATA_DIRS");
        savedDataHome = qgetenv("XDG_DATA_HOME");
        // Both variables are redirected, so that a help text really installed on the computer
        // cannot be found and change the result.
        qputenv("XDG_DATA_DIRS", dataDirs.path().toUtf8());
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_DIRS", savedDataDirs);
        qputenv("XDG_DATA_HOME", savedDataHome);
    }
    void install(const Text &help)
    {
        // mkpath comes first because opening a file for writing does not make its folder.
        ASSERT_TRUE(QDir(dataDirs.path()).mkpath("zam"));
        writeBytes(QDir(dataDirs.path()).filePath("zam/help.zam"), help);
    }

    QTemporaryDir dataDirs;
    QTemporaryDir dataHome;
    QByteArray savedDataDirs;
    QByteArray savedDataHome;
};

TEST_F(HelpTest, HelpElsewhereShowsTheInstalledHelpText)
{
    install("Guida installata\r\n");
    CurrentDirectory here(folder.path());
    openHelpText(window);
    // The missing file in the current directory is passed over silently; the failure box is kept
    // for when no help text is found at all.
    EXPECT_TRUE(window.boxes.shown.empty());
    EXPECT_EQ(window.text1.text(), "Guida installata\r\n");
    EXPECT_EQ(window.caption, "File del programma: help.zam");
}

TEST_F(HelpTest, HelpZamInTheCurrentDirectoryComesFirst)
{
    install("Guida installata\r\n");
    // The two texts differ, so the editor shows which of the files was read.
    writeBytes(path("help.zam"), "Guida\r\n");
    CurrentDirectory here(folder.path());
    openHelpText(window);
    EXPECT_EQ(window.text1.text(), "Guida\r\n");
    EXPECT_EQ(window.caption, "File del programma: help.zam");
}

TEST_F(HelpTest, HelpWithoutHelpZamShowsTheLoadFailure)
{
    // Nothing is installed and the current directory is empty, so both places fail; the text set
    // here must outlive the failure.
    window.text1.setText("001 1 001 1 R");
    CurrentDirectory here(folder.path());
    openHelpText(window);
    EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::LoadFailed});
    EXPECT_EQ(window.text1.text(), "001 1 001 1 R");
    EXPECT_EQ(window.caption, kStartCaption);
}

// With the application object the window program has, the folder beside the
// program's binary is looked at first; a help text missing there is looked
// for in the data folders.
class InstalledHelpTest : public HelpTest {
protected:
    InstalledHelpTest() : application(argc, argv) {}
    QString besideBinary() const
    {
        // cleanPath folds any ".." in the joined path, so that it can be compared as a string with
        // what installedHelpFile returns.
        return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral(ZAM_DATA_FROM_BINARY "/zam/help.zam")));
    }

    // QCoreApplication keeps referring to argc and argv, so these must live as long as it does.
    // Members are built in order of declaration and destroyed in reverse, which is why application
    // stands last.
    int argc = 1;
    char name[10] = "zam-tests";
    char *argv[2] = {name, nullptr};
    QCoreApplication application;
};

TEST_F(InstalledHelpTest, MissingBesideTheBinaryFallsBackOnTheDataFolders)
{
    // A file left here by another run would be found first and the fallback never tried.
    ASSERT_FALSE(QFileInfo::exists(besideBinary()));
    install("Guida installata\r\n");
    EXPECT_EQ(installedHelpFile(), QDir(dataDirs.path()).filePath("zam/help.zam"));
}

TEST_F(InstalledHelpTest, BesideTheBinaryComesBeforeTheDataFolders)
{
    install("Guida installata\r\n");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(besideBinary()).path()));
    writeBytes(besideBinary(), "Guida accanto\r\n");
    const QString found = installedHelpFile();
    // Removed before the check, since this file lies outside the temporary folders and would make
    // the fallback test above stop at its ASSERT.
    QFile::remove(besideBinary());
    EXPECT_EQ(found, besideBinary());
}

TEST_F(MenuTest, HelpShowsTheShippedHelpText)
{
    CurrentDirectory here(QStringLiteral(ZAM_RESOURCES_DIR));
    openHelpText(window);
    EXPECT_TRUE(window.boxes.shown.empty());
    EXPECT_EQ(window.caption, "File del programma: help.zam");
    // The relative name is read in the resources folder, which the guard has made current.
    EXPECT_EQ(window.text1.text(), readBytes(QStringLiteral("help.zam")));
    EXPECT_GT(window.machine.LineCount, 50);
}

// The user's home is a folder of the test's own, so that the documents
// folder the save dialog falls back on can be seen being made.
class StartFolderTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        savedHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        // With this unset, the settings that can move the documents folder are looked for under
        // the test's home, which has none, so documents() is the default place.
        qunsetenv("XDG_CONFIG_HOME");
        cancel();
    }
    void TearDown() override { qputenv("HOME", savedHome); }
    QString documents() const { return QDir(home.path()).filePath("Documents"); }
    QString lastDirectory() const { return requests.back().directory; }

    QTemporaryDir home;
    QByteArray savedHome;
};

TEST_F(StartFolderTest, AtFirstBothDialogsOpenInTheCurrentDirectory)
{
    CurrentDirectory here(folder.path());
    loadThroughDialog(window, CMDialog1);
    EXPECT_EQ(lastDirectory(), folder.path());
    saveThroughDialog(window, CMDialog1);
    EXPECT_EQ(lastDirectory(), folder.path());
    // Asking for a start folder must not create the documents folder as a side effect.
    EXPECT_FALSE(QFileInfo::exists(documents()));
}

TEST_F(StartFolderTest, BothDialogsOpenInTheFolderOfTheFileLastChosen)
{
    // A folder other than the current one, so that the two possible start folders can be told
    // apart.
    QTemporaryDir other;
    writeBytes(QDir(other.path()).filePath("p.zam"), "001 1 001 1 R\r\n");
    CurrentDirectory here(folder.path());
    choose(QDir(other.path()).filePath("p.zam"));
    loadThroughDialog(window, CMDialog1);
    // The cancelled save and load that follow keep the remembered file, so its folder is offered
    // each time.
    cancel();
    saveThroughDialog(window, CMDialog1);
    EXPECT_EQ(lastDirectory(), other.path());
    EXPECT_EQ(requests.back().fileName, "p.zam");
    loadThroughDialog(window, CMDialog1);
    EXPECT_EQ(lastDirectory(), other.path());
    // Choosing a file elsewhere does not move the process's current directory.
    EXPECT_EQ(QDir::currentPath(), folder.path());
}

TEST_F(StartFolderTest, SaveFromAReadOnlyFolderOpensInTheDocumentsFolder)
{
    // Superuser powers override permission bits, and the folder made read-only below would then
    // still be writable. When the helper returns true, the rest of this body is not run.
    if (testing_support::ranWithoutFilePowers())
        return;
    // The folder has to exist beforehand; without it the save dialog would open in the home
    // folder.
    ASSERT_TRUE(QDir().mkpath(documents()));
    const QString examples = QDir(folder.path()).filePath("examples");
    ASSERT_TRUE(QDir().mkpath(examples));
    writeBytes(QDir(examples).filePath("somma.zam"), "001 1 001 1 R\r\n");
    // Read and execute let the owner list the folder and open its files, but not create new ones
    // in it.
    QFile::setPermissions(examples, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    CurrentDirectory here(examples);

    loadThroughDialog(window, CMDialog1);
    EXPECT_EQ(lastDirectory(), examples);
    choose(QDir(examples).filePath("somma.zam"));
    loadThroughDialog(window, CMDialog1);
    cancel();
    saveThroughDialog(window, CMDialog1);
    // Write permission comes back before the checks, so that the temporary folder can be emptied
    // and removed when the fixture goes.
    QFile::setPermissions(examples,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_EQ(lastDirectory(), documents());
    // Only the folder is replaced; the name of the loaded file is still offered.
    EXPECT_EQ(requests.back().fileName, "somma.zam");
    EXPECT_TRUE(QFileInfo(documents()).isDir());
    // Loading needs no write access, so it returns to the examples: the fallback of the save
    // dialog has not overwritten the remembered file.
    loadThroughDialog(window, CMDialog1);
    EXPECT_EQ(lastDirectory(), examples);
}

TEST_F(StartFolderTest, SaveAfterTheLastFolderWentAwayOpensInTheDocumentsFolder)
{
    // The inner block ends the life of the temporary folder, which deletes it and leaves a path
    // whose folder no longer exists.
    QString gone;
    {
        QTemporaryDir other;
        gone = QDir(other.path()).filePath("p.zam");
    }
    ASSERT_TRUE(QDir().mkpath(documents()));
    // Set directly, because a file that is gone could not be loaded to make it the last one
    // chosen.
    CMDialog1.FileName = gone;
    saveThroughDialog(window, CMDialog1);
    EXPECT_EQ(lastDirectory(), documents());
}

// Without a documents folder the dialog opens in the home folder, and a
// cancelled dialog has made no folder.
TEST_F(StartFolderTest, ACancelledSaveMakesNoFolder)
{
    QString gone;
    {
        QTemporaryDir other;
        gone = QDir(other.path()).filePath("p.zam");
    }
    CMDialog1.FileName = gone;
    saveThroughDialog(window, CMDialog1);
    EXPECT_EQ(lastDirectory(), home.path());
    // The listing includes hidden names, so an empty one proves that nothing at all was made in
    // the home folder.
    EXPECT_EQ(entriesOf(home.path()), QStringList{});
}

// A name typed without an extension while the *.zam files are shown is
// saved as NAME.zam, and the dialog remembers that name.
TEST_F(MenuTest, SaveWithTheZamFilterAddsTheExtension)
{
    window.text1.setText("001 1 001 1 R");
    choose(path("mio"));
    saveThroughDialog(window, CMDialog1);
    // One entry only: no file under the bare name "mio" is left beside "mio.zam".
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"mio.zam"});
    EXPECT_EQ(readBytes(path("mio.zam")), "001 1 001 1 R\r\n");
    EXPECT_EQ(CMDialog1.FileName, path("mio.zam"));
}

} // namespace
} // namespace zam
