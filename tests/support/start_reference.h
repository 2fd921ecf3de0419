#pragma once

// The window's run, as the reference the engine must match: runMachine with a
// host that has no window, on a tape built as "Load Type" builds it.

#include "machine/engine.h"
#include "machine/program_source.h"
#include "machine/run.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zam::testing_support {

struct RunOutcome {
    std::int64_t steps = 0;
    Text state;
    Text tape;
    std::int16_t symbolCode = 0;
    bool operator==(const RunOutcome &) const = default;
};

// What a trace shows of one step: the state it was made in, the character
// under the head (nothing on an empty tape) and the entry fetched.
struct FetchedStep {
    Text state;
    std::optional<unsigned char> read;
    Text entry;
    bool operator==(const FetchedStep &) const = default;
};

inline void PrintTo(const FetchedStep &s, std::ostream *os)
{
    *os << '[' << s.state << "] read ";
    if (s.read)
        *os << static_cast<int>(*s.read);
    else
        *os << "nothing";
    *os << " entry [" << s.entry << ']';
}

// A host without a window that notes each step's fetch, when given a list.
// The run handles events twice a step: before the fetch, then between the
// fetch and the write, when the symbol read is set and the cell under the
// head not yet written.
class FetchRecorder : public RunHost {
public:
    FetchRecorder(const Machine &m, std::vector<FetchedStep> *steps) : m_(m), steps_(steps) {}

    void handlePendingEvents() override
    {
        if (++calls_ % 2 == 1 || steps_ == nullptr)
            return;
        const std::string_view under = m_.Tape.charAt(static_cast<std::size_t>(m_.HeadPos));
        std::optional<unsigned char> read;
        if (!under.empty())
            read = static_cast<unsigned char>(under.front());
        const std::optional<int> row = rowOfStateText(m_.CurState);
        steps_->push_back(
            {m_.CurState, read, Text(row ? m_.Transitions.entry(*row, m_.SymbolCode) : "")});
    }
    void showTape() override {}

private:
    const Machine &m_;
    std::vector<FetchedStep> *steps_;
    std::uint64_t calls_ = 0;
};

// "Load Type", then the run started `runs` times, each from the state the
// one before stopped in (Start pressed again after a run of 32767 steps),
// until the final state. Each step's fetch is added to fetched when given.
inline RunOutcome runWithStart(Machine &m, std::string_view qinit, std::string_view qend,
                               std::string_view blank, std::string_view input, int runs = 1,
                               std::vector<FetchedStep> *fetched = nullptr)
{
    m.TapeInput = input;
    loadTape(m, blank, qend);
    FetchRecorder host(m, fetched);
    std::int64_t steps = 0;
    Text from(qinit);
    for (int r = 0; r < runs && (r == 0 || m.CurState != m.Qend); ++r) {
        m.Running = true;
        steps += runMachine(m, from, qend, host);
        from = m.CurState;
    }
    return {steps, m.CurState, m.Tape.str(), m.SymbolCode};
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
