#include "machine/engine.h"

#include "machine/line_layout.h"
#include "machine/machine.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace zam {
namespace {

// How many of the `most` cells from h on, going by `move`, hold c: the
// steps of an action that repeats, which the head takes over them.
std::uint64_t cellsHolding(const unsigned char *b, std::ptrdiff_t h, std::int8_t move, unsigned c,
                           std::uint64_t most)
{
    std::uint64_t k = 0;
    if (move > 0)
        while (k < most && b[h + static_cast<std::ptrdiff_t>(k)] == c)
            ++k;
    else
        while (k < most && b[h - static_cast<std::ptrdiff_t>(k)] == c)
            ++k;
    return k;
}

// Where a run of steps stands: its state, the symbol code it last read, the
// head's index in the buffer and the lowest and highest it has stood on.
struct Walk {
    std::int32_t state;
    unsigned code;
    std::ptrdiff_t head;
    std::ptrdiff_t low;
    std::ptrdiff_t high;
};

// At most `steps` steps over a buffer whose ends the head cannot reach in
// them, with nothing to copy or look for at a move, runs of one step taken
// at once; until the final state. Returns the steps taken.
std::uint64_t walk(const CompiledProgram::Action *actions, unsigned char *b, std::uint64_t steps,
                   Walk &w)
{
    std::int32_t s = w.state;
    unsigned code = w.code;
    std::ptrdiff_t h = w.head;
    std::ptrdiff_t low = w.low;
    std::ptrdiff_t high = w.high;
    std::uint64_t n = 0;
    while (n < steps) {
        const unsigned c = b[h];
        code = c == 255 ? code : c; // code 255 matches no symbol
        const CompiledProgram::Action a = actions[static_cast<std::size_t>(s) * 256 + code];
        if (a.repeats && c == code) {
            // The steps over the cells holding c ahead, all at once.
            const std::uint64_t k = cellsHolding(b, h, a.move, c, steps - n);
            h += a.move * static_cast<std::ptrdiff_t>(k);
            n += k;
            low = std::min(low, h);
            high = std::max(high, h);
            continue;
        }
        b[h] = a.write < 0 ? static_cast<unsigned char>(c) : static_cast<unsigned char>(a.write);
        h += a.move;
        low = std::min(low, h);
        high = std::max(high, h);
        s = a.next;
        ++n;
        if (a.toFinal)
            break;
    }
    w = {s, code, h, low, high};
    return n;
}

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
            final_.push_back(text == qend_ ? 1 : 0);
            rows_.push_back(rowOfStateText(text));
        }
        return it->second;
    };
    auto actionOf = [&](std::int32_t next, std::int16_t write, std::int8_t move) {
        return Action{next, write, move, final_[static_cast<std::size_t>(next)], 0};
    };
    intern(qinit);
    // Most entries of a row are empty: they write nothing, do not move and
    // lead to the empty state. Every row starts as empty entries.
    const Action ofEmptyEntry = actionOf(intern({}), -1, 0);
    // Each state's actions name the states a run can go to from it; the
    // list grows while it is walked, until no action names a new state.
    for (std::size_t s = 0; s < texts_.size(); ++s) {
        actions_.resize((s + 1) * 256, ofEmptyEntry);
        Action *actions = actions_.data() + s * 256;
        const std::optional<int> row = rows_[s];
        if (!row)
            continue;
        std::string_view lastNext;
        std::int32_t lastNumber = 0;
        for (unsigned code = 0; code < 256; ++code) {
            const std::string_view e = table_.entry(*row, static_cast<int>(code));
            if (e.empty())
                continue;
            // Entries next to each other often share their next state.
            const std::string_view next = EntryFields(e).nextState();
            const std::int32_t number = next == lastNext ? lastNumber : intern(next);
            lastNext = next;
            lastNumber = number;
            const std::string_view write = EntryFields(e).written();
            Action &a = actions[code];
            a = actionOf(number,
                         write.empty() ? std::int16_t{-1} : std::int16_t{codeOf(write.front())},
                         moveOf(e));
            // Code 255 is never what a cell that matches holds.
            a.repeats = static_cast<std::size_t>(number) == s && a.move != 0 && !a.toFinal &&
                        code != 255 && (a.write < 0 || a.write == static_cast<std::int16_t>(code));
        }
    }
}

