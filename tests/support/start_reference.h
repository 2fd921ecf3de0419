#pragma once

// The window's run, as the reference the engine must match: runMachine with a
// host that does nothing, on a tape built as "Load Type" builds it.

#include "machine/engine.h"
#include "machine/program_source.h"
#include "machine/run.h"
#include "support/idle_host.h"

#include <cstdint>
#include <string>

namespace zam::testing_support {

struct RunOutcome {
    std::int64_t steps = 0;
    Text state;
    Text tape;
    std::int16_t symbolCode = 0;
    bool operator==(const RunOutcome &) const = default;
};

inline RunOutcome runWithStart(Machine &m, std::string_view qinit, std::string_view qend,
                               std::string_view blank, std::string_view input)
{
    m.TapeInput = input;
    loadTape(m, blank, qend);
    m.Running = true;
    IdleHost host;
    runMachine(m, qinit, qend, host);
    return {m.StepCount, m.CurState, m.Tape.str(), m.SymbolCode};
}

inline RunOutcome runWithEngine(const Machine &m, std::string_view qinit, std::string_view qend,
                                std::string_view blank, std::string_view input,
                                std::uint64_t limit = kMaxSteps)
{
    const CompiledProgram program(m.Transitions, qinit, qend);
    EngineRun run(program, blank, input, m.SymbolCode);
    run.run(limit);
    return {static_cast<std::int64_t>(run.transitions()), run.stateText(), run.tape(),
            run.symbolCode()};
}

} // namespace zam::testing_support
