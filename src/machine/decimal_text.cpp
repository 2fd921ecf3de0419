/*
 * Turns a decimal number's text into a double, or into nothing when it cannot be read. Short plain
 * integers are summed digit by digit; other text goes to the library's general reading, chosen
 * when the code is compiled.
 */
#include "machine/decimal_text.h"

#include <charconv>
#include <locale>
#include <sstream>
#include <string>
#include <system_error>
#include <version>

namespace zam {

std::optional<double> decimalTextValueByStream(std::string_view chars)
{
    std::istringstream in{std::string(chars)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail())
        return std::nullopt;
    return value;
}

namespace {

// Up to this many digits an integer is exact as a double: a state's three
// digits, the common case, need no general reading.
constexpr std::size_t kExactDigits = 15;

// Nothing here means only that the text is not a short integer, so the caller goes on to the
// general reading.
std::optional<double> shortInteger(std::string_view chars)
{
    const bool negative = !chars.empty() && chars.front() == '-';
    const std::string_view digits = chars.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > kExactDigits)
        return std::nullopt;
    double value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // "-120" goes 1, 12, 120 and is negated at the end; below 10^15 no step rounds.
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

} // namespace

std::optional<double> decimalTextValue(std::string_view chars)
{
    if (const std::optional<double> value = shortInteger(chars))
        return value;
#if defined(__cpp_lib_to_chars)
    double value = 0;
    const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), value);
    if (error != std::errc())
        return std::nullopt;
    return value;
#else
    return decimalTextValueByStream(chars);
#endif
}

} // namespace zam