std::string_view CompiledProgram::entry(std::int32_t s, unsigned code) const
{
    const std::optional<int> &row = rows_[static_cast<std::size_t>(s)];
    return row ? table_.entry(*row, static_cast<int>(code)) : std::string_view{};
}

EngineRun::EngineRun(const CompiledProgram &program, std::string_view blank,
                     std::string_view tapeInput, std::int16_t symbolCode, TapeCells tapeCells)
    : program_(&program)
{
    restart(program, blank, tapeInput, symbolCode, tapeCells);
}

void EngineRun::restart(const CompiledProgram &program, std::string_view blank,
                        std::string_view tapeInput, std::int16_t symbolCode, TapeCells tapeCells)
{
    const bool reusable = !empty_ && !unbounded_ && tapeCells == TapeCells::Window &&
                          onlyTouchedCellsDiffer(blank, tapeInput);
    program_ = &program;
    state_ = 0;
    code_ = static_cast<std::uint16_t>(symbolCode);
    transitions_ = 0;
    lost_.reset();
    empty_ = blank.empty();
    unbounded_ = tapeCells == TapeCells::Unbounded;
    if (empty_) {
        restBlank_ = false;
        return;
    }
    blankCode_ = codeOf(blank.front());
    if (reusable) {
        std::fill(buffer_.begin() + touchedLow_, buffer_.begin() + touchedHigh_ + 1, blankCode_);
        std::copy(tapeInput.begin(), tapeInput.end(), buffer_.begin() + first_ + kHead - 1);
    } else {
        build(blank, tapeInput);
    }
    touchedLow_ = static_cast<std::ptrdiff_t>(first_) + kHead - 1;
    touchedHigh_ =
        touchedLow_ + static_cast<std::ptrdiff_t>(std::max<std::size_t>(tapeInput.size(), 1)) - 1;
    restBlank_ = restBlank_ && touchedHigh_ - touchedLow_ < kHead - 1;
}

bool EngineRun::onlyTouchedCellsDiffer(std::string_view blank, std::string_view tapeInput) const
{
    // With a longer blank a roll shifts its pattern under every cell.
    return blank.size() == 1 && blank_.size() == 1 && blank_.front() == blank.front() &&
           tailIsBlank_ && tapeInput.size() <= kRolled - kHead + 1 &&
           touchedHigh_ - touchedLow_ < kHead - 1;
}

void EngineRun::build(std::string_view blank, std::string_view tapeInput)
{
    blank_ = blank;
    if (unbounded_) {
        // The cells around the head as "Load Type" builds them, the input
        // from the head onward; the buffer grows as the head goes.
        buffer_.resize(tapeInput.size() + 4 * kMargin);
        origin_ = head_ = lowest_ = highest_ = 2 * kMargin;
        for (std::size_t i = 0; i < buffer_.size(); ++i)
            buffer_[i] = blankAt(static_cast<std::ptrdiff_t>(i - origin_));
        for (std::size_t i = 0; i < tapeInput.size(); ++i)
            buffer_[origin_ + i] = codeOf(tapeInput[i]);
        inputEnd_ = origin_ + tapeInput.size();
        restBlank_ = false;
        return;
    }
    // "Load Type": 10002 copies of the blank and LEGGINASTRO's input from the
    // head onward (what lies past the end is lost). The positions after 10001
    // are never rolled, so they stay with the built tape; the rolled cells
    // move into the run's own buffer.
    tailIsBlank_ = static_cast<std::size_t>(kHead) + tapeInput.size() - 1 <= kRolled;
    first_ = kSlack;
    built_.build(blank, kLoadedTapeCopies);
    for (std::size_t i = 0; i < tapeInput.size(); ++i)
        built_.replace(static_cast<std::size_t>(kHead) + i, tapeInput.substr(i, 1));
    // The slack too holds the blank, so that the cells next to the window do.
    restBlank_ = blank.size() == 1;
    if (restBlank_)
        buffer_.assign(kRolled + 2 * kSlack + 1, blankCode_);
    else
        buffer_.resize(kRolled + 2 * kSlack + 1);
    const std::string_view rolled = built_.rolledCells();
    std::copy(rolled.begin(), rolled.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(first_));
}

