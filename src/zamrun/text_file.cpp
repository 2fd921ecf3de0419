/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target, so a
 * failed write leaves the old content in place. Failures end in a UsageError that names the target
 * path.
 */
#include "zamrun/text_file.h"

#include "zamrun/usage_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zam::cli {
namespace {

[[noreturn]] void cannotWrite(const std::string &path, int error)
{
    throw UsageError("cannot write '" + path + "': " + std::strerror(error));
}

// write may take only part of the bytes, so the loop drops what was taken and goes on; a call
// interrupted by a signal is repeated.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

void writeFileReplacing(const std::string &path, std::string_view bytes)
{
    // The same directory keeps the rename within one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        cannotWrite(path, errno);
    // mkstemp makes the file private; a program file is as readable as any.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved before close can change errno.
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        cannotWrite(path, written ? errno : error);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        cannotWrite(path, renameError);
    }
}

} // namespace zam::cli
