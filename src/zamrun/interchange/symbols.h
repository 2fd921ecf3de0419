#pragma once

// The characters of the other simulators' files (UTF-8) and of Zam's
// programs (Windows-1252 codes), and which of them a Zam program can hold as
// a symbol or within a state's name.

#include "charset/cp1252.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zam::interchange {

// The one Windows-1252 code of a symbol written in UTF-8, or why a Zam
// program cannot hold it: more than one character, a character outside the
// set, a blank or a control character, or the code 255, which the window's
// symbol lookup never finds.
struct SymbolCode {
    unsigned char code = 0;
    std::string problem; // empty when code holds the symbol
};
SymbolCode zamSymbol(std::string_view utf8);

// Why a state's name cannot be kept in a Zam note (a character outside
// Windows-1252, a control character, an empty name); empty when it can.
std::string nameProblem(std::string_view utf8);

// A code point as UTF-8 (a valid one: not a surrogate, at most 10FFFF).
std::string utf8OfCodePoint(char32_t u);

// A code as UTF-8, and a text of codes as UTF-8.
std::string utf8Of(unsigned char code);

// A name or symbol quoted for a message: "name".
std::string quoted(std::string_view utf8);

} // namespace zam::interchange