unsigned char EngineRun::blankAt(std::ptrdiff_t offset) const
{
    // The built tape repeats the blank from position 1.
    const auto size = static_cast<std::ptrdiff_t>(blank_.size());
    const std::ptrdiff_t i = ((kHead - 1 + offset) % size + size) % size;
    return codeOf(blank_[static_cast<std::size_t>(i)]);
}

void EngineRun::recentre(std::uint64_t steps)
{
    if (first_ >= steps && first_ + kRolled + steps <= buffer_.size())
        return;
    const std::ptrdiff_t shift =
        static_cast<std::ptrdiff_t>(kSlack) - static_cast<std::ptrdiff_t>(first_);
    std::memmove(buffer_.data() + kSlack, buffer_.data() + first_, kRolled);
    first_ = kSlack;
    // What the move left behind outside the window are copies of its cells.
    if (restBlank_) {
        std::fill(buffer_.begin(), buffer_.begin() + kSlack, blankCode_);
        std::fill(buffer_.begin() + kSlack + kRolled, buffer_.end(), blankCode_);
    }
    touchedLow_ += shift;
    touchedHigh_ += shift;
}

std::size_t EngineRun::room() const
{
    return std::min(head_, buffer_.size() - 1 - head_);
}

void EngineRun::makeRoom()
{
    if (room() >= kMargin)
        return;
    // Doubling on the side that is short keeps the growth's copies linear
    // in the cells visited.
    const std::size_t left = head_ < kMargin ? buffer_.size() : 0;
    const std::size_t right = buffer_.size() - 1 - head_ < kMargin ? buffer_.size() : 0;
    std::vector<unsigned char> grown(buffer_.size() + left + right);
    const std::size_t origin = origin_ + left;
    for (std::size_t i = 0; i < left; ++i)
        grown[i] = blankAt(static_cast<std::ptrdiff_t>(i) - static_cast<std::ptrdiff_t>(origin));
    std::copy(buffer_.begin(), buffer_.end(), grown.begin() + static_cast<std::ptrdiff_t>(left));
    for (std::size_t i = left + buffer_.size(); i < grown.size(); ++i)
        grown[i] = blankAt(static_cast<std::ptrdiff_t>(i - origin));
    buffer_ = std::move(grown);
    origin_ = origin;
    head_ += left;
    lowest_ += left;
    highest_ += left;
    inputEnd_ += left;
}

void EngineRun::runEmptyChunk(std::uint64_t steps)
{
    // Nothing under the head: SymbolCode stays, nothing is written or rolled.
    const CompiledProgram::Action *actions = program_->actions();
    std::int32_t s = state_;
    std::uint64_t n = 0;
    while (n < steps) {
        const CompiledProgram::Action &a = actions[static_cast<std::size_t>(s) * 256 + code_];
        s = a.next;
        ++n;
        if (a.toFinal)
            break;
    }
    state_ = s;
    transitions_ += n;
}

