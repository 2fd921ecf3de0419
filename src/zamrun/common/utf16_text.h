#pragma once

#include <string_view>

namespace zam::cli {

// Whether the bytes are a UTF-16 text (a byte-order mark, or a NUL beside
// each character of a text of ASCII letters), as a text editor of another
// system may save a program or a cases file.
bool looksUtf16(std::string_view bytes);

} // namespace zam::cli
