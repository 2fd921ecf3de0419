#include "zamrun/common/shown_path.h"

#include <cstdint>

namespace zam::cli {
namespace {

unsigned char byteAt(std::string_view s, std::size_t i)
{
    return static_cast<unsigned char>(s[i]);
}

bool isContinuation(std::string_view s, std::size_t i)
{
    return i < s.size() && (byteAt(s, i) & 0xC0) == 0x80;
}

// The length of the UTF-8 character at i, or 0 where the bytes there are
// none: an ill-formed or overlong sequence, a surrogate, a code point past
// U+10FFFF, or (which XML 1.0 does not allow either) U+FFFE or U+FFFF.
std::size_t utf8Length(std::string_view s, std::size_t i)
{
    const unsigned char lead = byteAt(s, i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    char32_t u = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, u = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, u = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, u = lead & 0x07;
    else
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!isContinuation(s, i + k))
            return 0;
        u = (u << 6) | (byteAt(s, i + k) & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < smallest[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE ||
        u == 0xFFFF)
        return 0;
    return length;
}

// The same, and 0 for a control character.
std::size_t characterLength(std::string_view s, std::size_t i)
{
    const unsigned char lead = byteAt(s, i);
    return lead < 0x20 || lead == 0x7F ? 0 : utf8Length(s, i);
}

} // namespace

std::size_t firstNonUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8Length(text, i);
        if (n == 0)
            return i;
        i += n;
    }
    return std::string_view::npos;
}

std::string shownPath(std::string_view path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        if (const std::size_t n = characterLength(path, i)) {
            out.append(path.substr(i, n));
            i += n;
            continue;
        }
        const unsigned char b = byteAt(path, i++);
        out += "\\x";
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

} // namespace zam::cli
