#pragma once

// Replacing the whole content of a file without ever losing the old one: the
// way the window's Save and zam-run's outputs write a file.

#include "platform/replace_refusal.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/types.h>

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

// A part of a new content: bytes in memory, or `size` bytes of an open file
// from offset `from` (a content longer than memory holds, made in a
// temporary file).
struct ContentPiece {
    std::string_view bytes;
    int fd = -1; // the file's descriptor; -1 for bytes in memory
    off_t from = 0;
    off_t size = 0;

    static ContentPiece of(std::string_view bytes) { return {bytes, -1, 0, 0}; }
    static ContentPiece ofFile(int fd, off_t from, off_t size) { return {{}, fd, from, size}; }
};

// The same, the new content being the pieces one after the other; a file
// piece that cannot be read whole fails as a write does.
std::error_code replaceFileContent(const std::string &path,
                                   const std::vector<ContentPiece> &pieces);

} // namespace zam
