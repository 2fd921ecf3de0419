#pragma once

// Characters of a program line that look like what they are not: a TAB or
// a no-break space where a blank was meant, a dash where "-" was, a
// byte-order mark, or two Windows-1252 characters that are one character of
// a file saved as UTF-8 (é read as "Ã©").

#include <optional>
#include <string>
#include <string_view>

namespace zam::cli {

struct LookAlike {
    std::size_t at = 0;     // byte index in the line
    std::size_t length = 1; // bytes it takes
    std::string message;    // what it is and what the loader makes of it
};

// The first look-alike of text at or after `from`, if any.
std::optional<LookAlike> findLookAlike(std::string_view text, std::size_t from);

// The line as a person reads it: each look-alike that passes for a blank, a
// "-" or a quote replaced by that character, and each other character
// saved as UTF-8 by the Windows-1252 one it stands for, where there is one.
std::string readLeniently(std::string_view text);

// U+XXXX and, for the characters a message names, its Unicode name.
std::string codePointName(char32_t u);

} // namespace zam::cli
