/*
 * Tests SaveFile and LoadFile on real files in a temporary folder, with a fake window that records
 * its caption and message boxes. A typical test writes a file, sets the editor text and the answer
 * to the overwrite question, saves or loads, and then compares the file's bytes, the folder's
 * entries and the boxes. Failures are provoked by guards that limit the file size, withdraw write
 * access or mount a small disk, and that undo this at the end of their scope. Tests that depend on
 * permissions go through ranWithoutFilePowers, because root is not bound by them.
 */
#include "fake_file_window.h"
#include "file_helpers.h"
#include "files/program_files.h"
#include "without_file_powers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// A file system that makes no reservations, for the tests that set this: the
// save's call reaches this double rather than the C library's.
static bool fileSystemWithoutReservations = false;

// Being defined in the program itself, this is found before the C library's function of the same
// name; extern "C" keeps the name unmangled so that the two match.
extern "C" int posix_fallocate(int fd, off_t offset, off_t length)
{
    // posix_fallocate returns its error number and leaves errno alone, so the double does the
    // same.
    if (fileSystemWithoutReservations)
        return EOPNOTSUPP;
    using Fallocate = int (*)(int, off_t, off_t);
    // RTLD_NEXT finds the definition after this one; a plain call by name would come back here
    // without end.
    static const auto real = reinterpret_cast<Fallocate>(::dlsym(RTLD_NEXT, "posix_fallocate"));
    return real(fd, offset, length);
}

namespace zam {
namespace {

using testing_support::entriesOf;
using testing_support::FakeFileWindow;
using testing_support::kStartCaption;
using testing_support::readBytes;
using testing_support::writeBytes;
using Box = testing_support::RecordingMessageBoxes::Box;

class Module1Test : public testing::Test {
protected:
    QString path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }
    void save(const char *name) { SaveFile(window, path(name)); }
    void load(const char *name) { LoadFile(window, path(name)); }
    Text editorText() const { return window.text1.text(); }
    void expectAFailedWriteInPlaceKeepsTheOldFile(bool withoutReservations);

    QTemporaryDir folder;
    FakeFileWindow window;
};

// Saving adds a CR LF after the text and loading keeps it: two lines in the editor become three,
// then four.
TEST_F(Module1Test, SaveThenLoadGrowsOneEmptyLineEachTime)
{
    window.text1.setText("001 1 001 1 R\r\n000");
    save("p.zam");
    EXPECT_EQ(readBytes(path("p.zam")), "001 1 001 1 R\r\n000\r\n");

    load("p.zam");
    EXPECT_EQ(editorText(), "001 1 001 1 R\r\n000\r\n");
    EXPECT_EQ(window.machine.LineCount, 3);

    window.boxes.answerYes = true;
    save("p.zam");
    load("p.zam");
    EXPECT_EQ(editorText(), "001 1 001 1 R\r\n000\r\n\r\n");
    EXPECT_EQ(window.machine.LineCount, 4);
    // The first save met no file, so one question stands for two saves.
    EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::Overwrite});
}

TEST_F(Module1Test, EmptyEditorSavesOneLineEnd)
{
    save("empty.zam");
    EXPECT_EQ(readBytes(path("empty.zam")), "\r\n");
    EXPECT_TRUE(window.boxes.shown.empty());
}

TEST_F(Module1Test, NewNameIsWrittenWithoutAQuestion)
{
    window.text1.setText("001 1 002 0 R");
    save("new.zam");
    EXPECT_EQ(readBytes(path("new.zam")), "001 1 002 0 R\r\n");
    EXPECT_TRUE(window.boxes.shown.empty());
}

// The answer to the overwrite question: No leaves the file and shows nothing
// more, Yes replaces the whole of a longer file.
struct OverwriteCase {
    const char *answer;
    bool answerYes;
    Text old;
    Text after;
};

void PrintTo(const OverwriteCase &c, std::ostream *os)
{
    *os << c.answer;
}

