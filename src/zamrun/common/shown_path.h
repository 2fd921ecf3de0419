#pragma once

#include <string>
#include <string_view>

namespace zam::cli {

// A path as every output shows it: its valid UTF-8 as it is, and each byte
// that is not part of a valid UTF-8 character, or that is a control
// character, as \xHH (two upper-case hex digits), so that the output is
// UTF-8 and XML 1.0 whatever bytes the file name holds. A file made on
// Windows named "sal\xE8.zam" shows as sal\xE8.zam. Only for showing: the
// path itself opens the file.
std::string shownPath(std::string_view path);

// The index of the first byte of text that is not part of a valid UTF-8
// character (control characters are), or npos when there is none.
std::size_t firstNonUtf8(std::string_view text);

} // namespace zam::cli
