#pragma once

// Finding the file a path names, its symbolic links followed by this program
// rather than the kernel, so that a link planted by another user in a shared
// folder is never followed whatever the system's fs.protected_symlinks says.

#include "platform/descriptor.h"

#include <string>
#include <system_error>

#include <sys/stat.h>

namespace zam::platform {

// A file as a folder held open (O_PATH) and a name in it that is not a
// symbolic link (or names nothing yet), so that what is done next works on
// the folder found, whatever is renamed meanwhile.
struct FileLocation {
    Descriptor folder;
    std::string name;
};

// True when an entry of folder may be trusted as the kernel trusts a link
// with fs.protected_symlinks (and a file with fs.protected_regular): the
// folder is not sticky and writable by others, or the entry is this user's
// or the folder owner's.
bool trustedEntry(const struct stat &folder, const struct stat &entry);

// Where path leads, each component looked up in the folder before it and
// each symbolic link followed as the kernel would, a link that is not a
// trustedEntry refused with ReplaceRefusal::LinkOfAnotherUser. A last link
// whose target does not exist yet leads to that target. A path that names a
// folder ("dir/", "..") fails with EINVAL; a loop of links with ELOOP.
std::error_code locateFile(const std::string &path, FileLocation &location);

} // namespace zam::platform