class OverwriteTest : public Module1Test, public testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, AnswerDecidesTheFileAndNothingMoreIsShown)
{
    const OverwriteCase &c = GetParam();
    writeBytes(path("old.zam"), c.old);
    window.text1.setText("new");
    window.boxes.answerYes = c.answerYes;
    save("old.zam");
    EXPECT_EQ(readBytes(path("old.zam")), c.after);
    EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::Overwrite});
    // A temporary file left behind would show up here.
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"old.zam"});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OverwriteTest,
    testing::Values(OverwriteCase{"No", false, "old\r\n", "old\r\n"},
                    OverwriteCase{"Yes", true, "a much longer old content\r\nwith two lines\r\n",
                                  "new\r\n"}),
    [](const testing::TestParamInfo<OverwriteCase> &info) {
        return std::string(info.param.answer);
    });

TEST_F(Module1Test, SavingNeverChangesTheCaptionOrTheEditor)
{
    window.text1.setText("001 1 001 1 R");
    window.boxes.answerYes = true;
    save("a.zam");
    save("a.zam");
    // The third outcome, a failed save, after a new file and an overwritten one.
    save("no/such/folder/a.zam");
    EXPECT_EQ(window.caption, kStartCaption);
    EXPECT_EQ(window.captionSets, 0);
    EXPECT_EQ(editorText(), "001 1 001 1 R");
}

TEST_F(Module1Test, TargetThatIsAFolderFailsWithoutAQuestion)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("prog.zam"));
    // The folder is not empty, so that a removal or replacement would lose something the test can
    // see.
    writeBytes(path("prog.zam/inside.txt"), "kept");
    window.text1.setText("001 1 001 1 R");
    save("prog.zam");
    EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::SaveFailed});
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"prog.zam"});
    EXPECT_EQ(entriesOf(path("prog.zam")), QStringList{"inside.txt"});
    EXPECT_EQ(readBytes(path("prog.zam/inside.txt")), "kept");
}

TEST_F(Module1Test, PathUnderAMissingFolderFails)
{
    save("missing/p.zam");
    EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::SaveFailed});
    EXPECT_TRUE(entriesOf(folder.path()).isEmpty());
}

// With 251 letters and the four characters of .zam the name is at the limit, so a temporary file
// named by adding to it could not be created.
TEST_F(Module1Test, TheLongestNamesAreSavedNewAndOver)
{
    // 255 bytes, as long as a name may be here.
    const QString name = QString(251, 'p') + ".zam";
    const QString file = folder.filePath(name);
    window.text1.setText("001 1 001 1 R");
    SaveFile(window, file);
    window.text1.setText("001 1 002 0 R");
    window.boxes.answerYes = true;
    SaveFile(window, file);
    EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::Overwrite});
    EXPECT_EQ(readBytes(file), "001 1 002 0 R\r\n");
    EXPECT_EQ(entriesOf(folder.path()), QStringList{name});
}

TEST_F(Module1Test, EmptyNameFails)
{
    SaveFile(window, QString());
    EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::SaveFailed});
}

// Writes fail beyond a size limit, as on a full disk; the limit is the
// process's own, so it stops root too.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit falls, because its default action ends the process; once
    // ignored, the write fails with EFBIG instead. Only the soft limit is lowered, so a process
    // without root's powers may raise it again.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int);
};

TEST_F(Module1Test, WriteErrorKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const Text old = "001 1 001 1 R\r\n000\r\n";
    writeBytes(path("p.zam"), old);
    window.text1.setText(Text(30000, '1'));
    window.boxes.answerYes = true;
    {
        // The new text of 30000 characters passes the limit; the guard ends before the checks so
        // that nothing else runs under it.
        FileSizeLimit limit(4096);
        save("p.zam");
    }
    EXPECT_EQ(window.boxes.shown, (std::vector<Box>{Box::Overwrite, Box::SaveFailed}));
    EXPECT_EQ(readBytes(path("p.zam")), old);
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"p.zam"});
}

// Leaves a folder read-only for the guard's life.
class ReadOnlyFolder {
public:
    // The execute bit stays, so files in the folder can still be opened, but none can be created,
    // renamed or removed there.
    explicit ReadOnlyFolder(const QString &folder) : folder_(folder)
    {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Write access must come back, or the temporary folder could not delete its contents.
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
    }

private:
    QString folder_;
};

