#include "machine/compiled_program.h"

#include "machine/line_layout.h"
#include "machine/machine.h"

namespace zam {
namespace {

std::int8_t moveOf(std::string_view entry)
{
    std::string_view m = EntryFields(entry).move();
    if (m == "R")
        return 1;
    if (m == "L")
        return -1;
    return 0;
}

} // namespace

CompiledProgram::CompiledProgram(const TransitionTable &table, std::string_view qinit,
                                 std::string_view qend, std::optional<std::string_view> stopState)
    : table_(table), qend_(qend), stopState_(stopState)
{
    Numbers numbers;
    intern(numbers, qinit);
    // Most entries of a row are empty: they write nothing, do not move and
    // lead to the empty state. Every row starts as empty entries.
    const Action ofEmptyEntry = actionOf(intern(numbers, {}), -1, 0);
    // Each state's actions name the states a run can go to from it; the
    // list grows while it is walked, until no action names a new state.
    for (std::size_t s = 0; s < texts_.size(); ++s) {
        actions_.resize((s + 1) * kSymbols, ofEmptyEntry);
        decodeRow(numbers, s);
    }
}

std::int32_t CompiledProgram::intern(Numbers &numbers, std::string_view text)
{
    auto [it, added] = numbers.try_emplace(Text(text), static_cast<std::int32_t>(texts_.size()));
    if (added) {
        texts_.emplace_back(text);
        final_.push_back(text == qend_ ? 1 : 0);
        ends_.push_back(text == qend_ || (stopState_ && text == *stopState_) ? 1 : 0);
        rows_.push_back(rowOfStateText(text));
    }
    return it->second;
}

CompiledProgram::Action CompiledProgram::actionOf(std::int32_t next, std::int16_t write,
                                                  std::int8_t move) const
{
    return Action{next, write, move, ends_[index(next)], 0};
}

void CompiledProgram::decodeRow(Numbers &numbers, std::size_t s)
{
    const std::optional<int> row = rows_[s];
    if (!row)
        return;
    Action *actions = actions_.data() + s * kSymbols;
    std::string_view lastNext;
    std::int32_t lastNumber = 0;
    for (unsigned code = 0; code < kSymbols; ++code) {
        const std::string_view e = table_.entry(*row, static_cast<int>(code));
        if (e.empty())
            continue;
        // Entries next to each other often share their next state.
        const std::string_view next = EntryFields(e).nextState();
        const std::int32_t number = next == lastNext ? lastNumber : intern(numbers, next);
        lastNext = next;
        lastNumber = number;
        const std::string_view write = EntryFields(e).written();
        Action &a = actions[code];
        a = actionOf(number, write.empty() ? std::int16_t{-1} : std::int16_t{codeOf(write.front())},
                     moveOf(e));
        // A cell that matches never holds kNoSymbolCode.
        a.repeats = index(number) == s && a.move != 0 && !a.endsRun && code != kNoSymbolCode &&
                    (a.write < 0 || a.write == static_cast<std::int16_t>(code));
    }
}

std::string_view CompiledProgram::entry(std::int32_t s, unsigned code) const
{
    const std::optional<int> &row = rows_[index(s)];
    return row ? table_.entry(*row, static_cast<int>(code)) : std::string_view{};
}

} // namespace zam
