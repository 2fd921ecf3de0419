/*
 * Walks a path one component at a time, starting from a descriptor of "/" or of the current
 * folder. What is still to be looked up sits on a stack whose back is the next component. A real
 * folder becomes the new starting point, while a link pushes its target's components onto the same
 * stack, so links within targets go through the same loop and checks. The walk ends with the last
 * folder held open and a name in it.
 */
#include "platform/file_location.h"

#include "platform/replace_refusal.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace zam::platform {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

std::error_code errorOf(int code)
{
    return {code, std::generic_category()};
}

// The components of path, the next one last. A path that ends in a folder
// ("a/", "a/.") ends in "." so that its end is seen to be one.
void pushComponents(const std::string &path, std::vector<std::string> &pending)
{
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        std::string component = path.substr(start, slash - start);
        if (!component.empty() && component != ".")
            components.push_back(std::move(component));
        start = slash + 1;
    }
    // Reads path.back(), so path must not be empty; locateFile and readLink both turn an empty one
    // into ENOENT first.
    if (path.back() == '/' || path == "." || path.ends_with("/."))
        components.push_back(".");
    // Reversed, since the back is taken first: "a/b/" is pushed as ".", "b", "a".
    pending.insert(pending.end(), components.rbegin(), components.rend());
}

int openPath(int folder, const char *name)
{
    // O_PATH with O_NOFOLLOW opens a link itself instead of failing, so the caller can examine it
    // and read its target through one descriptor.
    return ::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

std::error_code readLink(int link, std::string &target)
{
    std::string buffer(256, '\0');
    for (;;) {
        // The empty name reads the link the descriptor refers to, even if its name has since been
        // given to something else.
        const ssize_t n = ::readlinkat(link, "", buffer.data(), buffer.size());
        if (n < 0)
            return errorOf(errno);
        // readlinkat cuts a long target without an error, so a full buffer may hold only part of
        // it: 256 bytes are retried with 512.
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            target = std::move(buffer);
            return target.empty() ? errorOf(ENOENT) : std::error_code();
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Puts a link's target in place of the link: its components next, looked up
// from the root for an absolute target, from the link's folder otherwise.
std::error_code followLink(Descriptor &folder, int link, const struct stat &linkStatus,
                           std::vector<std::string> &pending)
{
    struct stat folderStatus {};
    if (::fstat(folder.get(), &folderStatus) != 0)
        return errorOf(errno);
    if (!trustedEntry(folderStatus, linkStatus))
        return ReplaceRefusal::LinkOfAnotherUser;
    std::string target;
    if (const std::error_code error = readLink(link, target))
        return error;
    if (target.front() == '/') {
        folder = Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0)
            return errorOf(errno);
    }
    pushComponents(target, pending);
    return {};
}

} // namespace

bool trustedEntry(const struct stat &folder, const struct stat &entry)
{
    // Mode 1777 counts as shared; 0777 and 1755 do not.
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid;
}

std::error_code locateFile(const std::string &path, FileLocation &location)
{
    if (path.empty())
        return errorOf(ENOENT);
    Descriptor folder(::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return errorOf(errno);
    std::vector<std::string> pending;
    pushComponents(path, pending);
    for (int links = 0; !pending.empty();) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        const bool last = pending.empty();
        if (name == ".") {
            if (last)
                return errorOf(EINVAL);
            // A "." amid the path comes from a link's target: with l leading to "d/", "l/x"
            // becomes "d", ".", "x".
            continue;
        }
        Descriptor entry(openPath(folder.get(), name.c_str()));
        // Only the last component may be missing; a missing folder before it fails with ENOENT
        // below.
        if (entry.get() < 0 && errno == ENOENT && last) {
            location = {std::move(folder), name};
            return {};
        }
        struct stat status {};
        if (entry.get() < 0 || ::fstat(entry.get(), &status) != 0)
            return errorOf(errno);
        if (S_ISLNK(status.st_mode)) {
            // Counted over the whole walk: the 41st link fails, which also ends a loop.
            if (++links > kMaxLinks)
                return errorOf(ELOOP);
            if (const std::error_code error = followLink(folder, entry.get(), status, pending))
                return error;
        } else if (last) {
            if (S_ISDIR(status.st_mode))
                return errorOf(EINVAL);
            location = {std::move(folder), name};
            return {};
        } else if (S_ISDIR(status.st_mode)) {
            folder = std::move(entry);
        } else {
            return errorOf(ENOTDIR);
        }
    }
    // Only a link whose target is "/" gets here.
    return errorOf(EINVAL);
}

} // namespace zam::platform