TEST_F(Module1Test, ReadOnlyFolderSavesAWritableFileInPlace)
{
    // Root writes whatever the permission bits say. A true result means the test has been run in a
    // child without those powers, so this process has nothing left to do.
    if (testing_support::ranWithoutFilePowers())
        return;
    writeBytes(path("p.zam"), "old\r\n");
    window.text1.setText("new");
    window.boxes.answerYes = true;
    {
        ReadOnlyFolder readOnly(folder.path());
        // No second file can be made beside p.zam here, so the new bytes have to go into the
        // existing one.
        save("p.zam");
    }
    EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::Overwrite});
    EXPECT_EQ(readBytes(path("p.zam")), "new\r\n");
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"p.zam"});
}

TEST_F(Module1Test, NewFileInAReadOnlyFolderFails)
{
    if (testing_support::ranWithoutFilePowers())
        return;
    {
        ReadOnlyFolder readOnly(folder.path());
        save("p.zam");
    }
    EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::SaveFailed});
    EXPECT_TRUE(entriesOf(folder.path()).isEmpty());
}

// A program file of 3032 bytes, its lines ended by CR LF.
Text oldProgramFile()
{
    Text bytes;
    for (int line = 0; bytes.size() < 3032; ++line)
        bytes += "001 1 001 1 R\r\n";
    // The loop stops at 203 lines of 15 bytes, 3045 in all. Cutting to 3030 leaves 202 whole
    // lines, and the last CR LF brings the total to 3032.
    bytes.resize(3030);
    return bytes + "\r\n";
}

// A save over a 3032-byte file in a folder that cannot be written, whose
// write in place fails at 4096 bytes: the old file stays whole and alone.
void Module1Test::expectAFailedWriteInPlaceKeepsTheOldFile(bool withoutReservations)
{
    const Text old = oldProgramFile();
    writeBytes(path("p.zam"), old);
    window.text1.setText(Text(8000, '1'));
    window.boxes.answerYes = true;
    {
        ReadOnlyFolder readOnly(folder.path());
        // 4096 lies between the old 3032 bytes and the new 8002, so the new text cannot be written
        // in full, while the old one still fits if it has to be put back.
        FileSizeLimit limit(4096);
        fileSystemWithoutReservations = withoutReservations;
        save("p.zam");
        // The flag is global, so it is cleared for the tests that follow.
        fileSystemWithoutReservations = false;
    }
    EXPECT_EQ(window.boxes.shown, (std::vector<Box>{Box::Overwrite, Box::SaveFailed}));
    EXPECT_EQ(readBytes(path("p.zam")), old);
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"p.zam"});
}

TEST_F(Module1Test, WriteErrorInAReadOnlyFolderKeepsTheOldFile)
{
    if (testing_support::ranWithoutFilePowers())
        return;
    // The real posix_fallocate is itself bound by the size limit, so a request for 8002 bytes can
    // fail before a byte is written.
    expectAFailedWriteInPlaceKeepsTheOldFile(false);
}

TEST_F(Module1Test, FailedWriteInPlaceWithoutAReservationPutsTheOldBytesBack)
{
    if (testing_support::ranWithoutFilePowers())
        return;
    // With the reservation refused as unsupported, the limit is met during the write, when old
    // bytes may already have been overwritten.
    expectAFailedWriteInPlaceKeepsTheOldFile(true);
}

