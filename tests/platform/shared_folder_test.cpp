/*
 * Each test builds folders that differ in owner, sticky bit and write permission, plants links or
 * files in them, then saves through replaceFileContent as a chosen user and checks both the error
 * and what is left on disk. Link behaviour is driven by a table of cases run through one
 * parameterized test, and files planted directly have tests of their own. Making files for other
 * users needs root, so without it the tests on the folder fixture are skipped, while the check of
 * the refusal messages still runs.
 */
#include "platform/file_replace.h"
#include "platform/replace_refusal.h"

#include "replace_fixture.h"
#include "test_users.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sys/stat.h>
#include <vector>

// In a sticky folder that others may write, as /tmp, another user may plant a
// link or a file under the name a user or a job is about to write. Links are
// followed and files replaced there only as the kernel allows with
// fs.protected_symlinks and fs.protected_regular, whatever this machine's
// own settings are: the tests make their own folders and users.

namespace zam {
namespace {

using testing_support::kUserA;
using testing_support::kUserB;

constexpr uid_t kRoot = 0;

struct Link {
    // The path is taken from the test's folder, but the target goes into the link as it stands and
    // so resolves from the link's own folder: shared/out with target ../b/victim leads to
    // b/victim.
    const char *path;
    uid_t owner;
    const char *target;
};

struct LinkCase {
    const char *name;
    std::vector<Link> links;
    const char *written; // the path given
    uid_t writer;        // who writes it
    const char *reached; // the file that takes the new content, nullptr when refused
};

// GoogleTest finds this by argument-dependent lookup and names the case in its output; without it
// the struct would be printed as raw bytes.
void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class SharedFolderTest : public testing_support::ReplaceFixture {
protected:
    void SetUp() override
    {
        // The base makes the temporary folder first, since makeFolder and makeFile work below it.
        // A skip returns from here before any chown is tried, and the base's TearDown still
        // removes the folder.
        ReplaceFixture::SetUp();
        if (!testing_support::canActAsOtherUsers())
            GTEST_SKIP() << "only root may make the files of other users";
        // These four differ in just what the link rule looks at. In 01777 the leading 1 is the
        // sticky bit and the last 7 lets everyone write; open lacks the first, stickyClosed lacks
        // the second, and stickyOfA has both but belongs to A rather than root.
        makeFolder("shared", kRoot, 01777);
        makeFolder("open", kRoot, 0777);
        makeFolder("stickyOfA", kUserA, 01777);
        makeFolder("stickyClosed", kRoot, 01755);
        makeFolder("b", kUserB, 0755);
        // B owns this file and root may write anything, so a refusal to write it comes from the
        // link on the way and not from the file's own permissions.
        makeFile("b/victim", kUserB, 0644, "victim");
    }
    std::error_code replaceAs(uid_t writer, const std::string &path, const std::string &bytes)
    {
        // Root, which the test already runs as, saves in this process. Any other writer saves in a
        // child process, so the test keeps root's powers for its later checks and setup; the error
        // comes back with its category, so it still compares equal to a ReplaceRefusal.
        const auto replace = [&] { return replaceFileContent(path, bytes); };
        return writer == kRoot ? replace() : testing_support::asUser(writer, replace);
    }
};

class LinkTest : public SharedFolderTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTest, IsFollowedOnlyWhereTheKernelWould)
{
    const LinkCase &c = GetParam();
    // A symbolic link may be made before its target exists, so the order of a chain's links does
    // not matter.
    for (const Link &link : c.links)
        makeLink(link.path, link.owner, link.target);
    const std::error_code error = replaceAs(c.writer, at(c.written), "new");
    if (c.reached) {
        EXPECT_FALSE(error) << error.message();
        EXPECT_EQ(contentOf(at(c.reached)), "new");
    } else {
        EXPECT_EQ(error, ReplaceRefusal::LinkOfAnotherUser) << error.message();
        // In the case whose link leads to b/new, a refusal must also not have created the missing
        // target.
        EXPECT_FALSE(std::filesystem::exists(at("b/new")));
    }
    // The null test comes first because a std::string may not be built from a null pointer. The
    // victim has to be untouched unless it is the file that was meant to be reached.
    if (!c.reached || std::string(c.reached) != "b/victim") {
        EXPECT_EQ(contentOf(at("b/victim")), "victim");
    }
}

// The cases vary one thing at a time around B writing through A's link in shared, which is
// refused. With the link owned by B or by root, the folder's owner, it is followed, as it is when
// the folder is open or stickyClosed. In the chain case B's own link in b is no obstacle, but it
// leads to A's shared/out, so the save is refused at the second step.
INSTANTIATE_TEST_SUITE_P(Links, LinkTest,
                         testing::Values(LinkCase{"anotherUsersInASharedFolder",
                                                  {{"shared/out", kUserA, "../b/victim"}},
                                                  "shared/out",
                                                  kUserB,
                                                  nullptr},
                                         LinkCase{"anotherUsersToANewFile",
                                                  {{"shared/out", kUserA, "../b/new"}},
                                                  "shared/out",
                                                  kUserB,
                                                  nullptr},
                                         LinkCase{"anotherUsersToAFolderOnThePath",
                                                  {{"shared/dir", kUserA, "../b"}},
                                                  "shared/dir/victim",
                                                  kUserB,
                                                  nullptr},
                                         LinkCase{"anotherUsersAtTheEndOfAnOwnChain",
                                                  {{"b/chain", kUserB, "../shared/out"},
                                                   {"shared/out", kUserA, "victim"}},
                                                  "b/chain",
                                                  kUserB,
                                                  nullptr},
                                         LinkCase{"anotherUsersInASharedFolderForRoot",
                                                  {{"shared/out", kUserA, "../b/victim"}},
                                                  "shared/out",
                                                  kRoot,
                                                  nullptr},
                                         LinkCase{"ownInASharedFolder",
                                                  {{"shared/out", kUserB, "../b/victim"}},
                                                  "shared/out",
                                                  kUserB,
                                                  "b/victim"},
                                         LinkCase{"theFolderOwnersInASharedFolder",
                                                  {{"shared/out", kRoot, "../b/victim"}},
                                                  "shared/out",
                                                  kUserB,
                                                  "b/victim"},
                                         LinkCase{"anotherUsersInAFolderNotSticky",
                                                  {{"open/out", kUserA, "../b/victim"}},
                                                  "open/out",
                                                  kUserB,
                                                  "b/victim"},
                                         LinkCase{"anotherUsersInAStickyFolderOthersMayNotWrite",
                                                  {{"stickyClosed/out", kUserA, "../b/victim"}},
                                                  "stickyClosed/out",
                                                  kUserB,
                                                  "b/victim"},
                                         LinkCase{"theFolderOwnersForRoot",
                                                  {{"stickyOfA/out", kUserA, "../b/victim"}},
                                                  "stickyOfA/out",
                                                  kRoot,
                                                  "b/victim"}),
                         [](const testing::TestParamInfo<LinkCase> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, which binds the name of each new case.
                             return std::string(info.param.name);
                         });

TEST_F(SharedFolderTest, AFileOfAnotherUserThereIsNotReplaced)
{
    // Mode 0666 lets B write the file as far as permissions go, and root needs no permission, so
    // what refuses both is the file's owner: A is neither the writer nor the owner of shared.
    for (const uid_t writer : {kUserB, kRoot}) {
        SCOPED_TRACE(writer);
        makeFile("shared/report", kUserA, 0666, "A's");
        EXPECT_EQ(replaceAs(writer, at("shared/report"), "new"), ReplaceRefusal::FileOfAnotherUser);
        EXPECT_EQ(contentOf(at("shared/report")), "A's");
    }
}

TEST_F(SharedFolderTest, AUsersOwnFileThereIsReplaced)
{
    makeFile("shared/report", kUserB, 0644, "B's");
    EXPECT_FALSE(replaceAs(kUserB, at("shared/report"), "new"));
    EXPECT_EQ(contentOf(at("shared/report")), "new");
}

// Only its owner and the folder's may rename over a file in a sticky
// folder; another user it lets write it has it written in place.
TEST_F(SharedFolderTest, TheFolderOwnersFileThereIsWrittenInPlace)
{
    // Root owns both shared and the file, so the owner rule lets B through, and 0666 gives B the
    // right to write it.
    makeFile("shared/report", kRoot, 0666, "root's");
    EXPECT_FALSE(replaceAs(kUserB, at("shared/report"), "new"));
    EXPECT_EQ(contentOf(at("shared/report")), "new");
    struct stat status {};
    ASSERT_EQ(::stat(at("shared/report").c_str(), &status), 0);
    // The owner tells the two ways of saving apart: a new file made by B and renamed into place
    // would belong to B, while writing into the existing one leaves it root's.
    EXPECT_EQ(status.st_uid, kRoot);
    // The whole listing is compared so that a temporary file left in any of the folders would fail
    // the test.
    EXPECT_EQ(entries(), (std::vector<std::string>{"b", "b/victim", "open", "shared",
                                                   "shared/report", "stickyClosed", "stickyOfA"}));
}

// This needs no folders or other users, so it stands outside the fixture and runs without root
// too. Building a std::error_code from the enumerator also checks that each value reaches the
// category that holds its text.
TEST(ReplaceRefusalTest, SaysWhatWasRefused)
{
    EXPECT_EQ(std::error_code(ReplaceRefusal::LinkOfAnotherUser).message(),
              "it goes through a symbolic link of another user in a shared sticky folder, "
              "which is not followed");
    EXPECT_EQ(std::error_code(ReplaceRefusal::FileOfAnotherUser).message(),
              "it is a file of another user in a shared sticky folder");
    EXPECT_EQ(std::error_code(ReplaceRefusal::ChangedMeanwhile).message(),
              "another file took its name while it was being written");
}

} // namespace
} // namespace zam
