#pragma once

// Program files that test how a file becomes a table: the shipped examples
// and the outsized and binary files the window's robustness tests load.

#include "support/programs.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace zam::testing_support {

struct ProgramFile {
    std::string name;
    std::string bytes;
};

// A file is shown by its name: its bytes would print as memory.
inline void PrintTo(const ProgramFile &file, std::ostream *os)
{
    *os << file.name;
}

inline std::vector<ProgramFile> awkwardProgramFiles()
{
    std::string tenThousandAndOne;
    for (int i = 0; i < 10001; ++i)
        tenThousandAndOne += (i % 2 ? "002 1 001 1 L\r\n" : "001 1 002 1 R\r\n");
    std::string forty(40000, 'x');
    for (std::size_t i = 0; i < forty.size(); i += 15)
        forty.replace(i, 15, "001 1 002 1 R\r\n", 0, std::min<std::size_t>(15, forty.size() - i));
    return {
        {"forty thousand bytes", forty},
        {"a NUL inside", std::string("001 1 002 1 R\r\n002 1 000 x N\r\n\0"
                                     "003 1 000 y N\r\n",
                                     47)},
        {"16001 empty lines", std::string(16001 * 2, '\n').replace(0, 14, "001 1 002 1 R\n")},
        {"10001 program lines", tenThousandAndOne},
        {"lone line feeds", unaryAdderProgram("\n")},
        {"lone carriage returns", "001 1 001 1 R\r001 + 002 1 R\r003 1 000 - N\r"},
        {"CR at the read limit", std::string(32000, 'a') + "\r\n"},
        {"bytes above 127", "001 \xe9 002 \xff R\r\n002 \x80 000 \x9d L\r\n"},
    };
}

// The bytes of the file at path; empty when it cannot be read.
inline std::string wholeFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The examples shipped with the program (resources/examples).
inline std::vector<ProgramFile> shippedExamples(const std::filesystem::path &folder)
{
    std::vector<ProgramFile> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        files.push_back({entry.path().filename().string(), wholeFile(entry.path())});
    return files;
}

} // namespace zam::testing_support
