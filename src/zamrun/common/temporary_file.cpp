/*
 * Gathers appended bytes in pending_ and writes them to an unlinked file once a chunk has built
 * up. written_ counts the bytes already in the file and is also the offset of the next write, so
 * size adds the two. Positioned writes and reads leave the descriptor's own offset untouched. read
 * and copyTo flush first, so they see what was just appended.
 */
#include "zamrun/common/temporary_file.h"

#include "zamrun/common/command_error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace zam::cli {
namespace {

// Writes go to the file in chunks of about this many bytes.
constexpr std::size_t kChunk = std::size_t{1} << 16;

[[noreturn]] void fail(const char *what)
{
    // The reason comes from errno, so this has to be called before anything else can change it.
    throw CommandError(std::string("cannot ") + what +
                       " a temporary file: " + std::strerror(errno));
}

std::string temporaryFolder()
{
    const char *folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return folder && *folder ? folder : "/tmp";
}

// Unnamed from the start where the file system allows it, else named for
// as long as it takes to remove the name.
int unnamedFile()
{
    const std::string folder = temporaryFolder();
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // mkostemp puts the chosen name over the X's in place, and unlink then needs that name.
    std::string name = folder + "/zam-run-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named < 0)
        fail("make");
    ::unlink(name.c_str());
    return named;
}

} // namespace

TemporaryFile::TemporaryFile() : fd_(unnamedFile())
{
    pending_.reserve(kChunk);
}

TemporaryFile::~TemporaryFile()
{
    ::close(fd_);
}

void TemporaryFile::append(std::string_view bytes)
{
    pending_ += bytes;
    if (pending_.size() >= kChunk)
        flush();
}

void TemporaryFile::flush()
{
    std::string_view rest = pending_;
    while (!rest.empty()) {
        const ssize_t n = ::pwrite(fd_, rest.data(), rest.size(), written_);
        if (n < 0 && errno == EINTR)
            continue;
        // A call that moves 0 bytes sets no errno, so one is supplied for the message.
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            fail("write");
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
        written_ += n;
    }
    pending_.clear();
}

void TemporaryFile::read(off_t from, off_t size, const std::function<void(std::string_view)> &chunk)
{
    flush();
    std::string buffer(kChunk, '\0');
    for (off_t done = 0; done < size;) {
        const std::size_t want = static_cast<std::size_t>(
            std::min<off_t>(size - done, static_cast<off_t>(buffer.size())));
        const ssize_t n = ::pread(fd_, buffer.data(), want, from + done);
        if (n < 0 && errno == EINTR)
            continue;
        // No bytes here means that the file ends before from + size.
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            fail("read");
        }
        // The view points into buffer, which the next round overwrites.
        chunk(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        done += n;
    }
}

void TemporaryFile::copyTo(std::ostream &out, off_t from, off_t size)
{
    read(from, size, [&](std::string_view bytes) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
}

} // namespace zam::cli
