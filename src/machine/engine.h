#pragma once

#include "machine/tape.h"
#include "machine/text.h"
#include "machine/transition_table.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zam {

// A loaded table prepared for fast runs from one initial state towards one
// final state: every state text the run can reach from the initial one,
// numbered, with its 256 actions decoded. Read-only once built, so one
// program serves any number of runs on any number of threads. The table it
// was built from must outlive it (traces show its entries).
class CompiledProgram {
public:
    CompiledProgram(const TransitionTable &table, std::string_view qinit, std::string_view qend);

    struct Action {
        std::int32_t next;        // number of the next state
        std::int16_t write;       // code to write, -1 when the entry writes nothing
        std::int8_t move;         // +1 "R", -1 "L", 0 anything else
        std::uint8_t toFinal : 1; // the next state is the final one
        // It moves and leaves both the cell and the state as they were: on a
        // run of cells holding its symbol the same step comes again and
        // again.
        std::uint8_t repeats : 1;
    };

    const Text &stateText(std::int32_t s) const { return texts_[static_cast<std::size_t>(s)]; }
    bool isFinal(std::int32_t s) const { return final_[static_cast<std::size_t>(s)] != 0; }
    const Action &action(std::int32_t s, unsigned code) const
    {
        return actions_[static_cast<std::size_t>(s) * 256 + code];
    }
    const Action *actions() const { return actions_.data(); }
    // The table entry a step in state s reading code fetches.
    std::string_view entry(std::int32_t s, unsigned code) const;

private:
    const TransitionTable &table_;
    Text qend_;
    std::vector<Text> texts_;
    std::vector<std::uint8_t> final_; // 1 where texts_ holds qend_
    std::vector<std::optional<int>> rows_;
    std::vector<Action> actions_;
};

// Which tape a run has: the window's, whose rolled cells 1..10001 have ends
// where what is rolled past is lost, or one without ends, growing at either
// end as the head goes there, its memory in proportion to the cells visited.
enum class TapeCells { Window, Unbounded };

// One run of a compiled program on a fresh tape built as "Load Type" builds
// it, giving what runMachine gives (count, state, whole tape) for any limit, the
// count 64-bit. On the window's tape the rolled cells live in a wider buffer
// whose window slides by one cell a move; a move copies the one end cell a
// roll repeats inward. On the tape without ends the head moves over a buffer
// that grows when the head nears one of its ends; its new cells repeat the
// blank as "Load Type" repeats it.
class EngineRun {
public:
    // symbolCode: what SymbolCode holds when the run begins (0 right after
    // "Load Prog").
    EngineRun(const CompiledProgram &program, std::string_view blank, std::string_view tapeInput,
              std::int16_t symbolCode = 0, TapeCells tapeCells = TapeCells::Window);

    // Begins again on a fresh tape, as a new EngineRun would, keeping the
    // buffers: on the window's tape with the same one-character blank as
    // before only the cells the last run may have changed are set back, so
    // that one EngineRun serves many short runs at little more than their
    // steps.
    void restart(const CompiledProgram &program, std::string_view blank, std::string_view tapeInput,
                 std::int16_t symbolCode = 0, TapeCells tapeCells = TapeCells::Window);

    bool atFinal() const { return program_->isFinal(state_); }
    std::uint64_t transitions() const { return transitions_; }
    const Text &stateText() const { return program_->stateText(state_); }
    std::int16_t symbolCode() const { return static_cast<std::int16_t>(code_); }
    TapeCells tapeCells() const { return unbounded_ ? TapeCells::Unbounded : TapeCells::Window; }

    // Steps until the final state, a count of limit transitions, or stop
    // found set (looked at every few thousand steps); returns the count.
    std::uint64_t run(std::uint64_t limit, const std::atomic<bool> *stop = nullptr);

    struct Step {
        std::uint64_t number;
        Text state;                        // the state it was made in
        std::optional<unsigned char> read; // nothing on an empty tape
        Text entry;                        // the entry fetched
    };
    // One transition (the run must not be at its final state).
    Step step();

