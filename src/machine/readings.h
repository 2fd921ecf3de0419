#pragma once

#include "machine/text.h"

#include <cstdint>
#include <optional>

namespace zam {

// The leading number of t, as a double: blanks, tabs and line feeds anywhere
// are skipped; then an optional sign, digits with at most one decimal point and
// an optional E or D exponent; or &H / &O followed by a hexadecimal or octal
// integer. A text that does not begin with a number reads as 0.
double numericValue(std::string_view t);

// v rounded to the nearest integer, halves to the even neighbour; nothing when
// the result does not fit the type.
std::optional<std::int32_t> roundHalfEven32(double v);
std::optional<std::int16_t> roundHalfEven16(double v);

// Every occurrence of a in t replaced by b, scanning left to right:
// occurrences do not overlap and what is put in is never scanned again. An
// empty a has no occurrence.
Text replaceAll(std::string_view t, std::string_view a, std::string_view b);

} // namespace zam
