#pragma once

// The texts both front ends show in their message boxes, in machine bytes.

#include <string_view>

namespace zam {

// What a failed Load or Save says (machine bytes).
inline constexpr std::string_view kFileErrorMessage =
    "Si \xE8 verificato un errore mentre si cercava di aprire il file, riprovare.";

} // namespace zam
