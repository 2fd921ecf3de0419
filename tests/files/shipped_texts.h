#pragma once

// The texts that ship in resources/: read as bytes, with the rules every one
// of them keeps.

#include "machine/text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace zam::testing_support {

inline const std::filesystem::path kResources = ZAM_RESOURCES_DIR;

inline Text fileBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Text(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::filesystem::path> exampleFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(kResources / "examples"))
        if (entry.path().extension() == ".zam")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace zam::testing_support
