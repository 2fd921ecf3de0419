#pragma once

#include "machine/text.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace zam::cli {

// The most bytes zam-run takes from any input file.
inline constexpr std::size_t kLongestInput = std::size_t{64} << 20;

// The first `limit` bytes of a file (or "-" for standard input); `what` names
// such a file in the message for a folder ("program file", "cases file").
// Throws CommandError when the file cannot be read, is a folder, or gives more
// than kLongestInput bytes (a regular file only up to `limit` is read).
Text readFileBytes(const std::string &path, std::size_t limit, const std::string &what);

// The bytes of a program file (or "-" for standard input) that File > Load
// can put into the editor: at most kProgramReadLimit of them, enough to tell
// where the editor cuts the text. Throws CommandError, with the same messages
// as the run's reading, when the file cannot be read, is a folder or holds a
// NUL byte.
Text readProgramFileBytes(const std::string &path);

// A file (or "-" for standard input) read a chunk at a time, with no limit
// on its length: for a cases file too long to hold. Errors as readFileBytes
// gives them.
class InputStream {
public:
    InputStream(const std::string &path, const std::string &what);
    ~InputStream();
    InputStream(const InputStream &) = delete;
    InputStream &operator=(const InputStream &) = delete;

    // Up to `most` further bytes appended to bytes; 0 at the end.
    std::size_t read(Text &bytes, std::size_t most);
    // Whether the file can be read again from where it was opened, by
    // rewind (a regular file, not a pipe).
    bool canRewind() const { return canRewind_; }
    void rewind();
    // How messages name it: its path quoted, or "standard input".
    const std::string &name() const { return name_; }

private:
    std::FILE *file_;
    bool owned_;
    std::string name_; // as messages name it
    bool canRewind_ = false;
    long start_ = 0;
};

// How a diagnostic names the file: its path, or "<stdin>" for "-".
std::string displayName(const std::string &path);

} // namespace zam::cli