    // The first written cell (one that is not the blank's first character)
    // rolled past an end of the window's tape: which end, and the step.
    struct LostCell {
        enum class End { Left, Right };
        End end;
        std::uint64_t step;
    };
    const std::optional<LostCell> &lost() const { return lost_; }

    // The cells the head has stood on, as offsets from the cell it began
    // on (negative to the left), and where it stands now.
    struct Visited {
        std::int64_t left = 0;
        std::int64_t right = 0;
        std::int64_t head = 0;
    };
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
    static constexpr std::size_t kRolled = TapeText::kRolledCells;
    static constexpr std::ptrdiff_t kHead = kHeadPosition;
    static constexpr std::size_t kSlack = 1 << 16;
    // The tape without ends grows when the head comes this close to an end.
    static constexpr std::size_t kMargin = 1 << 12;

    std::size_t tapeSize() const { return built_.size(); }
    void runEmptyChunk(std::uint64_t steps);
    template <bool watchLoss> void runWindowChunk(std::uint64_t steps);
    // The steps of an action that repeats, at most `most`, from the head at
    // h over the cells holding c: the rolls made, the end cells copied and,
    // watching for loss, lost_ set (its step left to the caller) at the
    // first roll that takes a written cell out. Returns the steps taken.
    template <bool watchLoss>
    std::uint64_t rollOverRun(std::ptrdiff_t h, std::int8_t move, unsigned c, std::uint64_t most);
    // Steps that need neither the end cells copied nor a loss looked for:
    // every cell outside the touched ones holds the blank, and they stay far
    // enough from both ends of the window for the whole chunk.
    void runAmidBlanksChunk(std::uint64_t steps);
    // How many steps runAmidBlanksChunk may take from here; 0 for none.
    std::uint64_t stepsAmidBlanks() const;
    void runOpenChunk(std::uint64_t steps);
    void runChunk(std::uint64_t steps);
    // Moves the rolled cells back to the middle of the buffer when a chunk
    // of `steps` could slide them past its edge.
    void recentre(std::uint64_t steps);
    void build(std::string_view blank, std::string_view tapeInput);
    bool onlyTouchedCellsDiffer(std::string_view blank, std::string_view tapeInput) const;
    // The tape without ends: room before the head meets an end of the
    // buffer, the buffer grown where room is short, a cell of the blank.
    std::size_t room() const;
    void makeRoom();
    unsigned char blankAt(std::ptrdiff_t offset) const;

    const CompiledProgram *program_;
    // The window's rolled cells at first_..first_+10000; or the whole tape
    // without ends.
    std::vector<unsigned char> buffer_;
    std::size_t first_ = kSlack;
    TapeText built_;     // the tape as "Load Type" built it; its cells after 10001 are never rolled
    bool empty_ = false; // an empty Blank builds an empty tape
    bool unbounded_ = false;
    Text blank_;
    unsigned char blankCode_ = 0;
    std::optional<LostCell> lost_;
    // The tape without ends: indexes in buffer_ of the head, of the cell it
    // began on, of the leftmost and rightmost cells visited, and the end of
    // what the input wrote.
    std::size_t head_ = 0;
    std::size_t origin_ = 0;
    std::size_t lowest_ = 0;
    std::size_t highest_ = 0;
    std::size_t inputEnd_ = 0;
    // The window's tape: whether every cell after 10001 is still the blank
    // (the input did not reach them), and the buffer indices of the first
    // and last cell the head has stood on since the tape was built or
    // restarted, the input's cells included. Outside them the rolled cells
    // hold the blank, as long as no written cell came near an end (the two
    // lie fewer than kHead - 1 cells apart).
    bool tailIsBlank_ = false;
    std::ptrdiff_t touchedLow_ = 0;
    std::ptrdiff_t touchedHigh_ = 0;
    // The window's tape with a one-character blank: every cell of buffer_
    // outside touchedLow_..touchedHigh_ holds the blank, slack included. It
    // holds from the build on for as long as the touched cells stay fewer
    // than kHead - 1 apart.
    bool restBlank_ = false;
    std::int32_t state_ = 0;
    unsigned code_ = 0;
    std::uint64_t transitions_ = 0;
};

} // namespace zam
