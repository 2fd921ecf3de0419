/*
 * Reads input files and standard input, either whole up to a limit or in chunks through
 * InputStream. Both ways open a named file with openInput, which refuses folders, and report
 * failures as CommandError with the same wording. Whether the source is a regular file decides two
 * things: if reading may stop at the limit, and if the stream can be rewound. Standard input is
 * borrowed and never closed here.
 */
#include "zamrun/common/input_file.h"

#include "machine/program_source.h"
#include "zamrun/common/command_error.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/file_kind.h"
#include "zamrun/common/shown_path.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <sys/stat.h>

namespace zam::cli {
namespace {

std::string quoted(const std::string &path)
{
    std::string q = "'";
    q += shownPath(path);
    q += '\'';
    return q;
}

std::string nameInMessages(const std::string &path)
{
    return path == "-" ? std::string("standard input") : quoted(path);
}

// A failed fstat counts as not regular, which leads to draining and no rewind.
bool isRegularFile(std::FILE *f)
{
    struct stat status {};
    return ::fstat(::fileno(f), &status) == 0 && S_ISREG(status.st_mode);
}

// Keeps the first `limit` bytes. The rest of a pipe is drained so that its
// writer does not fail, but no further than kLongestInput: an endless source
// (a device, a pipe that never ends) is refused once it has given more.
Text readKept(std::FILE *f, const std::string &name, std::size_t limit)
{
    const bool regular = isRegularFile(f);
    Text bytes;
    std::size_t total = 0;
    char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        total += n;
        // Counts the bytes read, not those kept, so a pipe is refused even when the kept part is
        // small.
        if (total > kLongestInput)
            throw CommandError(name + " is longer than zam-run reads (" +
                               decimal(kLongestInput >> 20) + " MiB)");
        // With a limit of 100000, the first full chunk keeps 65536 bytes and the second the
        // remaining 34464. After that room is 0 and a pipe is read on with nothing added, while a
        // regular file returns at once.
        const std::size_t room = limit - std::min(bytes.size(), limit);
        bytes.append(chunk, std::min(n, room));
        if (regular && bytes.size() >= limit)
            return bytes;
    }
    // fread gives 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(f))
        throw CommandError("cannot read " + name + ": " + std::strerror(errno));
    return bytes;
}

// Lets unique_ptr close the file also when readKept throws.
struct CloseFile {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// A file that is not standard input, open for reading; refused as a folder.
std::FILE *openInput(const std::string &path, const std::string &what)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec)
        throw CommandError("cannot read " + quoted(path) + ": " + ec.message());
    // Asked before fopen, which can open a folder for reading and leave the failure to the first
    // read.
    if (std::filesystem::is_directory(status))
        throw CommandError(quoted(path) + " is a folder, not a " + what);
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw CommandError("cannot read " + quoted(path) + ": " + std::strerror(errno));
    return f;
}

} // namespace

Text readFileBytes(const std::string &path, std::size_t limit, const std::string &what)
{
    if (path == "-")
        return readKept(stdin, nameInMessages(path), limit);
    std::unique_ptr<std::FILE, CloseFile> f(openInput(path, what));
    return readKept(f.get(), quoted(path), limit);
}

Text readProgramFileBytes(const std::string &path)
{
    Text bytes = readFileBytes(path, kProgramReadLimit, "program file");
    const std::size_t nul = bytes.find('\0');
    if (nul == Text::npos)
        return bytes;
    // The format is looked at only once a NUL is found, to give a more helpful message than the
    // bare offset.
    if (const std::optional<std::string> kind = notPlainTextKind(bytes))
        throw CommandError(nameInMessages(path) + " is not a program file: it is " + *kind);
    throw CommandError(nameInMessages(path) +
                       " is not a program file: it holds a NUL byte at offset " + decimal(nul));
}

InputStream::InputStream(const std::string &path, const std::string &what)
    : file_(stdin), owned_(false), name_(nameInMessages(path))
{
    if (path != "-") {
        file_ = openInput(path, what);
        owned_ = true;
        name_ = quoted(path);
    }
    // Standard input redirected from a file may not stand at its beginning, so the current offset
    // is kept and rewind goes back there. A pipe, or an ftell that fails, gives -1 and so no
    // rewind.
    start_ = isRegularFile(file_) ? std::ftell(file_) : -1;
    canRewind_ = start_ >= 0;
}

InputStream::~InputStream()
{
    if (owned_)
        std::fclose(file_);
}

std::size_t InputStream::read(Text &bytes, std::size_t most)
{
    const std::size_t had = bytes.size();
    // Grows the text so that fread can write straight into it, then cuts it back to what came.
    // What bytes held before stays in front.
    bytes.resize(had + most);
    const std::size_t n = std::fread(bytes.data() + had, 1, most, file_);
    bytes.resize(had + n);
    // Bytes that arrived before an error are handed over first; the error is thrown only by a call
    // that gets none. As 0 means the end, most must be above 0.
    if (n == 0 && std::ferror(file_))
        throw CommandError("cannot read " + name_ + ": " + std::strerror(errno));
    return n;
}

void InputStream::rewind()
{
    if (!canRewind_ || std::fseek(file_, start_, SEEK_SET) != 0)
        throw CommandError("cannot read " + name_ + " again: " + std::strerror(errno));
    // fseek clears the end-of-file mark but not the error mark, which would make a later empty
    // read throw.
    std::clearerr(file_);
}

std::string displayName(const std::string &path)
{
    return path == "-" ? "<stdin>" : shownPath(path);
}

} // namespace zam::cli
