#pragma once

// The floor of zam-run test's work on a case: its line split at "|", the
// count read, the steps run one at a time through the compiled table on a
// plain array and the cells between the first and last written one compared
// with the expected ones.

#include "machine/engine.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zam::bench {

inline std::string_view trimmed(std::string_view t)
{
    const std::size_t from = t.find_first_not_of(" \t");
    if (from == std::string_view::npos)
        return {};
    return t.substr(from, t.find_last_not_of(" \t") - from + 1);
}

// A tape for floorCase, the blank being '-'.
inline std::vector<unsigned char> floorTape()
{
    return std::vector<unsigned char>(2 * 32768 + 10002, '-');
}

// Whether the case on line passes (its input, expected tape and count), at
// most 32767 steps; the tape is left blank again.
inline bool floorCase(std::string_view line, const CompiledProgram::Action *actions,
                      std::vector<unsigned char> &tape)
{
    const std::size_t bar1 = line.find('|');
    const std::size_t bar2 = line.find('|', bar1 + 1);
    const std::string_view input = trimmed(line.substr(0, bar1));
    const std::string_view expected = trimmed(line.substr(bar1 + 1, bar2 - bar1 - 1));
    const std::string_view count = trimmed(line.substr(bar2 + 1));
    std::uint64_t transitions = 0;
    std::from_chars(count.data(), count.data() + count.size(), transitions);

    const std::size_t start = 32768;
    std::copy(input.begin(), input.end(), tape.begin() + start);
    std::size_t head = start, low = start, high = start + input.size() - 1;
    std::int32_t s = 0;
    std::uint64_t n = 0;
    for (; n < 32767; ++n) {
        const CompiledProgram::Action &a = actions[static_cast<std::size_t>(s) * 256 + tape[head]];
        if (a.write >= 0)
            tape[head] = static_cast<unsigned char>(a.write);
        head = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(head) + a.move);
        low = std::min(low, head), high = std::max(high, head);
        s = a.next;
        if (a.endsRun) {
            ++n;
            break;
        }
    }
    std::size_t first = low, last = high + 1;
    while (first < last && tape[first] == '-')
        ++first;
    while (last > first && tape[last - 1] == '-')
        --last;
    const bool same = n == transitions && last - first == expected.size() &&
                      std::equal(expected.begin(), expected.end(), tape.begin() + first);
    std::fill(tape.begin() + low, tape.begin() + high + 1, '-');
    return same;
}

} // namespace zam::bench
