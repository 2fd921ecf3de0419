#pragma once

#include <string>
#include <string_view>

namespace zam {

// Every text of the machine is a string of single-byte character codes 0-255,
// in the character set the window uses (Windows-1252).
using Text = std::string;

inline unsigned char codeOf(char c)
{
    return static_cast<unsigned char>(c);
}

// Characters first..first+count-1 of t (1-based), shorter or empty where t ends.
inline std::string_view mid(std::string_view t, std::size_t first, std::size_t count)
{
    if (first < 1 || first > t.size())
        return {};
    return t.substr(first - 1, count);
}

} // namespace zam
