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

std::optional<double> decimalTextValue(std::string_view chars)
{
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
