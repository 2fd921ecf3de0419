/*
 * Converts text between UTF-8, code points and single-byte codes. Codes 80-9F hex go through one
 * table, indexed in one direction and searched in the other, while the remaining codes equal their
 * code points. Both UTF-8 readers share one strict decoder but differ on bad input: one writes '?'
 * and goes on, the other gives up the whole text.
 */
#include "charset/cp1252.h"

#include <array>

namespace zam {
namespace {

// Codes 80-9F hex; the unassigned ones keep their own number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of the UTF-8 sequence that starts with lead, 0 when lead cannot
// start one.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Decodes the sequence of `length` bytes at s; nothing when it is malformed
// (a bad continuation, an overlong form, a surrogate, past U+10FFFF).
std::optional<char32_t> decodeSequence(std::string_view s, int length)
{
    // A sequence cut off by the end of the text stops here, before the loop could read past it.
    if (s.size() < static_cast<std::size_t>(length))
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(s[0]);
    // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2
    // 82 AC starts as 2, becomes 0x82, then 0x20AC.
    char32_t u = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        u = (u << 6) | (next & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast is indexed by length, so E0 80 80, which decodes to 0, fails against 0x800.
    if (u < kLeast[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        return std::nullopt;
    return u;
}

// Three bytes are enough: the caller passes only results of codePointOfCode, the largest being
// 0x2122.
void appendUtf8(std::string &out, char32_t u)
{
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

} // namespace

char32_t codePointOfCode(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F)
        return kHighControls[c - 0x80];
    return c;
}

std::optional<unsigned char> codeOfCodePoint(char32_t u)
{
    // U+0080 to U+009F must go to the table: U+0081 is found there, but U+0080 is not, since code
    // 80 stands for U+20AC.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

unsigned char codeOrQuestionMark(char32_t u)
{
    return codeOfCodePoint(u).value_or('?');
}

Text bytesFromUtf8(std::string_view utf8)
{
    Text bytes;
    bytes.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const int length = sequenceLength(static_cast<unsigned char>(utf8[i]));
        const auto u = length == 0 ? std::nullopt : decodeSequence(utf8.substr(i), length);
        if (u) {
            bytes += static_cast<char>(codeOrQuestionMark(*u));
            i += static_cast<std::size_t>(length);
        } else {
            // One '?' for the lead byte; what follows is read afresh.
            bytes += '?';
            ++i;
        }
    }
    return bytes;
}

// Empty input gives an empty string, which is distinct from the nothing returned for malformed
// text.
std::optional<std::u32string> codePointsOfUtf8(std::string_view utf8)
{
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const int length = sequenceLength(static_cast<unsigned char>(utf8[i]));
        const std::optional<char32_t> u =
            length == 0 ? std::nullopt : decodeSequence(utf8.substr(i), length);
        if (!u)
            return std::nullopt;
        out.push_back(*u);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string utf8FromBytes(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, codePointOfCode(codeOf(c)));
    return out;
}

} // namespace zam
