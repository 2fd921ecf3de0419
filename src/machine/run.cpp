#include "machine/run.h"

#include "machine/line_layout.h"
#include "machine/readings.h"

#include <algorithm>

namespace zam {
namespace {

// The first half of a transition: the symbol under the head, then the action
// for CurState and it.
void fetchAction(Machine &m, Text &move)
{
    lookUpSymbol(m, m.Tape.charAt(static_cast<std::size_t>(m.HeadPos)));
    std::optional<int> row = stateRow(m, m.CurState);
    // A state outside the table acts as an empty entry.
    std::string_view e = row ? m.Transitions.entry(*row, m.SymbolCode) : std::string_view{};
    const EntryFields action(e);
    m.WriteSymbol = action.written();
    m.NextState = action.nextState();
    move = action.move();
}

// The second half: write, move.
void carryOut(Machine &m, const Text &move)
{
    m.Tape.replace(static_cast<std::size_t>(m.HeadPos), m.WriteSymbol);
    if (move == "R")
        ROLLASINISTRA(m);
    else if (move == "L")
        ROLLADESTRA(m);
}

} // namespace

ResumableRun::ResumableRun(Machine &m, std::string_view qinitField, std::string_view qendField,
                           std::chrono::nanoseconds delayCatchUp)
    : m_(m), delays_(std::max(delayCatchUp, std::chrono::nanoseconds{kClockStep}))
{
    m_.StepCount = 0;
    m_.CurState = qinitField;
    m_.Qend = qendField;
}

ResumableRun::Stop ResumableRun::next(RunHost &host)
{
    // A step whose event point left Running False (or the program ending)
    // is abandoned there: nothing of it is written or moved.
    const auto abandoned = [&] { return !m_.Running || host.programEnding(); };
    switch (next_) {
    case Next::Ended:
        return Stop::Ended;
    case Next::Fetch:
        if (abandoned())
            return end();
        fetchAction(m_, move_);
        next_ = Next::CarryOut;
        return Stop::EventPoint;
    case Next::CarryOut:
        if (abandoned())
            return end();
        carryOut(m_, move_);
        ++m_.StepCount;
        host.showTape();
        m_.CurState = m_.NextState;
        next_ = Next::Test;
        return Stop::Shown;
    case Next::Test:
        break;
    }
    if (!(m_.Running && m_.Qend != m_.CurState && m_.StepCount < kMaxSteps))
        return end();
    delays_.delay(m_.StepDelay);
    next_ = Next::Fetch;
    return Stop::EventPoint;
}

ResumableRun::Stop ResumableRun::end()
{
    m_.Running = false;
    next_ = Next::Ended;
    return Stop::Ended;
}

std::int16_t runMachine(Machine &m, std::string_view qinitField, std::string_view qendField,
                        RunHost &host)
{
    ResumableRun run(m, qinitField, qendField);
    for (ResumableRun::Stop stop = run.next(host); stop != ResumableRun::Stop::Ended;
         stop = run.next(host)) {
        if (stop == ResumableRun::Stop::EventPoint)
            host.handlePendingEvents();
    }
    return m.StepCount;
}

} // namespace zam
