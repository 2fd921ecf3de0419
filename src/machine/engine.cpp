#include "machine/engine.h"

#include "machine/line_layout.h"
#include "machine/machine.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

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
                                 std::string_view qend)
    : table_(table), qend_(qend)
{
    std::unordered_map<Text, std::int32_t> numbers;
    auto intern = [&](std::string_view text) {
        auto [it, added] =
            numbers.try_emplace(Text(text), static_cast<std::int32_t>(texts_.size()));
        if (added) {
            texts_.emplace_back(text);
            rows_.push_back(rowOfStateText(text));
        }
        return it->second;
    };
    intern(qinit);
    // Each state's actions name the states a run can go to from it; the
    // list grows while it is walked, until no action names a new state.
    for (std::size_t s = 0; s < texts_.size(); ++s) {
        actions_.resize((s + 1) * 256);
        for (unsigned code = 0; code < 256; ++code) {
            std::string_view e =
                rows_[s] ? table_.entry(*rows_[s], static_cast<int>(code)) : std::string_view{};
            std::string_view write = EntryFields(e).written();
            Action &a = actions_[s * 256 + code];
            a.next = intern(EntryFields(e).nextState());
            a.write = write.empty() ? std::int16_t{-1} : std::int16_t{codeOf(write.front())};
            a.move = moveOf(e);
        }
    }
    for (Action &a : actions_)
        a.toFinal = isFinal(a.next);
}

std::string_view CompiledProgram::entry(std::int32_t s, unsigned code) const
{
    const std::optional<int> &row = rows_[static_cast<std::size_t>(s)];
    return row ? table_.entry(*row, static_cast<int>(code)) : std::string_view{};
}

EngineRun::EngineRun(const CompiledProgram &program, std::string_view blank,
                     std::string_view tapeInput, std::int16_t symbolCode)
    : program_(&program), empty_(blank.empty()), code_(static_cast<std::uint16_t>(symbolCode))
{
    if (empty_)
        return;
    // "Load Type": 10002 copies of the blank and LEGGINASTRO's input from the
    // head onward (what lies past the end is lost). The positions after 10001
    // are never rolled, so they stay with the built tape; the rolled cells
    // move into the run's own buffer.
    built_.build(blank, kLoadedTapeCopies);
    for (std::size_t i = 0; i < tapeInput.size(); ++i)
        built_.replace(static_cast<std::size_t>(kHead) + i, tapeInput.substr(i, 1));
    buffer_.resize(kRolled + 2 * kSlack + 1);
    for (std::size_t p = 1; p <= kRolled; ++p)
        buffer_[first_ + p - 1] = codeOf(built_.charAt(p).front());
}

void EngineRun::recentre()
{
    if (first_ == kSlack)
        return;
    std::memmove(buffer_.data() + kSlack, buffer_.data() + first_, kRolled);
    first_ = kSlack;
}

std::uint64_t EngineRun::runChunk(std::uint64_t steps)
{
    const CompiledProgram::Action *actions = program_->actions();
    std::int32_t s = state_;
    unsigned code = code_;
    std::uint64_t n = 0;
    if (empty_) {
        // Nothing under the head: SymbolCode stays, nothing is written or rolled.
        while (n < steps) {
            const CompiledProgram::Action &a = actions[static_cast<std::size_t>(s) * 256 + code];
            s = a.next;
            ++n;
            if (a.toFinal)
                break;
        }
    } else {
        unsigned char *b = buffer_.data();
        std::ptrdiff_t h = static_cast<std::ptrdiff_t>(first_) + kHead - 1;
        while (n < steps) {
            const unsigned c = b[h];
            code = c == 255 ? code : c; // code 255 matches no symbol
            const CompiledProgram::Action a = actions[static_cast<std::size_t>(s) * 256 + code];
            b[h] =
                a.write < 0 ? static_cast<unsigned char>(c) : static_cast<unsigned char>(a.write);
            h += a.move;
            // The end cell a roll repeats inward: position 10001 after a
            // roll left, position 1 after a roll right; no copy without a move.
            const std::ptrdiff_t end = h + (a.move < 0 ? 1 - kHead : kRolled - kHead);
            b[end] = b[end - a.move];
            s = a.next;
            ++n;
            if (a.toFinal)
                break;
        }
        first_ = static_cast<std::size_t>(h - kHead + 1);
    }
    state_ = s;
    code_ = code;
    transitions_ += n;
    return n;
}

std::uint64_t EngineRun::run(std::uint64_t limit, const std::atomic<bool> *stop)
{
    while (!atFinal() && transitions_ < limit) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        // The window slides at most one cell a step, so a chunk of kSlack
        // steps stays inside the buffer.
        recentre();
        runChunk(std::min<std::uint64_t>(limit - transitions_, kSlack));
    }
    return transitions_;
}

EngineRun::Step EngineRun::step()
{
    Step record;
    record.number = transitions_ + 1;
    record.state = stateText();
    if (!empty_) {
        unsigned char c = buffer_[first_ + kHead - 1];
        record.read = c;
        if (c != 255)
            code_ = c;
    }
    record.entry = Text(program_->entry(state_, code_));
    recentre();
    // The symbol is looked up again by the chunk, to the same code.
    runChunk(1);
    return record;
}

std::optional<unsigned char> EngineRun::cell(std::size_t p) const
{
    if (empty_ || p < 1 || p > tapeSize())
        return std::nullopt;
    if (p <= kRolled)
        return buffer_[first_ + p - 1];
    return codeOf(built_.charAt(p).front());
}

Text EngineRun::tape() const
{
    if (empty_)
        return {};
    Text whole = built_.str();
    const std::string_view rolled = rolledCells();
    std::copy(rolled.begin(), rolled.end(), whole.begin());
    return whole;
}

} // namespace zam