// A tmpfs of 64 KiB mounted on a folder for the guard's life; only root may
// mount one.
class SmallDisk {
public:
    explicit SmallDisk(const QString &folder) : folder_(QFile::encodeName(folder))
    {
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=64k,mode=0755") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// Takes every free byte of the file system holding file.
void fillUp(const QString &file)
{
    QFile filler(file);
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray page(4096, 'x');
    // QFile buffers writes, so a full disk may show only at the flush; either failure ends the
    // loop.
    while (filler.write(page) == page.size() && filler.flush()) {
    }
}

// Names the environment variable that carries the disk's path to the child; while it is unset, the
// test takes the part of the parent.
constexpr char kFullDiskMark[] = "ZAM_TEST_FULL_DISK";

// The disk is mounted and filled by root with its powers; the save runs in
// a child without them, as a user in a folder they may not write.
TEST_F(Module1Test, FullDiskInAReadOnlyFolderKeepsTheOldFileAndSaysSo)
{
    const QString fullDisk = qEnvironmentVariable(kFullDiskMark);
    if (fullDisk.isEmpty()) {
        if (geteuid() != 0)
            GTEST_SKIP() << "only root may mount the small disk";
        const QString disk = path("disk");
        ASSERT_TRUE(QDir(folder.path()).mkdir("disk"));
        // Unmounts on return, before the fixture deletes the folder around it.
        const SmallDisk mounted(disk);
        if (!mounted.mounted())
            GTEST_SKIP() << "tmpfs cannot be mounted here";
        writeBytes(disk + "/p.zam", oldProgramFile());
        fillUp(disk + "/filler");
        ASSERT_EQ(::chmod(QFile::encodeName(disk).constData(), 0555), 0);
        qputenv(kFullDiskMark, disk.toUtf8());
        // The child runs this same test, finds the variable set and goes on to the save below.
        EXPECT_TRUE(testing_support::ranWithoutFilePowers());
        qunsetenv(kFullDiskMark);
        EXPECT_EQ(readBytes(disk + "/p.zam"), oldProgramFile());
        return;
    }
    window.text1.setText(Text(8000, '1'));
    window.boxes.answerYes = true;
    // The old 3032 bytes fit in one page of 4096, the new 8002 need more, and the filler has left
    // none.
    SaveFile(window, fullDisk + "/p.zam");
    EXPECT_EQ(window.boxes.shown, (std::vector<Box>{Box::Overwrite, Box::SaveFailed}));
    EXPECT_EQ(readBytes(fullDisk + "/p.zam"), oldProgramFile());
    EXPECT_EQ(entriesOf(fullDisk), (QStringList{"filler", "p.zam"}));
}

struct UnwritableCase {
    const char *where;
    bool folderReadOnly;
};

void PrintTo(const UnwritableCase &c, std::ostream *os)
{
    *os << c.where;
}

class UnwritableFileTest : public Module1Test,
                           public testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableFileTest, KeepsItsOldContent)
{
    if (testing_support::ranWithoutFilePowers())
        return;
    const QString file = path("p.zam");
    writeBytes(file, "old\r\n");
    // The file itself is read-only. In a writable folder it could still be replaced by a rename,
    // and the save must refuse that as well.
    QFile::setPermissions(file,
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    window.text1.setText("new");
    window.boxes.answerYes = true;
    {
        // An optional lets the guard exist in one case only and still end before the checks.
        std::optional<ReadOnlyFolder> readOnly;
        if (GetParam().folderReadOnly)
            readOnly.emplace(folder.path());
        SaveFile(window, file);
    }
    EXPECT_EQ(window.boxes.shown, (std::vector<Box>{Box::Overwrite, Box::SaveFailed}));
    EXPECT_EQ(readBytes(file), "old\r\n");
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"p.zam"});
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableFileTest,
                         testing::Values(UnwritableCase{"writableFolder", false},
                                         UnwritableCase{"readOnlyFolder", true}),
                         [](const testing::TestParamInfo<UnwritableCase> &info) {
                             return std::string(info.param.where);
                         });

mode_t modeOf(const QString &path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    // Drops the file type but keeps the setuid, setgid and sticky bits: 0104755 becomes 04755.
    return status.st_mode & 07777;
}

class SaveModeTest : public Module1Test {
protected:
    // Saves over a file of each mode in turn. The setuid, setgid and sticky
    // bits are among them: a write by anyone without root's powers clears
    // the first two on the file it writes.
    void saveOverAFileOfEachMode(bool withRootsPowers)
    {
        struct Case {
            mode_t mode;
            bool writableByOwner;
        };
        // A file its owner may not write is saved only with root's powers.
        for (const Case &c :
             {Case{0600, true}, Case{0640, true}, Case{0664, true}, Case{0755, true},
              Case{04755, true}, Case{02755, true}, Case{06750, true}, Case{01644, true},
              Case{07777, true}, Case{0444, false}}) {
            if (!c.writableByOwner && !withRootsPowers)
                continue;
            SCOPED_TRACE(testing::Message() << std::oct << c.mode);
            // Content first, mode second: writing could clear the setuid and setgid bits again.
            // The chmod to 0600 that ends each round makes the file writable for the next one.
            writeBytes(path("p.zam"), "old\r\n");
            ASSERT_EQ(::chmod(QFile::encodeName(path("p.zam")).constData(), c.mode), 0);
            window.boxes.answerYes = true;
            window.text1.setText("new");
            save("p.zam");
            EXPECT_EQ(readBytes(path("p.zam")), "new\r\n");
            EXPECT_EQ(modeOf(path("p.zam")), c.mode);
            ::chmod(QFile::encodeName(path("p.zam")).constData(), 0600);
        }
        EXPECT_EQ(entriesOf(folder.path()), QStringList{"p.zam"});
    }
};

