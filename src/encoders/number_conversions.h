#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zam {

// The binary digits of DecimalNum, most significant first, each digit being
// the remainder by 2 with the number's sign written in decimal: "0" for 0,
// "101" for 5, and for a negative number the digits of its magnitude with
// every 1 written "-1" ("-10-1" for -5).
std::string DecimalToBinary(std::int32_t DecimalNum);

// A blank followed by the binary digits of nd (" 0" for 0, " 101" for 5). A
// negative nd gives its 32 bits in two's complement (" 1...1011" for -5):
// halving rounded down would go on giving 1 for ever, and the 32 bits are
// where the number's own width ends it.
std::string dectobin(std::int32_t nd);

// The sum of the characters of Binary, each read as a number (a decimal digit
// counts with its value, any other character as 0) and weighted by 2 to the
// power of its place from the right (0 for the last). The sum is kept modulo
// 2^32 as a 32-bit two's complement number, so only the 32 rightmost
// characters count, a text of any length included, and the 32 bits that
// dectobin gives for a negative number read back as that number.
std::int32_t BinaryToDecimal(std::string_view Binary);

} // namespace zam
