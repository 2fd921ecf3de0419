#include "platform/file_replace.h"

#include "replace_fixture.h"
#include "test_users.h"

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>

// A replaced file keeps its owner and group, and a file with several names
// shows the new content under each.

namespace zam {
namespace {

using testing_support::kUserA;
using testing_support::kUserB;

struct stat statusOf(const std::string &path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

class OwnersTest : public testing_support::ReplaceFixture {
protected:
    void SetUp() override
    {
        ReplaceFixture::SetUp();
        if (!testing_support::canActAsOtherUsers())
            GTEST_SKIP() << "only root may make the files of other users";
    }
};

// Root saving over a user's file, a CI job or an administrator's editor:
// the file stays the user's, setuid and setgid bits and all, where the
// replacement would have given it to root.
TEST_F(OwnersTest, RootSavingOverAUsersFileKeepsItTheirs)
{
    makeFolder("b", kUserB, 0755);
    for (const mode_t mode : {0644, 04755, 02755, 06755}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        makeFile("b/p", kUserB, mode, "old");
        ASSERT_FALSE(replaceFileContent(at("b/p"), "new"));
        const struct stat status = statusOf(at("b/p"));
        EXPECT_EQ(contentOf(at("b/p")), "new");
        EXPECT_EQ(status.st_uid, kUserB);
        EXPECT_EQ(status.st_gid, static_cast<gid_t>(kUserB));
        EXPECT_EQ(status.st_mode & 07777, mode);
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"b", "b/p"}));
}

// Root's own file of a user's group: the group stays, and its setgid bit.
TEST_F(OwnersTest, RootSavingOverItsFileOfAUsersGroupKeepsTheGroup)
{
    makeFolder("b", kUserB, 0755);
    makeFile("b/p", 0, 02775, "old");
    ASSERT_EQ(::chown(at("b/p").c_str(), 0, static_cast<gid_t>(kUserB)), 0);
    ASSERT_EQ(::chmod(at("b/p").c_str(), 02775), 0);
    ASSERT_FALSE(replaceFileContent(at("b/p"), "new"));
    const struct stat status = statusOf(at("b/p"));
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(status.st_gid, static_cast<gid_t>(kUserB));
    EXPECT_EQ(status.st_mode & 07777, 02775u);
}

struct OwnerCase {
    const char *name;
    gid_t group;      // of A's file
    mode_t mode;      // of A's file
    gid_t groupAfter; // of the replacement
    mode_t modeAfter; // of the replacement
};

void PrintTo(const OwnerCase &c, std::ostream *os)
{
    *os << c.name;
}

class OwnerNotKeptTest : public OwnersTest, public testing::WithParamInterface<OwnerCase> {};

// B may write A's file but, without root's powers, may not give A the file
// that replaces it: B's replacement keeps what group it can and never a
// setuid or setgid bit for an owner or group other than the one it was
// given for.
TEST_P(OwnerNotKeptTest, DropsTheSetuidAndSetgidBitsNotKept)
{
    const OwnerCase &c = GetParam();
    makeFolder("b", kUserB, 0755);
    makeFile("b/p", kUserA, c.mode, "old");
    ASSERT_EQ(::chown(at("b/p").c_str(), kUserA, c.group), 0);
    ASSERT_EQ(::chmod(at("b/p").c_str(), c.mode), 0);
    ASSERT_FALSE(
        testing_support::asUser(kUserB, [&] { return replaceFileContent(at("b/p"), "new"); }));
    const struct stat status = statusOf(at("b/p"));
    EXPECT_EQ(contentOf(at("b/p")), "new");
    EXPECT_EQ(status.st_uid, kUserB);
    EXPECT_EQ(status.st_gid, c.groupAfter);
    EXPECT_EQ(status.st_mode & 07777, c.modeAfter);
}

INSTANTIATE_TEST_SUITE_P(Groups, OwnerNotKeptTest,
                         testing::Values(OwnerCase{"groupKept", kUserB, 06775, kUserB, 02775},
                                         OwnerCase{"groupNotKept", kUserA, 06777, kUserB, 0777}),
                         [](const testing::TestParamInfo<OwnerCase> &info) {
                             return std::string(info.param.name);
                         });

class HardLinksTest : public testing_support::ReplaceFixture {};

TEST_F(HardLinksTest, EveryNameSeesTheNewContent)
{
    // Longer and shorter than the old content.
    for (const std::string &bytes : {std::string(5000, 'x'), std::string("new")}) {
        SCOPED_TRACE(bytes.size());
        write(at("first"), "the old content");
        ASSERT_EQ(::link(at("first").c_str(), at("second").c_str()), 0);
        const ino_t inode = statusOf(at("first")).st_ino;
        ASSERT_FALSE(replaceFileContent(at("first"), bytes));
        EXPECT_EQ(contentOf(at("first")), bytes);
        EXPECT_EQ(contentOf(at("second")), bytes);
        EXPECT_EQ(statusOf(at("second")).st_ino, inode);
        EXPECT_EQ(entries(), (std::vector<std::string>{"first", "second"}));
        ASSERT_EQ(::unlink(at("second").c_str()), 0);
    }
}

} // namespace
} // namespace zam
