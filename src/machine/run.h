#pragma once

#include "machine/busy_delay.h"
#include "machine/machine.h"

#include <chrono>

namespace zam {

// What a run needs of the window it runs in.
class RunHost {
public:
    virtual ~RunHost() = default;
    // An event point: every pending window event is handled; any handler of
    // the window may run and change the machine.
    virtual void handlePendingEvents() = 0;
    // PULISCICELLE then MOSTRA, after a step has written and moved.
    virtual void showTape() = 0;
    // True once the program has been told to end.
    virtual bool programEnding() const { return false; }
};

// A run makes at most this many steps (StepCount is 16-bit).
inline constexpr std::int16_t kMaxSteps = 32767;
inline constexpr std::int32_t kSlowDelay = 10000000; // Lento
inline constexpr std::int32_t kFastDelay = 1000;     // Veloce

// The run loop without its caption: StepCount := 0, CurState := the Qinit
// text, Qend := the Qend text, then one step at a time while Running is True,
// CurState differs from Qend and fewer than 32767 steps were made; at the end
// Running := False. A step whose event point leaves Running False (or the
// program ending) is abandoned there: nothing of it is written or moved and
// it is not counted. Returns StepCount, the transitions carried out.
std::int16_t runMachine(Machine &m, std::string_view qinitField, std::string_view qendField,
                        RunHost &host);

// The same run, stopping at each event point and after each step is shown,
// for a front end whose events are handled, and whose screen is painted, by
// returning to its own event loop: runMachine is this with
// host.handlePendingEvents() called at every event point.
class ResumableRun {
public:
    enum class Stop {
        EventPoint, // the front end handles its pending events, then goes on
        Shown,      // a step was written, moved and shown (host.showTape)
        Ended,      // the run has ended, Running is False
    };

    // StepCount := 0, CurState := the Qinit text, Qend := the Qend text.
    // The step delays keep one time line (DelayLine) across gaps shorter
    // than delayCatchUp: a front end that paints between slices of the run
    // gives a few frames, so that its painting does not slow Lento and
    // Veloce down; with none, each delay lasts its own time from its start.
    ResumableRun(Machine &m, std::string_view qinitField, std::string_view qendField,
                 std::chrono::nanoseconds delayCatchUp = {});

    // Takes the run on from where it stopped to its next stop. Once Ended,
    // every later call returns Ended.
    Stop next(RunHost &host);

private:
    enum class Next { Test, Fetch, CarryOut, Ended };
    Stop end();

    Machine &m_;
    DelayLine<> delays_;
    Next next_ = Next::Test;
    Text move_;
};

} // namespace zam
