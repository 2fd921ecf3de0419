#pragma once

// A folder of the test's own, open to every user, and the files in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace zam::testing_support {

class ReplaceFixture : public testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (std::filesystem::temp_directory_path() / "zam-replace-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
        // The tests' other users look up their files below it.
        ASSERT_EQ(::chmod(name.c_str(), 0755), 0);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string at(const std::string &name) const { return (folder / name).string(); }
    static std::string contentOf(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::string &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Every name in the folder and its subfolders, sorted.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
            names.push_back(entry.path().lexically_relative(folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A folder below the test's own, of owner (and the group of that number)
    // and mode.
    void makeFolder(const std::string &name, uid_t owner, mode_t mode) const
    {
        ASSERT_EQ(::mkdir(at(name).c_str(), 0700), 0);
        ASSERT_EQ(::chown(at(name).c_str(), owner, static_cast<gid_t>(owner)), 0);
        ASSERT_EQ(::chmod(at(name).c_str(), mode), 0);
    }
    // A file of owner (and the group of that number), mode and bytes.
    void makeFile(const std::string &name, uid_t owner, mode_t mode, const std::string &bytes) const
    {
        write(at(name), bytes);
        ASSERT_EQ(::chown(at(name).c_str(), owner, static_cast<gid_t>(owner)), 0);
        ASSERT_EQ(::chmod(at(name).c_str(), mode), 0);
    }
    // A symbolic link of owner to target.
    void makeLink(const std::string &name, uid_t owner, const std::string &target) const
    {
        ASSERT_EQ(::symlink(target.c_str(), at(name).c_str()), 0);
        ASSERT_EQ(::lchown(at(name).c_str(), owner, static_cast<gid_t>(owner)), 0);
    }

    std::filesystem::path folder;
};

} // namespace zam::testing_support
