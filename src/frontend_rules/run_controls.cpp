/*
 * Flips the machine's run flags for Start/Stop and Clear Type, and makes the button and counter
 * captions.
 */
#include "frontend_rules/run_controls.h"

#include <array>
#include <charconv>

namespace zam {

Text counterAfterRun(std::string_view caption, std::int16_t steps)
{
    // The longest std::int16_t, -32768, takes six characters, so to_chars always has room and its
    // error code needs no check.
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), steps).ptr;
    Text counter(caption);
    counter.push_back(' ');
    counter.append(digits.data(), end);
    return counter;
}

void invertRunFlags(Machine &m)
{
    m.Running = !m.Running;
    // Any value other than kFalse16 counts as on and becomes kFalse16.
    m.RunToggle = m.RunToggle == kFalse16 ? kTrue16 : kFalse16;
}

std::string_view startStopCaption(const Machine &m)
{
    return m.RunToggle != kFalse16 ? "Stop" : "Start";
}

bool pressStartStop(Machine &m, bool runInProgress)
{
    invertRunFlags(m);
    return !runInProgress;
}

void clearType(Machine &m)
{
    invertRunFlags(m);
    PULISCINASTRO(m);
    m.TapeInput.clear();
}

} // namespace zam
