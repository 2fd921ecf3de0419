#include "machine/file_replace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zam {
namespace {

std::error_code errorOf(int code)
{
    return {code, std::generic_category()};
}

std::error_code lastError()
{
    return errorOf(errno);
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Owns a file descriptor; closes it unless it was closed by hand.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failure of the close is seen.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAllAt(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

bool readAll(int fd, std::string &bytes)
{
    char chunk[65536];
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(chunk, static_cast<std::size_t>(n));
        offset += n;
    }
}

std::string randomName()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string name = ".zam-";
    for (int i = 0; i < 8; ++i)
        name += letters[pick(generator)];
    return name + ".tmp";
}

// A new file in folder under a short name of its own, so that a target whose
// name is as long as the file system allows still has one beside it.
int createTemporary(const std::string &folder, std::string &name, mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/" + randomName();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Space for the larger content, so that writing it in place cannot run out.
// A file system without reservations is written without one, the old bytes
// kept to be put back.
std::error_code reserve(int fd, off_t size)
{
    if (size == 0)
        return {};
    const int error = ::posix_fallocate(fd, 0, size);
    if (error == EOPNOTSUPP || error == ENOSYS)
        return {};
    return errorOf(error);
}

// Takes the result of a clean-up done after a failure that is already
// reported: its own failure leaves nothing more to try. (glibc's fortified
// headers, as Debian builds, mark ftruncate as a result to be used, which a
// cast to void does not silence.)
void bestEffort(int /*result*/) {}

// The old content back after a failed rewrite; the best that can be done.
void putBack(int fd, const std::string &old, bool haveOld, off_t oldSize)
{
    if (haveOld)
        writeAllAt(fd, old, 0);
    bestEffort(::ftruncate(fd, oldSize));
    (void)::fsync(fd);
}

std::error_code rewriteInPlace(const std::string &target, std::string_view bytes)
{
    // A file that may be written but not read keeps only the reservation's
    // protection.
    bool haveOld = true;
    int opened = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (opened < 0 && errno == EACCES) {
        haveOld = false;
        opened = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    }
    Descriptor fd(opened);
    if (fd.get() < 0)
        return lastError();
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        return lastError();
    if (!S_ISREG(status.st_mode))
        return errorOf(EINVAL);
    std::string old;
    if (haveOld && !readAll(fd.get(), old))
        return lastError();
    const off_t oldSize = haveOld ? static_cast<off_t>(old.size()) : status.st_size;
    const off_t newSize = static_cast<off_t>(bytes.size());
    if (const std::error_code error = reserve(fd.get(), std::max(oldSize, newSize))) {
        bestEffort(::ftruncate(fd.get(), oldSize));
        return error;
    }
    if (!writeAllAt(fd.get(), bytes, 0) || ::ftruncate(fd.get(), newSize) != 0 ||
        ::fsync(fd.get()) != 0) {
        const std::error_code error = lastError();
        putBack(fd.get(), old, haveOld, oldSize);
        return error;
    }
    // The write cleared the setuid and setgid bits; the owner may put them
    // back.
    (void)::fchmod(fd.get(), status.st_mode & 07777);
    return fd.close() ? std::error_code() : lastError();
}

bool folderRefusesNewFiles(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// The file a path names once its symbolic links are followed; a link whose
// target does not exist yet names that target. Fails with ELOOP on a cycle.
std::string followedLinks(const std::string &path, std::error_code &error)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        const std::filesystem::path link = std::filesystem::read_symlink(current, error);
        if (error)
            return {};
        current = link.is_absolute() ? link.string() : folderOf(current) + "/" + link.string();
    }
    error = errorOf(ELOOP);
    return {};
}

} // namespace

std::error_code replaceFileContent(const std::string &path, std::string_view bytes)
{
    if (path.empty())
        return errorOf(ENOENT);
    std::error_code error;
    const std::string target = followedLinks(path, error);
    if (error)
        return error;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return lastError();
    if (exists && !S_ISREG(old.st_mode))
        return errorOf(EINVAL);
    // A file its user may not write is not replaced either, even where the
    // folder would let a new file take its name.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return lastError();
    std::string temporary;
    // A new file gets what the umask leaves of rw for everyone; a replaced
    // one its old bits.
    Descriptor fd(createTemporary(folderOf(target), temporary, exists ? 0600 : 0666));
    if (fd.get() < 0) {
        if (exists && folderRefusesNewFiles(errno))
            return rewriteInPlace(target, bytes);
        return lastError();
    }
    // The old bits go on once the bytes are written: a write by a user
    // clears the setuid and setgid bits.
    bool written = writeAllAt(fd.get(), bytes, 0);
    if (written && exists)
        (void)::fchmod(fd.get(), old.st_mode & 07777);
    written = written && ::fsync(fd.get()) == 0;
    error = lastError();
    if (!fd.close() || !written) {
        if (written)
            error = lastError();
        ::unlink(temporary.c_str());
        return error;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = lastError();
        ::unlink(temporary.c_str());
        return error;
    }
    return {};
}

} // namespace zam
