#include "machine/readings.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace zam {
namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

double decimalNumber(const Cleaned &s)
{
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-')
        ++i;
    std::size_t digits = 0;
    bool point = false;
    std::uint64_t whole = 0;
    bool wholeExact = true;
    for (;; ++i) {
        if (isDigit(s[i])) {
            ++digits;
            if (whole > (std::numeric_limits<std::uint64_t>::max() - 9) / 10)
                wholeExact = false;
            else
                whole = whole * 10 + (s[i] - '0');
        } else if (s[i] == '.' && !point) {
            point = true;
            wholeExact = false;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0;
    std::size_t end = i;
    char marker = s[i];
    if (marker == 'e' || marker == 'E' || marker == 'd' || marker == 'D') {
        std::size_t j = i + 1;
        if (s[j] == '+' || s[j] == '-')
            ++j;
        if (isDigit(s[j])) {
            while (isDigit(s[j]))
                ++j;
            end = j;
            wholeExact = false;
        }
    }
    if (wholeExact && whole < (std::uint64_t{1} << 53))
        return s[0] == '-' ? -static_cast<double>(whole) : static_cast<double>(whole);

    // strtod reads D as no exponent marker, so the number is copied with E.
    std::string number(s.data(), end);
    for (char &c : number)
        if (c == 'd' || c == 'D')
            c = 'E';
    return std::strtod(number.c_str(), nullptr);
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

void replaceCharAt(Text &t, std::size_t p, std::string_view r)
{
    if (r.empty() || p < 1 || p > t.size())
        return;
    t[p - 1] = r.front();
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
