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
    for (const Case &c :
         {Case{"a/toOld", "../b/old", "b/old"}, Case{"a/toNew", "../b/new", "b/new"},
          Case{"a/chain", "toOld", "b/old"}}) {
        SCOPED_TRACE(c.link);
        fs::create_symlink(c.target, folder / c.link);
        ASSERT_FALSE(replaceFileContent(at(c.link), c.link));
        EXPECT_TRUE(fs::is_symlink(folder / c.link));
        EXPECT_EQ(contentOf(at(c.written)), c.link);
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"a", "a/chain", "a/toNew", "a/toOld", "b",
                                                   "b/new", "b/old"}));
}

TEST_F(FileReplaceTest, ALoopOfLinksFailsAndMakesNothing)
{
    fs::create_symlink("two", folder / "one");
    fs::create_symlink("one", folder / "two");
    EXPECT_EQ(replaceFileContent(at("one"), "x"), std::error_code(ELOOP, std::generic_category()));
    EXPECT_EQ(entries(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(FileReplaceTest, TheLongestNameTheFileSystemTakesIsWrittenAndReplaced)
{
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
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
    EXPECT_EQ(entries(), std::vector<std::string>{"fifo"});
}

TEST_F(FileReplaceTest, AFileInAMissingFolderFails)
{
    EXPECT_EQ(replaceFileContent(at("missing/p.zam"), "x"),
              std::error_code(ENOENT, std::generic_category()));
    EXPECT_TRUE(entries().empty());
}

} // namespace
} // namespace zam
