/*
 * Decides whether UTF-8 text can serve as a symbol or a state name in a Zam program, and converts
 * code points and Windows-1252 codes to UTF-8. The two checks return their reason for refusal as
 * text and leave it to the caller to report it.
 */
#include "zamrun/interchange/symbols.h"

#include "charset/cp1252.h"

namespace zam::interchange {
namespace {

bool isControl(char32_t u)
{
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

} // namespace

// A refusal is code 0 with a reason, a success the code with an empty one; 0 is no valid code,
// since control characters are refused. "€" gives 128.
SymbolCode zamSymbol(std::string_view utf8)
{
    const std::optional<std::u32string> chars = codePointsOfUtf8(utf8);
    if (!chars)
        return {0, "it is not valid UTF-8"};
    // Empty text fails here too, so a caller that uses "" for the blank must handle it first.
    if (chars->size() != 1)
        return {0, "a Zam symbol is one character (columns 5 and 11 hold one each)"};
    const char32_t u = chars->front();
    if (u == U' ' || isControl(u))
        return {0, "a blank or a control character cannot stand in Zam's symbol columns"};
    const std::optional<unsigned char> code = codeOfCodePoint(u);
    if (!code)
        return {0, "Zam's character set, Windows-1252, has no such character"};
    if (*code == 255)
        return {0, "the window's symbol lookup never finds the character of code 255"};
    return {*code, {}};
}

// An empty result means the name can be kept. Spaces are allowed, unlike in symbols.
std::string nameProblem(std::string_view utf8)
{
    const std::optional<std::u32string> chars = codePointsOfUtf8(utf8);
    if (!chars)
        return "it is not valid UTF-8";
    if (chars->empty())
        return "a state needs a name";
    for (char32_t u : *chars) {
        if (isControl(u))
            return "a control character cannot be kept in a Zam note";
        if (!codeOfCodePoint(u))
            return "Zam's character set, Windows-1252, in which a note keeps the name, has no "
                   "such character";
    }
    return {};
}

// The lead byte takes the top bits and each following byte six more: U+20AC becomes E2 82 AC.
// Surrogates and values above U+10FFFF are not checked for.
std::string utf8OfCodePoint(char32_t u)
{
    std::string out;
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
    return out;
}

std::string utf8Of(unsigned char code)
{
    return utf8FromBytes(Text(1, static_cast<char>(code)));
}

std::string quoted(std::string_view utf8)
{
    return "\"" + std::string(utf8) + "\"";
}

} // namespace zam::interchange
