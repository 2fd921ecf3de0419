#pragma once

#include "machine/text.h"
#include "machine/transition_table.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zam {

// The code a cell holds that matches no symbol: a step reading it keeps the
// symbol code of the step before.
inline constexpr unsigned kNoSymbolCode = 255;

// A loaded table prepared for fast runs from one initial state towards one
// final state: every state text the run can reach from the initial one,
// numbered, with its 256 actions decoded. Read-only once built, so one
// program serves any number of runs on any number of threads. The table it
// was built from must outlive it (traces show its entries).
class CompiledProgram {
public:
    // A run ends on entering the final state and, when given, the stop
    // state too (one at which the caller wants to look at the run).
    CompiledProgram(const TransitionTable &table, std::string_view qinit, std::string_view qend,
                    std::optional<std::string_view> stopState = std::nullopt);

    static constexpr std::size_t kSymbols = TransitionTable::kSymbols;

    struct Action {
        std::int32_t next;        // number of the next state
        std::int16_t write;       // code to write, -1 when the entry writes nothing
        std::int8_t move;         // +1 "R", -1 "L", 0 anything else
        std::uint8_t endsRun : 1; // the next state is the final one or the stop state
        // It moves and leaves both the cell and the state as they were: on a
        // run of cells holding its symbol the same step comes again and
        // again.
        std::uint8_t repeats : 1;
    };

    const Text &stateText(std::int32_t s) const { return texts_[index(s)]; }
    bool isFinal(std::int32_t s) const { return final_[index(s)] != 0; }
    // The final state or the stop state.
    bool endsRunIn(std::int32_t s) const { return ends_[index(s)] != 0; }
    const Action &action(std::int32_t s, unsigned code) const
    {
        return actions_[index(s) * kSymbols + code];
    }
    const Action *actions() const { return actions_.data(); }
    // The table entry a step in state s reading code fetches.
    std::string_view entry(std::int32_t s, unsigned code) const;

private:
    using Numbers = std::unordered_map<Text, std::int32_t>;
    static std::size_t index(std::int32_t s) { return static_cast<std::size_t>(s); }
    // The number of a state text, numbering it when it is new.
    std::int32_t intern(Numbers &numbers, std::string_view text);
    Action actionOf(std::int32_t next, std::int16_t write, std::int8_t move) const;
    // Decodes the entries of state s's row over its actions.
    void decodeRow(Numbers &numbers, std::size_t s);

    const TransitionTable &table_;
    Text qend_;
    std::optional<Text> stopState_;
    std::vector<Text> texts_;
    std::vector<std::uint8_t> final_; // 1 where texts_ holds qend_
    std::vector<std::uint8_t> ends_;  // 1 where texts_ holds qend_ or the stop state
    std::vector<std::optional<int>> rows_;
    std::vector<Action> actions_;
};

} // namespace zam
