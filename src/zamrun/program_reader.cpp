#include "zamrun/program_reader.h"

#include "machine/program_source.h"
#include "zamrun/usage_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zam::cli {
namespace {

std::string quoted(const std::string &path)
{
    return "'" + path + "'";
}

// At most kProgramReadLimit bytes of f; the rest of a pipe is drained so
// that the writer does not fail.
Text readKept(std::FILE *f, const std::string &name)
{
    Text bytes;
    char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        std::size_t room = kProgramReadLimit - std::min(bytes.size(), kProgramReadLimit);
        bytes.append(chunk, std::min(n, room));
    }
    if (std::ferror(f))
        throw UsageError("cannot read " + name + ": " + std::strerror(errno));
    return bytes;
}

Text readBytes(const std::string &path)
{
    if (path == "-")
        return readKept(stdin, "standard input");
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec)
        throw UsageError("cannot read " + quoted(path) + ": " + ec.message());
    if (std::filesystem::is_directory(status))
        throw UsageError(quoted(path) + " is a folder, not a program file");
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw UsageError("cannot read " + quoted(path) + ": " + std::strerror(errno));
    try {
        Text bytes = readKept(f, quoted(path));
        std::fclose(f);
        return bytes;
    } catch (...) {
        std::fclose(f);
        throw;
    }
}

} // namespace

std::unique_ptr<Machine> readProgram(const std::string &path)
{
    const Text bytes = readBytes(path);
    const std::size_t nul = bytes.find('\0');
    if (nul != Text::npos)
        throw UsageError((path == "-" ? std::string("standard input") : quoted(path)) +
                         " is not a program file: it holds a NUL byte at offset " +
                         std::to_string(nul));
    auto m = std::make_unique<Machine>();
    startUp(*m);
    loadProgramBytes(*m, bytes);
    return m;
}

} // namespace zam::cli