template <bool watchLoss> void EngineRun::runWindowChunk(std::uint64_t steps)
{
    const CompiledProgram::Action *actions = program_->actions();
    std::int32_t s = state_;
    unsigned code = code_;
    std::uint64_t n = 0;
    unsigned char *b = buffer_.data();
    std::ptrdiff_t h = static_cast<std::ptrdiff_t>(first_) + kHead - 1;
    std::ptrdiff_t low = touchedLow_;
    std::ptrdiff_t high = touchedHigh_;
    while (n < steps) {
        const unsigned c = b[h];
        code = c == 255 ? code : c; // code 255 matches no symbol
        const CompiledProgram::Action a = actions[static_cast<std::size_t>(s) * 256 + code];
        if (a.repeats && c == code) {
            const std::uint64_t k = rollOverRun<watchLoss>(h, a.move, c, steps - n);
            h += a.move * static_cast<std::ptrdiff_t>(k);
            n += k;
            low = std::min(low, h);
            high = std::max(high, h);
            if (watchLoss && lost_) {
                lost_->step = transitions_ + n;
                break;
            }
            continue;
        }
        b[h] = a.write < 0 ? static_cast<unsigned char>(c) : static_cast<unsigned char>(a.write);
        h += a.move;
        low = std::min(low, h);
        high = std::max(high, h);
        // The end cell a roll repeats inward: position 10001 after a
        // roll left, position 1 after a roll right; no copy without a move.
        const std::ptrdiff_t end = h + (a.move < 0 ? 1 - kHead : kRolled - kHead);
        b[end] = b[end - a.move];
        s = a.next;
        ++n;
        if constexpr (watchLoss) {
            // The cell rolled out: the old position 1 after a roll left,
            // the old position 10001 after a roll right. It stays in the
            // buffer, just outside the window.
            const std::ptrdiff_t out = h + (a.move > 0 ? -kHead : kRolled + 1 - kHead);
            if (a.move != 0 && b[out] != blankCode_) {
                lost_ = LostCell{a.move > 0 ? LostCell::End::Left : LostCell::End::Right,
                                 transitions_ + n};
                break;
            }
        }
        if (a.toFinal)
            break;
    }
    first_ = static_cast<std::size_t>(h - kHead + 1);
    touchedLow_ = low;
    touchedHigh_ = high;
    // Touched cells this far apart may reach an end, whose copies then
    // write them outside.
    restBlank_ = restBlank_ && high - low < kHead - 1;
    state_ = s;
    code_ = code;
    transitions_ += n;
}

template <bool watchLoss>
std::uint64_t EngineRun::rollOverRun(std::ptrdiff_t h, std::int8_t move, unsigned c,
                                     std::uint64_t most)
{
    unsigned char *b = buffer_.data();
    // The head reads only cells of the window it starts in: their end
    // cells are being copied.
    most = std::min<std::uint64_t>(most, move > 0 ? kRolled - kHead : kHead - 1);
    std::uint64_t k = cellsHolding(b, h, move, c, most);
    // The ends of the window as it stands.
    const std::ptrdiff_t left = h + 1 - kHead;
    const std::ptrdiff_t right = h + kRolled - kHead;
    if constexpr (watchLoss) {
        // The cells the k rolls take out, in the order they go: from
        // position 1 on after rolls left, from position 10001 back after
        // rolls right.
        for (std::uint64_t i = 0; i < k; ++i) {
            const std::ptrdiff_t out = move > 0 ? left + static_cast<std::ptrdiff_t>(i)
                                                : right - static_cast<std::ptrdiff_t>(i);
            if (b[out] != blankCode_) {
                k = i + 1;
                lost_ = LostCell{move > 0 ? LostCell::End::Left : LostCell::End::Right, 0};
                break;
            }
        }
    }
    // Each roll repeats the end cell behind it inward once more.
    if (move > 0)
        std::fill_n(b + right + 1, k, b[right]);
    else
        std::fill_n(b + left - static_cast<std::ptrdiff_t>(k), k, b[left]);
    return k;
}

std::uint64_t EngineRun::stepsAmidBlanks() const
{
    // A step widens the touched cells by one at most; the end cells a move
    // copies and the one it rolls out lie outside them while they are at
    // most kHead - 2 apart.
    const std::ptrdiff_t span = touchedHigh_ - touchedLow_;
    return restBlank_ && span <= kHead - 2 ? static_cast<std::uint64_t>(kHead - 2 - span) : 0;
}

void EngineRun::runAmidBlanksChunk(std::uint64_t steps)
{
    Walk w{state_, code_, static_cast<std::ptrdiff_t>(first_) + kHead - 1, touchedLow_,
           touchedHigh_};
    transitions_ += walk(program_->actions(), buffer_.data(), steps, w);
    first_ = static_cast<std::size_t>(w.head - kHead + 1);
    touchedLow_ = w.low;
    touchedHigh_ = w.high;
    state_ = w.state;
    code_ = w.code;
}

