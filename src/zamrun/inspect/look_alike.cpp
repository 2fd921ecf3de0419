/*
 * Finds characters in a program line that pass for others, and rewrites a line as a person would
 * read it. Both jobs walk the bytes from left to right, first trying a whole UTF-8 sequence at
 * each position and otherwise taking the single byte as Windows-1252. Two tables drive them:
 * kNames says which characters a message names, and lookedLike says which plain character each
 * passes for.
 */
#include "zamrun/inspect/look_alike.h"

#include "charset/cp1252.h"
#include "zamrun/common/decimal.h"

#include <array>
#include <tuple>

namespace zam::cli {
namespace {

struct Named {
    char32_t u;
    const char *name;
};

// The characters the messages name: those that pass for another.
constexpr std::array kNames{
    Named{0x0009, "CHARACTER TABULATION (a TAB)"},
    Named{0x00A0, "NO-BREAK SPACE"},
    Named{0x00AD, "SOFT HYPHEN"},
    Named{0x2013, "EN DASH"},
    Named{0x2014, "EM DASH"},
    Named{0x2212, "MINUS SIGN"},
    Named{0x2010, "HYPHEN"},
    Named{0x2011, "NON-BREAKING HYPHEN"},
    Named{0x2018, "LEFT SINGLE QUOTATION MARK"},
    Named{0x2019, "RIGHT SINGLE QUOTATION MARK"},
    Named{0x201C, "LEFT DOUBLE QUOTATION MARK"},
    Named{0x201D, "RIGHT DOUBLE QUOTATION MARK"},
    Named{0xFEFF, "ZERO WIDTH NO-BREAK SPACE (a byte-order mark)"},
    Named{0x200B, "ZERO WIDTH SPACE"},
};

// Filled from the right to a fixed width: hex(0xA0, 4) gives "00A0". Digits that do not fit are
// dropped, so the caller has to pass a width that is enough.
std::string hex(char32_t u, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, u >>= 4)
        out[static_cast<std::size_t>(i)] = kDigits[u & 15];
    return out;
}

const char *nameOf(char32_t u)
{
    for (const Named &n : kNames)
        if (n.u == u)
            return n.name;
    return nullptr;
}

// The UTF-8 sequence at text[i], if a whole one of two bytes or more
// stands there, and the character it encodes.
std::optional<std::pair<char32_t, std::size_t>> utf8At(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // C0 and C1 could begin nothing but overlong forms and F5 upward lies past U+10FFFF, so
    // neither counts as a lead byte.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size())
        return std::nullopt;
    // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For C3 A9 the lead gives 3, and 3 shifted by 6 with 0x29 added is U+00E9.
    char32_t u = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return std::nullopt;
        u = (u << 6) | (byte(i + k) & 0x3F);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // Refuses overlong forms, surrogates and values past the last code point. E0 80 80 comes to 0,
    // below the 0x800 a three-byte form must reach.
    if (u < least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        return std::nullopt;
    return std::pair{u, length};
}

// What a character that passes for another looks like: ' ', '-', '\'' or
// '"'; 0 for one that passes for nothing.
char lookedLike(char32_t u)
{
    // Has to cover each character in kNames: findLookAlike calls a named character "a quote" when
    // this gives neither ' ' nor '-'.
    switch (u) {
    case 0x0009:
    case 0x00A0:
    case 0x200B:
    case 0xFEFF:
        return ' ';
    case 0x2018:
    case 0x2019:
        return '\'';
    case 0x201C:
    case 0x201D:
        return '"';
    case 0x00AD:
    case 0x2010:
    case 0x2011:
    case 0x2013:
    case 0x2014:
    case 0x2212:
        return '-';
    }
    return 0;
}

} // namespace

std::string codePointName(char32_t u)
{
    const char *name = nameOf(u);
    return "U+" + hex(u, u > 0xFFFF ? 6 : 4) + (name ? std::string(" ") + name : std::string());
}

std::optional<LookAlike> findLookAlike(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        // Tried before the single byte, or the parts would be reported one by one: an EN DASH
        // saved as E2 80 93 ends in 93, which alone is a left double quotation mark in
        // Windows-1252.
        if (const auto seq = utf8At(text, i)) {
            const auto [u, length] = *seq;
            std::string shown;
            // Each byte is decoded by itself, which shows the characters the loader sees in place
            // of the one that was saved.
            for (std::size_t k = 0; k < length; ++k)
                shown += utf8FromBytes(text.substr(i + k, 1));
            std::string bytes;
            for (std::size_t k = 0; k < length; ++k)
                bytes += (k ? " " : "") + hex(static_cast<unsigned char>(text[i + k]), 2);
            // A character without an entry in kNames is shown itself; the slice of the line is
            // already its UTF-8 form.
            const std::string meant =
                codePointName(u) +
                (nameOf(u) ? std::string() : " '" + std::string(text.substr(i, length)) + "'");
            return LookAlike{i, length,
                             "the bytes " + bytes + ", read as the " + decimal(length) +
                                 " characters \"" + shown + "\": they are " + meant +
                                 " in UTF-8; the file seems saved as UTF-8, not "
                                 "Windows-1252"};
        }
        const char32_t u = codePointOfCode(static_cast<unsigned char>(text[i]));
        const char like = lookedLike(u);
        if (nameOf(u))
            return LookAlike{i, 1,
                             codePointName(u) + ", which looks like " +
                                 (like == ' '   ? "a blank"
                                  : like == '-' ? "\"-\""
                                                : "a quote") +
                                 " but is a character of its own"};
    }
    return std::nullopt;
}

std::string readLeniently(std::string_view text)
{
    std::string read;
    for (std::size_t i = 0; i < text.size();) {
        char32_t u = codePointOfCode(static_cast<unsigned char>(text[i]));
        std::size_t length = 1;
        if (const auto seq = utf8At(text, i))
            std::tie(u, length) = *seq;
        // A UTF-8 EN DASH becomes "-", and é saved as C3 A9 becomes the one byte E9. A sequence
        // with no Windows-1252 code keeps its bytes, as does a single byte that passes for
        // nothing.
        const std::optional<unsigned char> code = codeOfCodePoint(u);
        if (const char like = lookedLike(u))
            read += like;
        else if (length > 1 && code)
            read += static_cast<char>(*code);
        else
            read += text.substr(i, length);
        i += length;
    }
    return read;
}

} // namespace zam::cli
