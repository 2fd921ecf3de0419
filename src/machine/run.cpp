#include "machine/run.h"

#include "machine/busy_delay.h"
#include "machine/line_layout.h"
#include "machine/readings.h"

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

std::int16_t runMachine(Machine &m, std::string_view qinitField, std::string_view qendField,
                        RunHost &host)
{
    m.StepCount = 0;
    m.CurState = qinitField;
    m.Qend = qendField;
    auto abandoned = [&] { return !m.Running || host.programEnding(); };
    Text move;
    while (m.Running && m.Qend != m.CurState && m.StepCount < kMaxSteps) {
        busyDelay(m.StepDelay);
        host.handlePendingEvents();
        if (abandoned())
            break;
        fetchAction(m, move);
        host.handlePendingEvents();
        if (abandoned())
            break;
        carryOut(m, move);
        ++m.StepCount;
        host.showTape();
        m.CurState = m.NextState;
    }
    m.Running = false;
    return m.StepCount;
}

} // namespace zam
