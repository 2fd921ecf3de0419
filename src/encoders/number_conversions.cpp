#include "encoders/number_conversions.h"

#include "machine/readings.h"

#include <cmath>

namespace zam {
namespace {

// The remainder by 2 with the number's sign (-1, 0 or 1) as decimal text.
std::string_view digitText(std::int32_t v)
{
    switch (v % 2) {
    case 1:
        return "1";
    case -1:
        return "-1";
    default:
        return "0";
    }
}

constexpr int kBits = 32;

} // namespace

std::string DecimalToBinary(std::int32_t DecimalNum)
{
    std::int32_t v = DecimalNum;
    std::string result(digitText(v));
    v /= 2;
    while (v != 0) {
        result.insert(0, digitText(v));
        v /= 2;
    }
    return result;
}

std::string dectobin(std::int32_t nd)
{
    std::string bits;
    double n = nd;
    do {
        bits.insert(bits.begin(), std::fmod(n, 2) != 0 ? '1' : '0');
        n = std::floor(n / 2);
    } while (n != 0 && bits.size() < kBits);
    return " " + bits;
}

std::int32_t BinaryToDecimal(std::string_view Binary)
{
    std::uint32_t sum = 0;
    const std::size_t n = Binary.size();
    for (std::size_t i = 1; i <= n && i <= kBits; ++i) {
        // One character reads as 0 to 9, so the cast is exact.
        const auto digit = static_cast<std::uint32_t>(numericValue(Binary.substr(n - i, 1)));
        sum += digit << (i - 1);
    }
    return static_cast<std::int32_t>(sum);
}

} // namespace zam
