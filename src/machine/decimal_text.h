#pragma once

// Reading a decimal number's text in the C locale, whatever the locale in
// force, correctly rounded: with std::from_chars where the standard library
// reads doubles with it, else (libc++ 14, as emscripten brings) with a stream
// in the classic locale.

#include <optional>
#include <string_view>

namespace zam {

// The value of chars: an optional "-", digits with at most one point, an
// optional exponent "E" with an optional "-" and digits. Nothing when it lies
// beyond a double's range (too large, or too small to be told from 0). A
// short integer, as a state's digits, is read directly, exactly.
std::optional<double> decimalTextValue(std::string_view chars);

// The same reading by a stream in the classic locale: what decimalTextValue
// does where from_chars cannot read a double.
std::optional<double> decimalTextValueByStream(std::string_view chars);

} // namespace zam
