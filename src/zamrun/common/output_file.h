#pragma once

#include "platform/file_replace.h"

#include <string>
#include <string_view>
#include <vector>

namespace zam::cli {

// Writes bytes to path as a whole, as the window's Save replaces a file:
// through its symbolic links, into a new file beside the target renamed
// over it once written and flushed, keeping the old file's permission bits;
// in a folder that cannot be written, in place once the room is reserved.
// Refuses a target that is a folder, a FIFO or a device, and one that is
// one of the command's own input files (inputs: their paths, "-" for
// standard input). Throws CommandError on failure, the old file left as it
// was and no partial file behind.
void writeFileReplacing(const std::string &path, std::string_view bytes,
                        const std::vector<std::string> &inputs);
// The same, the new content being the pieces one after the other.
void writeFileReplacing(const std::string &path, const std::vector<ContentPiece> &pieces,
                        const std::vector<std::string> &inputs);

} // namespace zam::cli
