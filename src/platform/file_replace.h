#pragma once

// Replacing the whole content of a file without ever losing the old one: the
// way the window's Save and zam-run's outputs write a file.

#include <string>
#include <string_view>
#include <system_error>

namespace zam {

// Makes bytes the whole content of path (its symbolic links followed).
// The new content goes into a new file beside the target, flushed and then
// renamed over it, with the permission bits the old file had (or those the
// umask leaves for a new one). In a folder that cannot be written, a file
// that can be is rewritten in place, but only once the space for the larger
// of its old and new contents is reserved; a write that fails even so puts
// the old bytes back. A target that exists and is not a regular file (a
// folder, a FIFO, a device) is refused with EINVAL, and one its user may not
// write with the error that says so, both untouched.
// On any failure the old file keeps its content byte for byte, no temporary
// file is left behind, and the error says why; on success it is empty.
std::error_code replaceFileContent(const std::string &path, std::string_view bytes);

} // namespace zam
