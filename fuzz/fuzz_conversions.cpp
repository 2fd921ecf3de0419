// The three number conversions over arbitrary numbers and texts.

#include "encoders/number_conversions.h"
#include "fuzz_check.h"
#include "machine/readings.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The sum of BinaryToDecimal, worked out apart: a decimal digit counts with
// its value and any other character 0; the sum wraps at 32 bits.
std::int32_t sumOfPlaces(std::string_view text)
{
    std::uint64_t sum = 0;
    for (std::size_t place = 0; place < text.size() && place < 32; ++place) {
        const char c = text[text.size() - 1 - place];
        const std::uint64_t digit = c >= '0' && c <= '9' ? static_cast<std::uint64_t>(c - '0') : 0;
        sum += digit << place;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    ZAM_CHECK(zam::BinaryToDecimal(text) == sumOfPlaces(text));

    std::int32_t n = 0;
    std::memcpy(&n, data, std::min(size, sizeof n));

    const std::string bits = zam::dectobin(n);
    ZAM_CHECK(bits.size() >= 2 && bits.size() <= 33 && bits.front() == ' ');
    ZAM_CHECK(zam::BinaryToDecimal(bits) == n);

    const std::string digits = zam::DecimalToBinary(n);
    if (n >= 0) {
        ZAM_CHECK(digits == bits.substr(1));
        ZAM_CHECK(zam::BinaryToDecimal(digits) == n);
    } else if (n != std::numeric_limits<std::int32_t>::min()) {
        ZAM_CHECK(digits == zam::replaceAll(zam::DecimalToBinary(-n), "1", "-1"));
    }
    return 0;
}
