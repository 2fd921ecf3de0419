#include "machine/engine.h"

#include "machine/readings.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace zam {
namespace {

std::optional<int> rowOf(std::string_view stateText)
{
    std::optional<std::int32_t> row = roundHalfEven32(numericValue(stateText));
    if (!row || *row < 0 || *row >= TransitionTable::kStates)
        return std::nullopt;
    return *row;
}

std::int8_t moveOf(std::string_view entry)
{
    std::string_view m = mid(entry, 7, 1);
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
            rows_.push_back(rowOf(text));
        }
        return it->second;
    };
    intern(qinit);
    // Each state's actions name the states a run can go to from it; the
    // list grows while it is walked, until no action names a new state.
    for (std::size_t s = 0; s < texts_.size(); ++s) {
        actions_.resize((s + 1) * 256);
        std::string_view lastNext;
        std::int32_t lastNumber = 0;
        for (unsigned code = 0; code < 256; ++code) {
            std::string_view e =
                rows_[s] ? table_.entry(*rows_[s], static_cast<int>(code)) : std::string_view{};
            std::string_view write = mid(e, 5, 1);
            Action &a = actions_[s * 256 + code];
            // Most entries of a row are empty, the same next state.
            const std::string_view next = mid(e, 1, 3);
            a.next = code > 0 && next == lastNext ? lastNumber : intern(next);
            lastNext = next;
            lastNumber = a.next;
            a.write = write.empty() ? std::int16_t{-1} : std::int16_t{codeOf(write.front())};
            a.move = moveOf(e);
        }
    }
    for (const Text &text : texts_)
        final_.push_back(text == qend_ ? 1 : 0);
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
    : program_(&program), empty_(blank.empty())
{
    restart(program, blank, tapeInput, symbolCode);
}

void EngineRun::restart(const CompiledProgram &program, std::string_view blank,
                        std::string_view tapeInput, std::int16_t symbolCode)
{
    program_ = &program;
    state_ = 0;
    code_ = static_cast<std::uint16_t>(symbolCode);
    transitions_ = 0;
    empty_ = blank.empty();
    if (empty_) {
        builtBlank_.clear();
        return;
    }
    if (onlyTouchedCellsDiffer(blank, tapeInput)) {
        std::fill(buffer_.begin() + touchedLow_, buffer_.begin() + touchedHigh_ + 1,
                  codeOf(blank.front()));
        const std::ptrdiff_t head = static_cast<std::ptrdiff_t>(first_) + kHead - 1;
        for (std::size_t i = 0; i < tapeInput.size(); ++i)
            buffer_[static_cast<std::size_t>(head) + i] = codeOf(tapeInput[i]);
    } else {
        build(blank, tapeInput);
    }
    touchedLow_ = static_cast<std::ptrdiff_t>(first_) + kHead - 1;
    touchedHigh_ =
        touchedLow_ + static_cast<std::ptrdiff_t>(std::max<std::size_t>(tapeInput.size(), 1)) - 1;
}

bool EngineRun::onlyTouchedCellsDiffer(std::string_view blank, std::string_view tapeInput) const
{
    // With a longer blank a roll shifts its pattern under every cell.
    return blank.size() == 1 && builtBlank_.size() == 1 && builtBlank_.front() == blank.front() &&
           tailIsBlank_ && tapeInput.size() <= kRolled - kHead + 1 &&
           touchedHigh_ - touchedLow_ < kHead - 1;
}

void EngineRun::build(std::string_view blank, std::string_view tapeInput)
{
    // "Load Type": 10002 copies of the blank and LEGGINASTRO's input from the
    // head onward (what lies past the end is lost). The positions after 10001
    // are never rolled, so they stay with the built tape; the rolled cells
    // move into the run's own buffer.
    builtBlank_ = blank;
    tailIsBlank_ = static_cast<std::size_t>(kHead) + tapeInput.size() - 1 <= kRolled;
    buffer_.resize(kRolled + 2 * kSlack + 1);
    first_ = kSlack;
    if (blank.size() == 1 && tailIsBlank_) {
        // One cell after the rolled ones, the blank: no built tape needed.
        std::fill_n(buffer_.begin() + kSlack, kRolled, codeOf(blank.front()));
        for (std::size_t i = 0; i < tapeInput.size(); ++i)
            buffer_[first_ + kHead - 1 + i] = codeOf(tapeInput[i]);
        return;
    }
    built_.build(blank, kLoadedTapeCopies);
    for (std::size_t i = 0; i < tapeInput.size(); ++i)
        built_.replace(static_cast<std::size_t>(kHead) + i, tapeInput.substr(i, 1));
    for (std::size_t p = 1; p <= kRolled; ++p)
        buffer_[first_ + p - 1] = codeOf(built_.charAt(p).front());
}

void EngineRun::recentre(std::uint64_t steps)
{
    if (empty_ || (first_ >= steps && first_ + kRolled + steps <= buffer_.size()))
        return;
    const std::ptrdiff_t shift =
        static_cast<std::ptrdiff_t>(kSlack) - static_cast<std::ptrdiff_t>(first_);
    std::memmove(buffer_.data() + kSlack, buffer_.data() + first_, kRolled);
    first_ = kSlack;
    touchedLow_ += shift;
    touchedHigh_ += shift;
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
        std::ptrdiff_t low = touchedLow_;
        std::ptrdiff_t high = touchedHigh_;
        while (n < steps) {
            const unsigned c = b[h];
            code = c == 255 ? code : c; // code 255 matches no symbol
            const CompiledProgram::Action a = actions[static_cast<std::size_t>(s) * 256 + code];
            b[h] =
                a.write < 0 ? static_cast<unsigned char>(c) : static_cast<unsigned char>(a.write);
            h += a.move;
            low = std::min(low, h);
            high = std::max(high, h);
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
        touchedLow_ = low;
        touchedHigh_ = high;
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
        const std::uint64_t chunk = std::min<std::uint64_t>(limit - transitions_, kSlack);
        recentre(chunk);
        runChunk(chunk);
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
    recentre(1);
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
    if (plainTail())
        return codeOf(builtBlank_.front());
    return codeOf(built_.charAt(p).front());
}

std::optional<std::pair<std::size_t, std::size_t>> EngineRun::touchedPositions() const
{
    if (empty_ || builtBlank_.size() != 1 || touchedHigh_ - touchedLow_ >= kHead - 1)
        return std::nullopt;
    const std::ptrdiff_t position1 = static_cast<std::ptrdiff_t>(first_);
    return std::pair{static_cast<std::size_t>(touchedLow_ - position1 + 1),
                     static_cast<std::size_t>(touchedHigh_ - position1 + 1)};
}

Text EngineRun::tape() const
{
    if (empty_)
        return {};
    Text whole = plainTail() ? Text(kRolled + 1, builtBlank_.front()) : built_.str();
    const std::string_view rolled = rolledCells();
    std::copy(rolled.begin(), rolled.end(), whole.begin());
    return whole;
}

} // namespace zam
