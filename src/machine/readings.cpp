#include "machine/readings.h"

#include "machine/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace zam {
namespace {

bool isSkipped(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The characters of t that the reading looks at, with the skipped ones
// removed. Short texts, such as a state's three characters, stay in the
// string's own storage.
class Cleaned {
public:
    explicit Cleaned(std::string_view t)
    {
        for (char c : t)
            if (!isSkipped(c))
                chars_.push_back(c);
    }
    std::size_t size() const { return chars_.size(); }
    char operator[](std::size_t i) const { return i < chars_.size() ? chars_[i] : '\0'; }
    const char *data() const { return chars_.data(); }

private:
    std::string chars_;
};

int digitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

double radixInteger(const Cleaned &s, std::size_t i, int radix)
{
    double value = 0;
    for (; i < s.size() && digitValue(s[i]) < radix; ++i)
        value = value * radix + digitValue(s[i]);
    return value;
}

// The leading decimal number of a cleaned text, as std::from_chars reads it
// (no plus sign, E as the exponent marker), with the decimal exponent of its
// first significant digit, which tells an overflow from an underflow.
struct DecimalText {
    std::string chars;
    bool negative = false;
    bool hasDigits = false;
    long magnitude = 0;
};

constexpr long kExponentBound = 1'000'000;

// Reads the optional exponent at s[i]; i is left on the first character
// after it, or where it was when the marker is not followed by digits.
long readExponent(const Cleaned &s, std::size_t &i, std::string &chars)
{
    const char marker = s[i];
    if (marker != 'e' && marker != 'E' && marker != 'd' && marker != 'D')
        return 0;
    std::size_t j = i + 1;
    const bool negative = s[j] == '-';
    if (s[j] == '+' || s[j] == '-')
        ++j;
    if (!isDigit(s[j]))
        return 0;
    chars += 'E';
    if (negative)
        chars += '-';
    long exponent = 0;
    for (; isDigit(s[j]); ++j) {
        chars += s[j];
        exponent = std::min(exponent * 10 + (s[j] - '0'), kExponentBound);
    }
    i = j;
    return negative ? -exponent : exponent;
}

DecimalText leadingDecimal(const Cleaned &s)
{
    DecimalText d;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') {
        d.negative = s[i] == '-';
        ++i;
    }
    if (d.negative)
        d.chars += '-';
    bool point = false;
    bool significant = false;
    for (;; ++i) {
        const char c = s[i];
        if (isDigit(c)) {
            d.hasDigits = true;
            significant = significant || c != '0';
            // Digits before the point raise the magnitude once the first
            // significant one is met; zeros after it, before any, lower it.
            if (!point && significant)
                ++d.magnitude;
            else if (point && !significant)
                --d.magnitude;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        d.chars += c;
    }
    if (d.hasDigits)
        d.magnitude += readExponent(s, i, d.chars);
    return d;
}

double decimalNumber(const Cleaned &s)
{
    const DecimalText d = leadingDecimal(s);
    if (!d.hasDigits)
        return 0;
    if (const std::optional<double> value = decimalTextValue(d.chars))
        return *value;
    const double beyond = d.magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return d.negative ? -beyond : beyond;
}

} // namespace

double numericValue(std::string_view t)
{
    Cleaned s(t);
    if (s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return radixInteger(s, 2, 16);
        if (s[1] == 'O' || s[1] == 'o')
            return radixInteger(s, 2, 8);
        return 0;
    }
    return decimalNumber(s);
}

std::optional<std::int32_t> roundHalfEven32(double v)
{
    double r = std::nearbyint(v); // the default rounding mode sends halves to even
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::optional<std::int16_t> roundHalfEven16(double v)
{
    double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0))
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

Text replaceAll(std::string_view t, std::string_view a, std::string_view b)
{
    Text result;
    result.reserve(t.size());
    std::size_t from = 0;
    for (;;) {
        std::size_t at = a.empty() ? std::string_view::npos : t.find(a, from);
        if (at == std::string_view::npos)
            break;
        result.append(t, from, at - from);
        result.append(b);
        from = at + a.size();
    }
    result.append(t, from);
    return result;
}

} // namespace zam
