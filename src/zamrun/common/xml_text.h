#pragma once

#include <string>
#include <string_view>

namespace zam::cli {

// UTF-8 text as XML character data or an attribute's value. A TAB, LF and
// CR are written as references, which an attribute keeps as they are (a
// plain one would be read as a blank); the other control characters XML 1.0
// does not allow become "?".
std::string xmlText(std::string_view utf8);

// Whether xmlText keeps every character of utf8: it holds no control
// character XML 1.0 does not allow.
bool xmlHoldsWhole(std::string_view utf8);

} // namespace zam::cli
