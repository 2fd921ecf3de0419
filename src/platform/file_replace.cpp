#include "platform/file_replace.h"

#include "platform/descriptor.h"
#include "platform/file_location.h"
#include "platform/replace_refusal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <iterator>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zam {
namespace {

using platform::Descriptor;
using platform::FileLocation;

std::error_code errorOf(int code)
{
    return {code, std::generic_category()};
}

std::error_code lastError()
{
    return errorOf(errno);
}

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

// The pieces one after the other from offset 0; a file piece is copied a
// chunk at a time.
bool writeAllAt(int fd, const std::vector<ContentPiece> &pieces)
{
    off_t offset = 0;
    char chunk[65536];
    for (const ContentPiece &piece : pieces) {
        if (piece.fd < 0) {
            if (!writeAllAt(fd, piece.bytes, offset))
                return false;
            offset += static_cast<off_t>(piece.bytes.size());
            continue;
        }
        for (off_t done = 0; done < piece.size;) {
            const std::size_t want =
                static_cast<std::size_t>(std::min<off_t>(piece.size - done, sizeof chunk));
            const ssize_t n = ::pread(piece.fd, chunk, want, piece.from + done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0)
                    errno = EIO;
                return false;
            }
            if (!writeAllAt(fd, std::string_view(chunk, static_cast<std::size_t>(n)), offset))
                return false;
            done += n, offset += n;
        }
    }
    return true;
}

off_t sizeOf(const std::vector<ContentPiece> &pieces)
{
    off_t size = 0;
    for (const ContentPiece &piece : pieces)
        size += piece.fd < 0 ? static_cast<off_t>(piece.bytes.size()) : piece.size;
    return size;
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

// Holds back, in this thread and for the guard's life, every signal that
// can be held back (all but SIGKILL and SIGSTOP): one that comes meanwhile
// is delivered once the guard is gone.
class HeldSignals {
public:
    HeldSignals()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &saved_);
    }
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    HeldSignals(const HeldSignals &) = delete;
    HeldSignals &operator=(const HeldSignals &) = delete;

private:
    sigset_t saved_{};
};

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

// A call whose failure leaves nothing better to do than what is being done
// already. (The fortified headers of the C library, as Debian builds, mark
// ftruncate as a result to be used, which a cast to void does not silence.)
void bestEffort(int /*result*/) {}

// The old content back after a failed rewrite; the best that can be done.
void putBack(int fd, const std::string &old, bool haveOld, off_t oldSize)
{
    if (haveOld)
        writeAllAt(fd, old, 0);
    bestEffort(::ftruncate(fd, oldSize));
    (void)::fsync(fd);
}

// The new content over the old in place. The new bytes and the new length
// cannot be set by one call, so a kill between the two leaves the new bytes
// followed by the old tail; with every signal that can wait held back, only
// SIGKILL (or the machine stopping) can still come between them.
std::error_code overwrite(int fd, const std::vector<ContentPiece> &pieces, const std::string &old,
                          bool haveOld, off_t oldSize)
{
    const HeldSignals held;
    if (writeAllAt(fd, pieces) && ::ftruncate(fd, sizeOf(pieces)) == 0)
        return {};
    const std::error_code error = lastError();
    putBack(fd, old, haveOld, oldSize);
    return error;
}