TEST_F(SaveModeTest, SavingOverAFileKeepsItsMode)
{
    saveOverAFileOfEachMode(geteuid() == 0);
}

TEST_F(SaveModeTest, SavingOverTheirOwnFileKeepsItsModeForAUser)
{
    if (testing_support::ranWithoutFilePowers())
        return;
    saveOverAFileOfEachMode(false);
}

TEST_F(Module1Test, TargetThatIsNotARegularFileIsNeverReplaced)
{
    // A device of the test's own: a fault here must not replace the
    // machine's /dev/null. Only root may make one.
    const QString fifo = path("fifo.zam");
    const QString device = path("null.zam");
    // Opening a FIFO for writing normally waits for a reader, and none comes here, so a save that
    // opened it that way would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const bool haveDevice =
        ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    struct Case {
        QString target;
        mode_t type;
    };
    for (const Case &c : {Case{fifo, S_IFIFO}, Case{device, S_IFCHR}}) {
        // Without root's powers mknod fails and the FIFO alone is tested.
        if (c.type == S_IFCHR && !haveDevice)
            continue;
        SCOPED_TRACE(c.target.toStdString());
        window.boxes.shown.clear();
        window.boxes.answerYes = true;
        window.text1.setText("001 1 001 1 R");
        SaveFile(window, c.target);
        EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::SaveFailed});
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(c.target).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, c.type);
    }
    EXPECT_EQ(entriesOf(folder.path()).size(), haveDevice ? 2 : 1);
}

class LoadFailureTest : public Module1Test {
protected:
    // Fills both the editor and the table, so that a failed load which touched either would be
    // noticed.
    void SetUp() override
    {
        window.text1.setText("001 1 001 1 R\r\n");
        LEGGIPROG(window.machine);
        ASSERT_TRUE(QDir(folder.path()).mkdir("folder.zam"));
    }
    void expectNothingChanged()
    {
        EXPECT_EQ(window.boxes.shown, std::vector<Box>{Box::LoadFailed});
        EXPECT_EQ(editorText(), "001 1 001 1 R\r\n");
        EXPECT_EQ(window.caption, kStartCaption);
        EXPECT_EQ(window.captionSets, 0);
        EXPECT_EQ(window.machine.Transitions.entry(1, '1'), "001 1 R");
    }
};

TEST_F(LoadFailureTest, MissingFile)
{
    load("missing.zam");
    expectNothingChanged();
}

TEST_F(LoadFailureTest, Folder)
{
    load("folder.zam");
    expectNothingChanged();
}

TEST_F(LoadFailureTest, EmptyName)
{
    LoadFile(window, QString());
    expectNothingChanged();
}

TEST_F(LoadFailureTest, Device)
{
    // Reading /dev/zero never reaches an end, so a load that tried to read it whole would not
    // return.
    LoadFile(window, QStringLiteral("/dev/zero"));
    expectNothingChanged();
}

TEST_F(LoadFailureTest, Fifo)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.zam")).constData(), 0644), 0);
    // Nothing writes to this FIFO, so a plain open for reading would wait for ever.
    load("fifo.zam");
    expectNothingChanged();
}

TEST_F(LoadFailureTest, NoReadAccess)
{
    if (testing_support::ranWithoutFilePowers())
        return;
    writeBytes(path("secret.zam"), "002 1 002 1 R\r\n");
    QFile::setPermissions(path("secret.zam"), QFileDevice::WriteOwner);
    load("secret.zam");
    expectNothingChanged();
}

