#pragma once

#include "machine/text.h"

#include <cstddef>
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

// How a diagnostic names the file: its path, or "<stdin>" for "-".
std::string displayName(const std::string &path);

} // namespace zam::cli
