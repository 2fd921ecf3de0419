#pragma once

#include <charconv>
#include <concepts>
#include <string>

namespace zam::cli {

// The decimal digits of n, with a minus sign when it is negative: never
// grouped or otherwise dressed by the user's locale.
template <std::integral N> std::string decimal(N n)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n);
    return std::string(digits, end.ptr);
}

} // namespace zam::cli
