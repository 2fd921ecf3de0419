/*
 * Runs replaceFileContent on paths through links, folders, a fifo and missing places inside the
 * fixture's folder. The tests check the error code it returns, where a false one means success,
 * and then the content of the file reached. Many also compare the folder's whole listing, so a
 * stray file left behind by a call fails them too.
 */
#include "platform/file_replace.h"

#include "replace_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace zam {
namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public testing_support::ReplaceFixture {};

TEST_F(FileReplaceTest, LinksAreFollowedToTheFileTheyName)
{
    struct Case {
        const char *link;
        const char *target;
        const char *written;
    };
    fs::create_directory(folder / "a");
    fs::create_directory(folder / "b");
    write(at("b/old"), "old");
    // A link's relative target is read from the link's own folder, and a
    // link to a file not there yet makes that file.
    const std::string absolute = at("b/old");
    // The order matters: a/chain goes through a/toOld, which the first case makes. Each case
    // writes its own link's name, so the content read back proves that this call wrote it, though
    // three of them end at b/old.
    for (const Case &c :
         {Case{"a/toOld", "../b/old", "b/old"}, Case{"a/toNew", "../b/new", "b/new"},
          Case{"a/chain", "toOld", "b/old"}, Case{"a/absolute", absolute.c_str(), "b/old"}}) {
        SCOPED_TRACE(c.link);
        fs::create_symlink(c.target, folder / c.link);
        ASSERT_FALSE(replaceFileContent(at(c.link), c.link));
        EXPECT_TRUE(fs::is_symlink(folder / c.link));
        EXPECT_EQ(contentOf(at(c.written)), c.link);
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "a/absolute", "a/chain", "a/toNew",
                                                   "a/toOld", "b", "b/new", "b/old"}));
}

TEST_F(FileReplaceTest, ALoopOfLinksFailsAndMakesNothing)
{
    fs::create_symlink("two", folder / "one");
    fs::create_symlink("one", folder / "two");
    EXPECT_EQ(replaceFileContent(at("one"), "x"), std::error_code(ELOOP, std::generic_category()));
    EXPECT_EQ(entries(), (std::vector<std::string>{"one", "two"}));
}

// As many links as the kernel follows in one path, and no more.
TEST_F(FileReplaceTest, FortyLinksAreFollowedAndNotOneMore)
{
    // linkN takes N links to reach p: link1 names it directly, link40 is the fortieth. p does not
    // exist until the write through link40 makes it.
    fs::create_symlink("p", folder / "link1");
    for (int n = 2; n <= 41; ++n)
        fs::create_symlink("link" + std::to_string(n - 1), folder / ("link" + std::to_string(n)));
    EXPECT_FALSE(replaceFileContent(at("link40"), "new"));
    EXPECT_EQ(contentOf(at("p")), "new");
    EXPECT_EQ(replaceFileContent(at("link41"), "x"),
              std::error_code(ELOOP, std::generic_category()));
    // Still the text written through link40, so the refused call did not touch p.
    EXPECT_EQ(contentOf(at("p")), "new");
}

TEST_F(FileReplaceTest, TheLongestNameTheFileSystemTakesIsWrittenAndReplaced)
{
    // 255 bytes is the usual limit for one name, so a working name made by lengthening this one
    // would not fit. The second write covers replacing a file that exists.
    const std::string longest = at(std::string(255, 'n'));
    ASSERT_FALSE(replaceFileContent(longest, "first"));
    ASSERT_FALSE(replaceFileContent(longest, "second"));
    EXPECT_EQ(contentOf(longest), "second");
    EXPECT_EQ(entries(), std::vector<std::string>{std::string(255, 'n')});
}

TEST_F(FileReplaceTest, AFifoIsRefusedUntouched)
{
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    EXPECT_EQ(replaceFileContent(at("fifo"), "x"),
              std::error_code(EINVAL, std::generic_category()));
    // Renaming a new file over the path would leave a regular file here.
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
    EXPECT_EQ(entries(), std::vector<std::string>{"fifo"});
}

TEST_F(FileReplaceTest, APathThatNamesAFolderOrGoesThroughAFileFails)
{
    struct Case {
        const char *path;
        int error;
    };
    fs::create_directory(folder / "a");
    write(at("f"), "f");
    fs::create_symlink("a", folder / "toA");
    // A trailing slash asks for a folder: toA/ follows the link to a and gets EINVAL, while f/
    // names a regular file and gets ENOTDIR.
    for (const Case &c :
         {Case{"a", EINVAL}, Case{"a/", EINVAL}, Case{"a/.", EINVAL}, Case{"a/..", EINVAL},
          Case{"toA/", EINVAL}, Case{"f/", ENOTDIR}, Case{"f/x", ENOTDIR}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(replaceFileContent(at(c.path), "x"),
                  std::error_code(c.error, std::generic_category()));
    }
    // Passed without at(), so that the path really is empty.
    EXPECT_EQ(replaceFileContent("", "x"), std::error_code(ENOENT, std::generic_category()));
    EXPECT_EQ(contentOf(at("f")), "f");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "f", "toA"}));
}

TEST_F(FileReplaceTest, ARelativePathAndDotDotAreLookedUpAsTheKernelWould)
{
    fs::create_directory(folder / "a");
    fs::create_directory(folder / "b");
    fs::create_symlink("../b", folder / "a" / "toB");
    const fs::path saved = fs::current_path();
    fs::current_path(folder / "a");
    // toB/.. is b's parent, the test's folder, not a.
    const std::error_code error = replaceFileContent("toB/../p", "new");
    // The current folder belongs to the whole process, and a failed ASSERT returns at once, so it
    // is put back before the result is checked.
    fs::current_path(saved);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(contentOf(at("p")), "new");
}

TEST_F(FileReplaceTest, AFileInAMissingFolderFails)
{
    EXPECT_EQ(replaceFileContent(at("missing/p.zam"), "x"),
              std::error_code(ENOENT, std::generic_category()));
    EXPECT_TRUE(entries().empty());
}

} // namespace
} // namespace zam