// Rewrites the file that old describes; another file put under its name
// since is refused untouched.
std::error_code rewriteInPlace(const FileLocation &file, const struct stat &old,
                               const std::vector<ContentPiece> &pieces)
{
    // A file that may be written but not read keeps only the reservation's
    // protection.
    bool haveOld = true;
    int opened = ::openat(file.folder.get(), file.name.c_str(),
                          O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0 && errno == EACCES) {
        haveOld = false;
        opened = ::openat(file.folder.get(), file.name.c_str(),
                          O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    Descriptor fd(opened);
    if (fd.get() < 0)
        return lastError();
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        return lastError();
    if (status.st_dev != old.st_dev || status.st_ino != old.st_ino)
        return ReplaceRefusal::ChangedMeanwhile;
    std::string oldBytes;
    if (haveOld && !readAll(fd.get(), oldBytes))
        return lastError();
    const off_t oldSize = haveOld ? static_cast<off_t>(oldBytes.size()) : status.st_size;
    const off_t newSize = sizeOf(pieces);
    if (const std::error_code error = reserve(fd.get(), std::max(oldSize, newSize))) {
        bestEffort(::ftruncate(fd.get(), oldSize));
        return error;
    }
    if (const std::error_code error = overwrite(fd.get(), pieces, oldBytes, haveOld, oldSize))
        return error;
    if (::fsync(fd.get()) != 0) {
        const std::error_code error = lastError();
        putBack(fd.get(), oldBytes, haveOld, oldSize);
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

// The errors of a file system, or a kernel, that makes no unnamed files.
bool unnamedFilesUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The file that takes the target's place, before it does: unnamed where the
// file system allows (O_TMPFILE), so that a save killed before it is complete
// leaves nothing; elsewhere under a short hidden name of its own (short, so
// that a target whose name is as long as the file system allows still has
// one beside it).
struct Replacement {
    Descriptor fd;
    std::string name; // empty while it has none
};

std::error_code createReplacement(int folder, mode_t mode, Replacement &replacement)
{
    replacement.fd = Descriptor(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (replacement.fd.get() >= 0 || !unnamedFilesUnsupported(errno))
        return replacement.fd.get() >= 0 ? std::error_code() : lastError();
    for (int attempt = 0; attempt < 100; ++attempt) {
        replacement.name = randomName();
        replacement.fd =
            Descriptor(::openat(folder, replacement.name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (replacement.fd.get() >= 0)
            return {};
        if (errno != EEXIST) {
            replacement.name.clear();
            return lastError();
        }
    }
    replacement.name.clear();
    return errorOf(EEXIST);
}

// A hidden name in folder for an unnamed replacement, the step before it
// takes the target's. Linking a descriptor by itself takes
// CAP_DAC_READ_SEARCH; anyone may link it through /proc.
std::error_code nameReplacement(int folder, Replacement &replacement)
{
    if (!replacement.name.empty())
        return {};
    char digits[16];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), replacement.fd.get());
    const std::string self = "/proc/self/fd/" + std::string(digits, written.ptr);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = randomName();
        if (::linkat(replacement.fd.get(), "", folder, name.c_str(), AT_EMPTY_PATH) == 0 ||
            ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            replacement.name = name;
            return {};
        }
        if (errno != EEXIST)
            return lastError();
    }
    return errorOf(EEXIST);
}

// The old file's owner, group and permission bits on its replacement, as far
// as this process may set them. The setuid and setgid bits stay only with the
// owner and the group they were given for, never handed to another.
void takeOwnerAndMode(int fd, const struct stat &old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            bestEffort(::fchown(fd, static_cast<uid_t>(-1), old.st_gid));
        (void)::fstat(fd, &now);
    }
    mode_t mode = old.st_mode & 07777;
    if (now.st_uid != old.st_uid)
        mode &= ~static_cast<mode_t>(S_ISUID);
    if (now.st_gid != old.st_gid)
        mode &= ~static_cast<mode_t>(S_ISGID);
    (void)::fchmod(fd, mode);
}

// Writes the replacement whole, flushes it and renames it over the target.
std::error_code replaceByRename(const FileLocation &file, Replacement &replacement,
                                const std::vector<ContentPiece> &pieces, const struct stat *old)
{
    const int folder = file.folder.get();
    // The old bits go on once the bytes are written: a write by a user
    // clears the setuid and setgid bits.
    if (!writeAllAt(replacement.fd.get(), pieces))
        return lastError();
    if (old)
        takeOwnerAndMode(replacement.fd.get(), *old);
    if (::fsync(replacement.fd.get()) != 0)
        return lastError();
    if (const std::error_code error = nameReplacement(folder, replacement))
        return error;
    if (!replacement.fd.close())
        return lastError();
    if (::renameat(folder, replacement.name.c_str(), folder, file.name.c_str()) != 0)
        return lastError();
    replacement.name.clear();
    return {};
}

} // namespace

std::error_code replaceFileContent(const std::string &path, std::string_view bytes)
{
    return replaceFileContent(path, std::vector<ContentPiece>{ContentPiece::of(bytes)});
}

std::error_code replaceFileContent(const std::string &path, const std::vector<ContentPiece> &pieces)
{
    FileLocation file;
    if (const std::error_code error = platform::locateFile(path, file))
        return error;
    const int folder = file.folder.get();
    struct stat folderStatus {};
    struct stat old {};
    if (::fstat(folder, &folderStatus) != 0)
        return lastError();
    const bool exists = ::fstatat(folder, file.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return lastError();
    if (exists && !S_ISREG(old.st_mode))
        return errorOf(EINVAL);
    if (exists && !platform::trustedEntry(folderStatus, old))
        return ReplaceRefusal::FileOfAnotherUser;
    // A file its user may not write is not replaced either, even where the
    // folder would let a new file take its name.
    if (exists && ::faccessat(folder, file.name.c_str(), W_OK, AT_EACCESS) != 0)
        return lastError();
    // A new file in the place of one with other names would leave the old
    // content under them.
    if (exists && old.st_nlink > 1)
        return rewriteInPlace(file, old, pieces);
    // A new file gets what the umask leaves of rw for everyone; a replaced
    // one its old bits.
    Replacement replacement;
    if (const std::error_code error =
            createReplacement(folder, exists ? 0600 : 0666, replacement)) {
        if (exists && folderRefusesNewFiles(error.value()))
            return rewriteInPlace(file, old, pieces);
        return error;
    }
    const std::error_code error =
        replaceByRename(file, replacement, pieces, exists ? &old : nullptr);
    if (error && !replacement.name.empty())
        ::unlinkat(folder, replacement.name.c_str(), 0);
    // A sticky folder lets only the owners of a file and of the folder
    // rename over it; others it lets write may still write it in place.
    if (exists && error == std::errc::operation_not_permitted)
        return rewriteInPlace(file, old, pieces);
    return error;
}

} // namespace zam
