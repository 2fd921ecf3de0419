#include "platform/file_replace.h"

#include "replace_fixture.h"
#include "test_users.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdarg>
#include <functional>
#include <ostream>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// What a save that is killed, raced or on a file system without unnamed files
// leaves. The doubles below stand between the replacement and the C library:
// a file system that makes no unnamed files, a SIGTERM that comes just as an
// in-place rewrite sets the new length, and another process acting while the
// target's permissions are checked.
static bool fileSystemWithoutUnnamedFiles = false;
static bool terminatedBeforeTruncating = false;
static std::function<void()> duringTheAccessCheck;

extern "C" int openat(int folder, const char *path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    if (fileSystemWithoutUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    using Openat = int (*)(int, const char *, int, ...);
    static const auto real = reinterpret_cast<Openat>(::dlsym(RTLD_NEXT, "openat"));
    return real(folder, path, flags, mode);
}

extern "C" int ftruncate(int fd, off_t length) noexcept
{
    if (terminatedBeforeTruncating)
        ::kill(::getpid(), SIGTERM);
    using Ftruncate = int (*)(int, off_t);
    static const auto real = reinterpret_cast<Ftruncate>(::dlsym(RTLD_NEXT, "ftruncate"));
    return real(fd, length);
}

extern "C" int faccessat(int folder, const char *path, int mode, int flags) noexcept
{
    if (duringTheAccessCheck)
        duringTheAccessCheck();
    using Faccessat = int (*)(int, const char *, int, int);
    static const auto real = reinterpret_cast<Faccessat>(::dlsym(RTLD_NEXT, "faccessat"));
    return real(folder, path, mode, flags);
}

namespace zam {
namespace {

// How a child process that ran action ended: the signal that ended it, or 0
// for an exit.
int signalEnding(const std::function<void()> &action)
{
    const pid_t child = ::fork();
    if (child == 0) {
        action();
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

struct KillCase {
    const char *name;
    bool overAFile;
};

void PrintTo(const KillCase &c, std::ostream *os)
{
    *os << c.name;
}

class KilledSaveTest : public testing_support::ReplaceFixture,
                       public testing::WithParamInterface<KillCase> {};

// The file-size limit's signal ends the save in the middle of its write: the
// new file, still without a name, goes with the process.
TEST_P(KilledSaveTest, LeavesNothingBehind)
{
    if (GetParam().overAFile)
        write(at("p"), "old");
    const int signal = signalEnding([&] {
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        (void)replaceFileContent(at("p"), std::string(1 << 20, 'x'));
    });
    EXPECT_EQ(signal, SIGXFSZ);
    if (GetParam().overAFile) {
        EXPECT_EQ(contentOf(at("p")), "old");
        EXPECT_EQ(entries(), std::vector<std::string>{"p"});
    } else {
        EXPECT_TRUE(entries().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, KilledSaveTest,
                         testing::Values(KillCase{"overAFile", true}, KillCase{"aNewFile", false}),
                         [](const testing::TestParamInfo<KillCase> &info) {
                             return std::string(info.param.name);
                         });

class UnnamedFilesTest : public testing_support::ReplaceFixture {
protected:
    void TearDown() override
    {
        fileSystemWithoutUnnamedFiles = false;
        ReplaceFixture::TearDown();
    }
};

TEST_F(UnnamedFilesTest, WithoutThemAHiddenFileTakesTheirPlace)
{
    fileSystemWithoutUnnamedFiles = true;
    ASSERT_FALSE(replaceFileContent(at("p"), "first"));
    ASSERT_FALSE(replaceFileContent(at("p"), "second"));
    EXPECT_EQ(contentOf(at("p")), "second");
    EXPECT_EQ(entries(), std::vector<std::string>{"p"});
}

// In a folder its user may not write, the file is rewritten in place. The
// new text is shorter, so the new length is set after the new bytes are
// written; a SIGTERM that comes in between waits until the file is whole.
class InPlaceTest : public testing_support::ReplaceFixture {
protected:
    void TearDown() override
    {
        ::chmod(at("ro").c_str(), 0755);
        ReplaceFixture::TearDown();
    }
};

TEST_F(InPlaceTest, ATerminationBetweenTheWriteAndTheNewLengthWaits)
{
    // Root saves as a user of the test's own, who may not write the folder.
    const bool asUser = testing_support::canActAsOtherUsers();
    const uid_t user = testing_support::kUserB;
    ASSERT_EQ(::mkdir(at("ro").c_str(), 0755), 0);
    write(at("ro/p"), "the old content");
    if (asUser) {
        ASSERT_EQ(::chown(at("ro/p").c_str(), user, static_cast<gid_t>(user)), 0);
    }
    ASSERT_EQ(::chmod(at("ro").c_str(), 0555), 0);
    const int signal = signalEnding([&] {
        if (asUser && (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
                       ::setresuid(user, user, user) != 0))
            ::_exit(2);
        terminatedBeforeTruncating = true;
        (void)replaceFileContent(at("ro/p"), "new");
    });
    EXPECT_EQ(signal, SIGTERM);
    EXPECT_EQ(contentOf(at("ro/p")), "new");
    EXPECT_EQ(entries(), (std::vector<std::string>{"ro", "ro/p"}));
}

class RacedSaveTest : public testing_support::ReplaceFixture {
protected:
    void TearDown() override
    {
        duringTheAccessCheck = nullptr;
        ReplaceFixture::TearDown();
    }
};

// The target has another name, so it is to be written in place; another
// file takes its name once it has been looked at.
TEST_F(RacedSaveTest, AFilePutUnderTheNameMeanwhileIsNotWritten)
{
    write(at("p"), "old");
    ASSERT_EQ(::link(at("p").c_str(), at("q").c_str()), 0);
    write(at("other"), "another file");
    duringTheAccessCheck = [&] { ::rename(at("other").c_str(), at("p").c_str()); };
    EXPECT_EQ(replaceFileContent(at("p"), "new"), ReplaceRefusal::ChangedMeanwhile);
    EXPECT_EQ(contentOf(at("p")), "another file");
    EXPECT_EQ(contentOf(at("q")), "old");
}

} // namespace
} // namespace zam