void EngineRun::runOpenChunk(std::uint64_t steps)
{
    Walk w{state_, code_, static_cast<std::ptrdiff_t>(head_), static_cast<std::ptrdiff_t>(lowest_),
           static_cast<std::ptrdiff_t>(highest_)};
    transitions_ += walk(program_->actions(), buffer_.data(), steps, w);
    head_ = static_cast<std::size_t>(w.head);
    lowest_ = static_cast<std::size_t>(w.low);
    highest_ = static_cast<std::size_t>(w.high);
    state_ = w.state;
    code_ = w.code;
}

void EngineRun::runChunk(std::uint64_t steps)
{
    if (empty_) {
        runEmptyChunk(steps);
    } else if (unbounded_) {
        // The head moves at most one cell a step, so a chunk no longer than
        // the room stays inside the buffer.
        makeRoom();
        runOpenChunk(std::min<std::uint64_t>(steps, room()));
    } else {
        // The window slides at most one cell a step, so a chunk of kSlack
        // steps stays inside the buffer.
        recentre(steps);
        // Short of a few hundred steps amid blanks, the checked loop costs
        // less than coming back here.
        const std::uint64_t amidBlanks = stepsAmidBlanks();
        if (amidBlanks >= std::min<std::uint64_t>(steps, 256))
            runAmidBlanksChunk(std::min(steps, amidBlanks));
        else if (lost_)
            runWindowChunk<false>(steps);
        else
            runWindowChunk<true>(steps);
    }
}

std::uint64_t EngineRun::run(std::uint64_t limit, const std::atomic<bool> *stop)
{
    while (!atFinal() && transitions_ < limit) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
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
        unsigned char c = *cell(static_cast<std::size_t>(kHead));
        record.read = c;
        if (c != 255)
            code_ = c;
    }
    record.entry = Text(program_->entry(state_, code_));
    // The symbol is looked up again by the chunk, to the same code.
    runChunk(1);
    return record;
}

EngineRun::Visited EngineRun::visited() const
{
    if (!unbounded_ || empty_)
        return {};
    auto offset = [this](std::size_t i) {
        return static_cast<std::int64_t>(i) - static_cast<std::int64_t>(origin_);
    };
    return {offset(lowest_), offset(highest_), offset(head_)};
}

std::optional<unsigned char> EngineRun::cell(std::size_t p) const
{
    if (empty_)
        return std::nullopt;
    if (unbounded_) {
        const std::ptrdiff_t i =
            static_cast<std::ptrdiff_t>(head_) + static_cast<std::ptrdiff_t>(p) - kHead;
        if (i >= 0 && static_cast<std::size_t>(i) < buffer_.size())
            return buffer_[static_cast<std::size_t>(i)];
        return blankAt(i - static_cast<std::ptrdiff_t>(origin_));
    }
    if (p < 1 || p > tapeSize())
        return std::nullopt;
    if (p <= kRolled)
        return buffer_[first_ + p - 1];
    return codeOf(built_.charAt(p).front());
}

std::string_view EngineRun::cells() const
{
    if (empty_)
        return {};
    if (unbounded_) {
        const std::size_t end = std::max(highest_ + 1, inputEnd_);
        return {reinterpret_cast<const char *>(buffer_.data() + lowest_), end - lowest_};
    }
    return {reinterpret_cast<const char *>(buffer_.data() + first_), kRolled};
}

std::optional<std::pair<std::size_t, std::size_t>> EngineRun::touchedPositions() const
{
    if (empty_ || unbounded_ || blank_.size() != 1 || touchedHigh_ - touchedLow_ >= kHead - 1)
        return std::nullopt;
    const auto position1 = static_cast<std::ptrdiff_t>(first_);
    return std::pair{static_cast<std::size_t>(touchedLow_ - position1 + 1),
                     static_cast<std::size_t>(touchedHigh_ - position1 + 1)};
}

std::size_t EngineRun::headIndex() const
{
    if (unbounded_)
        return head_ - lowest_;
    return static_cast<std::size_t>(kHead - 1);
}

Text EngineRun::tape() const
{
    if (empty_)
        return {};
    if (unbounded_)
        return Text(cells());
    Text whole = built_.str();
    const std::string_view rolled = cells();
    std::copy(rolled.begin(), rolled.end(), whole.begin());
    return whole;
}

} // namespace zam
