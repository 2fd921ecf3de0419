#pragma once

// Replacing the whole content of a file without ever losing the old one: the
// way the window's Save and zam-run's outputs write a file.

#include "platform/replace_refusal.h"

#include <string>
#include <string_view>
#include <system_error>

namespace zam {

// Makes bytes the whole content of path (its symbolic links followed).
// The links are followed by this function itself, as the kernel does with
// fs.protected_symlinks on whatever the system's setting: in a sticky folder
// others may write, a link of neither this user nor the folder's owner is
// refused (ReplaceRefusal::LinkOfAnotherUser), and so is such a user's file
// (ReplaceRefusal::FileOfAnotherUser).
// The new content goes into a new file beside the target, unnamed until it is
// whole where the file system allows it (so that a save killed before leaves
// nothing), flushed and then renamed over the target, with the owner, group
// and permission bits the old file had (or those the umask leaves for a new
// one); where the owner or group cannot be kept, without the setuid or setgid
// bit. A target with other hard links, and one in a folder that cannot be
// written, is rewritten in place so that every name sees the new content,
// but only once the space for the larger of its old and new contents is
// reserved; a write that fails even so puts the old bytes back. A target
// that exists and is not a regular file (a folder, a FIFO, a device) is
// refused with EINVAL, and one its user may not write with the error that
// says so, both untouched.
// On any failure the old file keeps its content byte for byte, no temporary
// file is left behind, and the error says why; on success it is empty.
std::error_code replaceFileContent(const std::string &path, std::string_view bytes);

} // namespace zam