TEST_F(Module1Test, LoadSetsTheCaptionToThePathAsPassed)
{
    writeBytes(path("p.zam"), "001 1 001 1 R\r\n");
    load("p.zam");
    EXPECT_EQ(window.caption, "File del programma: " + path("p.zam"));
    EXPECT_TRUE(window.boxes.shown.empty());

    // The relative path below is found only from this folder, and the caption keeps it unresolved.
    testing_support::CurrentDirectory here(folder.path());
    LoadFile(window, QStringLiteral("./p.zam"));
    EXPECT_EQ(window.caption, "File del programma: ./p.zam");
}

TEST_F(Module1Test, LoadReplacesTheTextButNotTheTable)
{
    window.text1.setText("001 1 001 1 R\r\n");
    LEGGIPROG(window.machine);
    writeBytes(path("p.zam"), "002 0 003 1 L\r\n");
    load("p.zam");
    EXPECT_EQ(editorText(), "002 0 003 1 L\r\n");
    // Loading refreshes ProgLines, but the table keeps the entry from the earlier LEGGIPROG and
    // gains none for the new line.
    EXPECT_EQ(window.machine.ProgLines[0].substr(0, 13), "002 0 003 1 L");
    EXPECT_EQ(window.machine.Transitions.entry(1, '1'), "001 1 R");
    EXPECT_EQ(window.machine.Transitions.entry(2, '0'), "");
}

TEST_F(Module1Test, FileWithANulLoadsWhatComesBeforeIt)
{
    // The first part is 17 bytes: 13, a CR LF and two zeros. The NUL stands as a char of its own,
    // since \0 before the 2 in a literal would be read as the octal escape \02.
    writeBytes(path("nul.zam"), Text("001 1 001 1 R\r\n00", 17) + '\0' + "2 lost\r\n");
    load("nul.zam");
    EXPECT_EQ(editorText(), "001 1 001 1 R\r\n00");
    EXPECT_EQ(window.caption, "File del programma: " + path("nul.zam"));
}

TEST_F(Module1Test, LongFileLoadsTheEditorsFirst32000Characters)
{
    Text big;
    while (big.size() < 40000)
        big += "001 1 001 1 R\r\n";
    // 2667 lines of 15 bytes make 40005, cut here to 40000, so the file passes the editor's 32000
    // and ends inside a line.
    big.resize(40000);
    writeBytes(path("big.zam"), big);
    load("big.zam");
    EXPECT_EQ(editorText(), editorTextOf(big));
    EXPECT_EQ(editorText().size(), 32000u);
    EXPECT_EQ(window.caption, "File del programma: " + path("big.zam"));
}

TEST_F(Module1Test, LoneLineFeedsLoadAsLineBreaksAndSaveAsCrLf)
{
    writeBytes(path("unix.zam"), "001 1 001 1 R\n001 - 000 - N\n");
    load("unix.zam");
    EXPECT_EQ(editorText(), "001 1 001 1 R\r\n001 - 000 - N\r\n");
    EXPECT_EQ(window.machine.LineCount, 3);
    save("copy.zam");
    EXPECT_EQ(readBytes(path("copy.zam")), "001 1 001 1 R\r\n001 - 000 - N\r\n\r\n");
}

TEST_F(Module1Test, EveryCodeOfTheCharacterSetSurvivesSaveAndLoad)
{
    Text all;
    for (int code = 1; code <= 255; ++code) {
        // CR and LF would be taken as line breaks, and 0 is left out because a load stops at a
        // NUL.
        if (code == '\r' || code == '\n')
            continue;
        all += static_cast<char>(code);
        // The first break comes at size 33, the next ones at 67 and 101, since each CR LF adds
        // two: a line of 33 characters, then lines of 32.
        if (all.size() % 34 == 33)
            all += "\r\n";
    }
    window.text1.setText(all);
    // An assertion, because the rest compares with this text and proves nothing if the editor
    // altered it.
    ASSERT_EQ(editorText(), all);
    save("all.zam");
    EXPECT_EQ(readBytes(path("all.zam")), all + "\r\n");
    // Emptied so that the text can come only from the file.
    window.text1.setText("");
    load("all.zam");
    EXPECT_EQ(editorText(), all + "\r\n");
}

} // namespace
} // namespace zam
