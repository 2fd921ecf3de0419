/*
 * Guesses UTF-16 from a byte-order mark or from where the NUL bytes fall.
 */
#include "zamrun/common/utf16_text.h"

#include <cstddef>

namespace zam::cli {

bool looksUtf16(std::string_view bytes)
{
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return true;
    // ASCII text as UTF-16: every other byte a NUL.
    if (bytes.size() < 4)
        return false;
    std::size_t evenNul = 0, oddNul = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        (i % 2 ? oddNul : evenNul) += bytes[i] == '\0';
    const std::size_t half = bytes.size() / 2;
    // "ab" as 61 00 62 00 has 2 NULs at odd places and half = 2: 20 >= 18, so true.
    return (oddNul * 10 >= half * 9 && evenNul == 0) || (evenNul * 10 >= half * 9 && oddNul == 0);
}

} // namespace zam::cli
