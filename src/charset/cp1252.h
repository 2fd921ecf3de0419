#pragma once

// The single-byte character set of the machine's texts: Windows-1252, with
// its five unassigned codes (81, 8D, 8F, 90, 9D hex) taken as the control
// characters of the same number, so that all 256 codes round-trip. This is
// the one place that decides which characters have a code; the window and
// the command-line program convert at their edges through it.

#include "machine/text.h"

#include <optional>
#include <string>
#include <string_view>

namespace zam {

// The Unicode character of code c.
char32_t codePointOfCode(unsigned char c);
// The code of a Unicode character, or nothing when the set lacks it.
std::optional<unsigned char> codeOfCodePoint(char32_t u);
// The code of u, '?' for a character outside the set.
unsigned char codeOrQuestionMark(char32_t u);

// UTF-8 text as machine bytes: one code per character, '?' for each character
// outside the set and for each malformed sequence.
Text bytesFromUtf8(std::string_view utf8);
// The characters of UTF-8 text, or nothing when a sequence is malformed.
std::optional<std::u32string> codePointsOfUtf8(std::string_view utf8);

// Machine bytes as UTF-8.
std::string utf8FromBytes(std::string_view bytes);

} // namespace zam
