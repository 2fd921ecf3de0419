#pragma once

#include "machine/compiled_program.h"
#include "machine/step_loop.h"
#include "machine/text.h"
#include "machine/unbounded_tape.h"
#include "machine/window_tape.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

namespace zam {

// Which tape a run has: the window's, whose rolled cells 1..10001 have ends
// where what is rolled past is lost, or one without ends, growing at either
// end as the head goes there, its memory in proportion to the cells visited.
enum class TapeCells { Window, Unbounded };

// One run of a compiled program on a fresh tape built as "Load Type" builds
// it, giving what runMachine gives (count, state, whole tape) for any limit,
// the count 64-bit.
class EngineRun {
public:
    using LostCell = WindowTape::LostCell;
    using Visited = UnboundedTape::Visited;

    // symbolCode: what SymbolCode holds when the run begins (0 right after
    // "Load Prog").
    EngineRun(const CompiledProgram &program, std::string_view blank, std::string_view tapeInput,
              std::int16_t symbolCode = 0, TapeCells tapeCells = TapeCells::Window);

    // Begins again on a fresh tape, as a new EngineRun would, keeping the
    // buffers of the window's tape: so that one EngineRun serves many short
    // runs at little more than their steps.
    void restart(const CompiledProgram &program, std::string_view blank, std::string_view tapeInput,
                 std::int16_t symbolCode = 0, TapeCells tapeCells = TapeCells::Window);

    // The most cells the head may stand on, on the tape without ends: a
    // run stops before the step that would take it onto one more. Set
    // before the run begins, kept over restarts; no limit but the memory's
    // until set.
    void setTapeCellLimit(std::uint64_t cells) { tapeCellLimit_ = cells; }
    std::uint64_t tapeCellLimit() const { return tapeCellLimit_; }
    // Whether the run stands at that limit: its next step would pass it.
    bool atTapeCellLimit() const;

    bool atFinal() const { return program_->isFinal(at_.state); }
    std::uint64_t transitions() const { return at_.transitions; }
    const Text &stateText() const { return program_->stateText(at_.state); }
    std::int16_t symbolCode() const { return static_cast<std::int16_t>(at_.code); }
    TapeCells tapeCells() const;

    // Steps until the final state or the program's stop state, a count of
    // limit transitions, the tape cell limit, or stop found set (looked at
    // every few thousand steps); returns the count. In the stop state it
    // takes no step.
    std::uint64_t run(std::uint64_t limit, const std::atomic<bool> *stop = nullptr);

    struct Step {
        std::uint64_t number;
        Text state;                        // the state it was made in
        std::optional<unsigned char> read; // nothing on an empty tape
        Text entry;                        // the entry fetched
    };
    // One transition (the run must not be at its final state, nor at the
    // tape cell limit).
    Step step();

    // The first written cell rolled past an end of the window's tape.
    const std::optional<LostCell> &lost() const;
    // On the tape without ends, the cells the head has stood on.
    Visited visited() const;

    // The character at 1-based position p, nothing outside the tape. On the
    // tape without ends p counts as on the window's, the head's cell at
    // kHeadPosition, and every p is on the tape.
    std::optional<unsigned char> cell(std::size_t p) const;
    // Positions 1..10001 of the window's tape (empty for an empty tape); on
    // the tape without ends, the cells visited and those the input wrote.
    std::string_view cells() const;
    // The head's index in cells().
    std::size_t headIndex() const;
    // The head's cells from the one it began on, the input's first, negative
    // to its left (0 on an empty tape).
    std::int64_t headOffset() const;
    // On the window's tape, positions from..to of 1..10001 outside which
    // every rolled cell holds the blank, where the run knows it without
    // looking: the cells its head has stood on, the input's included.
    // Nothing for a blank of several characters, or once written cells may
    // have come near an end.
    std::optional<std::pair<std::size_t, std::size_t>> touchedPositions() const;
    // The whole tape as runMachine leaves Machine::Tape; on the tape without
    // ends, cells().
    Text tape() const;

private:
    // An empty Blank builds an empty tape, on either kind of tape asked for:
    // nothing is under the head, written or rolled, and SymbolCode stays.
    struct EmptyTape {
        TapeCells asked;
    };

    // The steps between two looks at the stop flag.
    static constexpr std::uint64_t kChunk = 1 << 16;

    void runChunk(std::uint64_t steps);
    void runOnEmptyTape(std::uint64_t steps);

    const CompiledProgram *program_;
    std::variant<EmptyTape, WindowTape, UnboundedTape> tape_;
    Control at_;
    std::uint64_t tapeCellLimit_ = std::numeric_limits<std::uint64_t>::max();
};

} // namespace zam
