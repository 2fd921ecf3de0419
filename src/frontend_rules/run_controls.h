#pragma once

// The run's controls as both front ends carry them out: Start/Stop, Clear
// Type and the counter caption, without their drawing.

#include "machine/machine.h"

#include <cstdint>
#include <string_view>

namespace zam {

// The counter caption at start-up ("N° Transizioni:", a blank after the
// degree sign) and after Clear Type (without that blank), in machine bytes.
inline constexpr std::string_view kCounterAtStart = "N\xB0 Transizioni:";
inline constexpr std::string_view kCounterAfterClear = "N\xB0Transizioni:";

// The counter caption after a run of `steps` transitions: a blank and the
// number appended.
Text counterAfterRun(std::string_view caption, std::int16_t steps);

// Inverts Running and RunToggle.
void invertRunFlags(Machine &m);

// The Start/Stop button's caption for RunToggle: "Stop" or "Start".
std::string_view startStopCaption(const Machine &m);

// Start/Stop pressed: the flags inverted. True when the press starts a run
// (START); a press during a run only changes the flags, which the running
// loop sees at its next event point.
bool pressStartStop(Machine &m, bool runInProgress);

// Clear Type without its view: the flags inverted, the rolled cells set to
// the blank, the tape input emptied. The caller clears the cells and sets
// the counter caption to kCounterAfterClear.
void clearType(Machine &m);

} // namespace zam
