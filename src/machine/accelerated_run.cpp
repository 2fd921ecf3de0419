#include "machine/accelerated_run.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

namespace zam {
namespace {

// The work of the block loop, counted in the engine's steps (some 3 ns
// each): a turn, a look at the memo and at the runs of the tape, costs
// three; a block's steps worked out one each, and ten more to remember them.
constexpr std::uint64_t kTurnWork = 3;
constexpr std::uint64_t kRememberWork = 10;
// Each width tried gets this much work; the best goes on when it makes at
// least kPays steps for each step's work of the engine.
constexpr std::uint64_t kTrialWork = 1 << 11;
constexpr double kPays = 1.2;
// The stop flag is looked at every this many turns.
constexpr unsigned kTurnsBetweenLooks = 1024;
// The engine's steps at a time while it watches for a state it stops at.
constexpr std::uint64_t kWatchedChunk = 1 << 16;

constexpr std::size_t kWidths = BlockTape::kMostCells + 1;
// The widths tried: every narrow one, where a cell more changes much, and a
// few wide ones.
constexpr int kWidthsTried[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 16};

// How many of `ahead` blocks of `steps` steps each fit in `left` steps; a
// division only when they do not all fit, as it costs some forty cycles.
std::uint64_t crossable(std::uint64_t ahead, std::uint64_t steps, std::uint64_t left)
{
    std::uint64_t all = 0;
    if (!__builtin_mul_overflow(ahead, steps, &all) && all <= left)
        return ahead;
    return left / steps;
}

} // namespace

struct AcceleratedRun::Facts {
    const CompiledProgram *program;
    std::int32_t states = 0;
    bool writes255 = false;
    std::vector<std::uint8_t> stopsAt; // the final state and those stopAt() named
    bool stopsKeepTheRun = true;       // every state named keeps the run in it for ever
    std::array<std::unique_ptr<BlockStepper>, kWidths> steppers;
    std::array<std::unique_ptr<BlockStepMemo>, kWidths> memos;

    Facts(const CompiledProgram &p, const std::vector<Text> &stopTexts) : program(&p)
    {
        // The states are numbered from 0 in the order the compiled program
        // found them, each reachable from the initial one: the actions name
        // them all.
        std::vector<std::uint8_t> seen{1};
        std::vector<std::int32_t> todo{0};
        while (!todo.empty()) {
            const std::int32_t s = todo.back();
            todo.pop_back();
            for (unsigned code = 0; code < 256; ++code) {
                const CompiledProgram::Action &a = p.action(s, code);
                writes255 = writes255 || a.write == 255;
                const auto next = static_cast<std::size_t>(a.next);
                if (next >= seen.size())
                    seen.resize(next + 1, 0);
                if (!seen[next]) {
                    seen[next] = 1;
                    todo.push_back(a.next);
                }
            }
        }
        states = static_cast<std::int32_t>(seen.size());
        stopsAt.assign(seen.size(), 0);
        for (std::int32_t s = 0; s < states; ++s)
            stopsAt[static_cast<std::size_t>(s)] = p.isFinal(s) ? 1 : 0;
        for (const Text &text : stopTexts) {
            const std::optional<std::int32_t> s = numberOf(text);
            if (!s)
                continue;
            stopsAt[static_cast<std::size_t>(*s)] = 1;
            for (unsigned code = 0; code < 256; ++code)
                stopsKeepTheRun = stopsKeepTheRun && p.action(*s, code).next == *s;
        }
    }

    // The number of the state with this text, if the program has one.
    std::optional<std::int32_t> numberOf(const Text &text) const
    {
        for (std::int32_t s = 0; s < states; ++s)
            if (program->stateText(s) == text)
                return s;
        return std::nullopt;
    }

    BlockStepper &stepper(int width)
    {
        auto &s = steppers[static_cast<std::size_t>(width)];
        if (!s)
            s = std::make_unique<BlockStepper>(*program, stopsAt, width);
        return *s;
    }
    BlockStepMemo &memo(int width)
    {
        auto &m = memos[static_cast<std::size_t>(width)];
        if (!m)
            m = std::make_unique<BlockStepMemo>();
        return *m;
    }
};

// The offset of cell i (0 to width - 1) of a block. Left of the start it is
// counted from the block's right end, so that a cell near the most negative
// offset is reached without passing it on the way.
std::int64_t cellOf(std::int64_t block, int width, std::int64_t i)
{
    return block < 0 ? (block + 1) * width - (width - i) : block * width + i;
}

// The run on blocks: the tape, where the head stands in its block, the
// state, the count, the cells visited as offsets from where the head began.
struct AcceleratedRun::Blocks {
    BlockTape tape;
    const BlockStepper &stepper;
    BlockStepMemo &memo;
    int index = 0;
    std::int32_t state = 0;
    unsigned code = 0;
    std::uint64_t transitions = 0;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t inputEnd = 0;
    const std::uint64_t mostCells; // the tape cell limit
    mutable std::string cells;
    mutable bool cellsKnown = false;

    Blocks(const BlockStepper &s, BlockStepMemo &m, unsigned char blank, std::uint64_t most)
        : tape(s.width(), blank), stepper(s), memo(m), mostCells(most)
    {}

    std::int64_t head() const { return cellOf(tape.blockIndex(), tape.width(), index); }
    // The last cell the outputs show: the last visited or written by the input.
    std::int64_t last() const { return std::max(high, inputEnd - 1); }

    // Where the head stands and what the run has done, kept in locals
    // while the loop turns.
    struct Walk {
        int index;
        std::int32_t state;
        unsigned code;
        std::uint64_t transitions;
        std::int64_t low;
        std::int64_t high;
    };

    Walk now() const { return {index, state, code, transitions, low, high}; }
    void keep(const Walk &k)
    {
        index = k.index;
        state = k.state;
        code = k.code;
        transitions = k.transitions;
        low = k.low;
        high = k.high;
    }

    // What r did in the head's block, the head gone on to the next block
    // where it left.
    static void take(BlockTape &tape, Walk &k, const BlockSteps &r)
    {
        const int w = tape.width();
        k.transitions += r.steps;
        k.state = r.state;
        k.code = r.lastRead;
        k.low = std::min(k.low, cellOf(tape.blockIndex(), w, r.low));
        k.high = std::max(k.high, cellOf(tape.blockIndex(), w, r.high));
        if (r.index < 0) {
            tape.leave(-1, r.block);
            k.index = w - 1;
        } else if (r.index >= w) {
            tape.leave(1, r.block);
            k.index = 0;
        } else {
            tape.setCurrent(r.block);
            k.index = r.index;
        }
    }

    // Whether the cells visited, with those from..to, are within the limit.
    bool within(const Walk &k, std::int64_t from, std::int64_t to) const
    {
        return static_cast<std::uint64_t>(std::max(k.high, to)) -
                   static_cast<std::uint64_t>(std::min(k.low, from)) <
               mostCells;
    }
    bool within(const Walk &k, const BlockSteps &r) const
    {
        const std::int64_t b = tape.blockIndex();
        return within(k, cellOf(b, tape.width(), r.low), cellOf(b, tape.width(), r.high));
    }

    // How many of n equal blocks ahead towards move, the current one
    // first, the steps r of each keep within the limit.
    std::uint64_t crossableWithin(const Walk &k, const BlockSteps &r, int move,
                                  std::uint64_t n) const
    {
        const int w = tape.width();
        const std::int64_t near = tape.blockIndex();
        const __int128 most = mostCells;
        const __int128 low = std::min(k.low, cellOf(near, w, r.low));
        const __int128 high = std::max(k.high, cellOf(near, w, r.high));
        if (high - low >= most)
            return 0;
        // How far the last block's far cell may go past the first one's.
        const __int128 beyond = move > 0 ? low + most - 1 - cellOf(near, w, r.high)
                                         : cellOf(near, w, r.low) - (high - most + 1);
        if (static_cast<__int128>(n - 1) * w <= beyond)
            return n;
        return static_cast<std::uint64_t>(beyond / w + 1);
    }

    // The blocks' width of cells left to the limit, at most.
    [[gnu::noinline]] std::uint64_t roomLeft(std::int64_t from, std::int64_t to) const
    {
        const std::uint64_t span =
            static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from) + 1;
        return span < mostCells ? (mostCells - span) / static_cast<std::uint64_t>(tape.width()) : 0;
    }

    // The steps from where the run stands one at a time, up to the one that
    // would take the head past the limit, the step limit or a state the run
    // stops at.
    [[gnu::noinline]] void stepToLimit(std::uint64_t limit)
    {
        Walk k = now();
        while (k.transitions < limit && !stepper.stopsAt(k.state)) {
            const BlockSteps r = stepper.run(k.state, tape.current(), k.index, 1);
            const std::int64_t to = cellOf(tape.blockIndex(), tape.width(), r.index);
            if (!within(k, to, to))
                break;
            take(tape, k, r);
        }
        keep(k);
    }

    // Whether the next step would take the head past the limit.
    bool atLimit() const
    {
        if (stepper.stopsAt(state) ||
            static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1 < mostCells)
            return false;
        const BlockSteps r = stepper.run(state, tape.current(), index, 1);
        const std::int64_t to = cellOf(tape.blockIndex(), tape.width(), r.index);
        return to < low || to > high;
    }

    // The steps r of a block, taken in n equal blocks one after the other
    // towards move.
    static void cross(BlockTape &tape, Walk &k, const BlockSteps &r, int move, std::uint64_t n)
    {
        const int w = tape.width();
        k.transitions += n * r.steps;
        k.code = r.lastRead;
        const std::int64_t near = tape.blockIndex();
        const std::int64_t far = near + move * static_cast<std::int64_t>(n - 1);
        k.low = std::min(k.low, cellOf(std::min(near, far), w, r.low));
        k.high = std::max(k.high, cellOf(std::max(near, far), w, r.high));
        tape.cross(move, r.block, n);
        k.index = move > 0 ? 0 : w - 1;
    }

    // Runs until a state it stops at, the limit, the tape cell limit, the
    // stop flag or `most` work; returns the work done.
    //
    // Far from the tape cell limit the turns go unchecked: while the head
    // stays in a block it goes no further than the block and the cell past
    // it, so that `room`, a count of blocks no larger than the cells left
    // to the limit allow, less the block the head stands in, pays a block
    // for each block the head leaves (n for a crossing of n), counted again
    // from the span when it runs out. Once it cannot, the turns go on near
    // the limit, each checked.
    std::uint64_t run(std::uint64_t limit, std::uint64_t most, const std::atomic<bool> *stop)
    {
        cellsKnown = false;
        bool near = false;
        const std::uint64_t work = turns<false>(limit, most, stop, near);
        if (!near || work >= most)
            return work;
        return work + turns<true>(limit, most - work, stop, near);
    }

    // The turns of run(), far from the limit until they come near it (near
    // set), or near it.
    template <bool nearTheLimit>
    std::uint64_t turns(std::uint64_t limit, std::uint64_t most, const std::atomic<bool> *stop,
                        bool &near)
    {
        const int w = tape.width();
        Walk k = now();
        std::uint64_t work = 0;
        // Steps taken as one for ever cost as one.
        auto inBlock = [&](std::uint64_t left) {
            const BlockSteps r = stepper.run(k.state, tape.current(), k.index, left);
            work += std::min(r.steps, BlockStepper::kMostAtOnce);
            return r;
        };
        std::uint64_t room = 0;
        // Whether room pays for `blocks` blocks left, counted again from the
        // span when it does not.
        auto paid = [&](std::uint64_t blocks) {
            if (room < blocks) [[unlikely]] {
                const std::uint64_t blocksLeft = roomLeft(k.low, k.high);
                if (blocksLeft <= blocks)
                    return false;
                room = blocksLeft - 1;
            }
            room -= blocks;
            return true;
        };
        if constexpr (!nearTheLimit) {
            // The block the head stands in first.
            const std::uint64_t blocksLeft = roomLeft(k.low, k.high);
            if (blocksLeft == 0) {
                near = true;
                return 0;
            }
            room = blocksLeft - 1;
        }
        bool pastLimit = false;
        // Near the limit, a turn's steps that would take the head past it
        // are taken again one at a time, up to there, once out of the loop.
        auto takeWithin = [&](const BlockSteps &r) {
            if constexpr (nearTheLimit) {
                if (!within(k, r))
                    return !(pastLimit = true);
            } else if ((r.index < 0 || r.index >= w) && !paid(1)) {
                return !(near = true);
            }
            take(tape, k, r);
            return true;
        };
        unsigned turnsMade = 0;
        while (k.transitions < limit && !stepper.stopsAt(k.state) && work < most) {
            if (++turnsMade == kTurnsBetweenLooks) {
                turnsMade = 0;
                if (stop && stop->load(std::memory_order_relaxed))
                    break;
            }
            work += kTurnWork;
            const std::uint64_t left = limit - k.transitions;
            if (k.index != 0 && k.index != w - 1) {
                if (!takeWithin(inBlock(left)))
                    break;
                continue;
            }
            const int end = k.index == 0 ? 0 : 1;
            const BlockSteps *known = memo.find(k.state, end, tape.current());
            if (!known) {
                const BlockSteps r = inBlock(left);
                if (!stepper.ended(r)) {
                    if (!takeWithin(r))
                        break;
                    continue;
                }
                work += kRememberWork;
                known = &memo.add(k.state, end, tape.current(), r);
            }
            if (known->steps > left) {
                if (!takeWithin(inBlock(left)))
                    break;
                continue;
            }
            const int move = known->index < 0 ? -1 : known->index >= w ? 1 : 0;
            // Out on the far side in the state it came in: every equal block
            // ahead does the same.
            if (move != 0 && known->state == k.state && k.index == (move > 0 ? 0 : w - 1)) {
                std::uint64_t n = crossable(tape.aheadLike(move), known->steps, left);
                if constexpr (nearTheLimit) {
                    n = crossableWithin(k, *known, move, n);
                    if (n == 0) {
                        pastLimit = true;
                        break;
                    }
                } else if (!paid(n)) {
                    near = true;
                    break;
                }
                cross(tape, k, *known, move, n);
                continue;
            }
            if (!takeWithin(*known))
                break;
        }
        keep(k);
        if (pastLimit)
            stepToLimit(limit);
        return work;
    }

    std::string_view allCells() const
    {
        if (!cellsKnown) {
            // A span the engine could never have held is out of memory, as
            // the engine would have run out on the way.
            const std::uint64_t span =
                static_cast<std::uint64_t>(last()) - static_cast<std::uint64_t>(low);
            if (span >= cells.max_size())
                throw std::bad_alloc();
            cells = tape.cells(low, last());
            cellsKnown = true;
        }
        return cells;
    }
};

AcceleratedRun::AcceleratedRun(const CompiledProgram &program, std::string_view blank,
                               std::string_view tapeInput, std::int16_t symbolCode,
                               TapeCells tapeCells)
    : program_(&program), engine_(program, blank, tapeInput, symbolCode, tapeCells)
{
    restart(program, blank, tapeInput, symbolCode, tapeCells);
}

AcceleratedRun::AcceleratedRun(AcceleratedRun &&) noexcept = default;
AcceleratedRun &AcceleratedRun::operator=(AcceleratedRun &&) noexcept = default;
AcceleratedRun::~AcceleratedRun() = default;

void AcceleratedRun::restart(const CompiledProgram &program, std::string_view blank,
                             std::string_view tapeInput, std::int16_t symbolCode,
                             TapeCells tapeCells)
{
    engine_.restart(program, blank, tapeInput, symbolCode, tapeCells);
    // Another program may stand where the last one stood: nothing of what
    // was found of it is kept, the blocks (which use it) going first.
    blocks_.reset();
    facts_.reset();
    program_ = &program;
    mayUseBlocks_ = !settings_.engineOnly && tapeCells == TapeCells::Unbounded &&
                    blank.size() == 1 && static_cast<unsigned char>(blank.front()) != 255 &&
                    tapeInput.find('\xff') == std::string_view::npos;
    blank_ = blank.empty() ? 0 : static_cast<unsigned char>(blank.front());
    inputSize_ = static_cast<std::int64_t>(tapeInput.size());
    nextTry_ = settings_.engineSteps;
}

void AcceleratedRun::stopAt(std::string_view stateText)
{
    stopTexts_.emplace_back(stateText);
    facts_.reset();
}

AcceleratedRun::Facts &AcceleratedRun::facts()
{
    if (!facts_)
        facts_ = std::make_unique<Facts>(*program_, stopTexts_);
    return *facts_;
}

bool AcceleratedRun::stopsAtText(const Text &text) const
{
    return std::find(stopTexts_.begin(), stopTexts_.end(), text) != stopTexts_.end();
}

void AcceleratedRun::runOnEngine(std::uint64_t limit, const std::atomic<bool> *stop)
{
    if (stopTexts_.empty()) {
        engine_.run(limit, stop);
        return;
    }
    // A state that keeps the run in it once entered is still there at the
    // end of a chunk that entered it: a chunk run on a copy tells whether
    // to take it one step at a time.
    const bool chunked = facts().stopsKeepTheRun;
    while (!atStop() && engine_.transitions() < limit && !engine_.atTapeCellLimit() &&
           !(stop && stop->load(std::memory_order_relaxed))) {
        const std::uint64_t end = std::min(limit, engine_.transitions() + kWatchedChunk);
        if (chunked) {
            EngineRun ahead = engine_;
            ahead.run(end, stop);
            if (!stopsAtText(ahead.stateText())) {
                engine_ = std::move(ahead);
                continue;
            }
        }
        while (!atStop() && engine_.transitions() < end && !engine_.atTapeCellLimit())
            engine_.run(engine_.transitions() + 1);
    }
}

bool AcceleratedRun::tryBlocks(std::uint64_t limit, const std::atomic<bool> *stop)
{
    Facts &f = facts();
    if (f.writes255) {
        mayUseBlocks_ = false;
        return false;
    }
    const EngineRun::Visited v = engine_.visited();
    const std::int32_t state = *f.numberOf(engine_.stateText());
    auto laid = [&](int width) {
        auto b = std::make_unique<Blocks>(f.stepper(width), f.memo(width), blank_,
                                          engine_.tapeCellLimit());
        b->tape.lay(engine_.cells(), v.left, v.head);
        b->index =
            static_cast<int>(v.head - cellOf(b->tape.blockIndex(), width, width - 1)) + (width - 1);
        b->state = state;
        b->code = static_cast<unsigned>(engine_.symbolCode());
        b->transitions = engine_.transitions();
        b->low = v.left;
        b->high = v.right;
        b->inputEnd = inputSize_;
        return b;
    };
    if (settings_.width > 0) {
        blocks_ = laid(settings_.width);
        return true;
    }
    std::unique_ptr<Blocks> best;
    double bestRate = 0;
    for (const int width : kWidthsTried) {
        std::unique_ptr<Blocks> b = laid(width);
        const std::uint64_t work = b->run(limit, kTrialWork, stop);
        const double rate = static_cast<double>(b->transitions - engine_.transitions()) /
                            static_cast<double>(std::max<std::uint64_t>(work, 1));
        // A trial that came to the end is the run itself.
        if (b->stepper.stopsAt(b->state) || b->transitions >= limit || b->atLimit()) {
            blocks_ = std::move(b);
            return true;
        }
        if (rate > bestRate) {
            bestRate = rate;
            best = std::move(b);
        }
    }
    // With a state to stop at the engine would go one step at a time:
    // blocks do better whatever the trials say.
    if (bestRate >= kPays || !stopTexts_.empty()) {
        blocks_ = std::move(best);
        return true;
    }
    // Not yet: the engine goes on, and blocks are tried again once it has
    // made as many steps again.
    nextTry_ = std::max(nextTry_, engine_.transitions()) * 2;
    return false;
}

void AcceleratedRun::setTapeCellLimit(std::uint64_t cells)
{
    // The blocks take it from the engine as they are laid.
    engine_.setTapeCellLimit(cells);
}

std::uint64_t AcceleratedRun::run(std::uint64_t limit, const std::atomic<bool> *stop)
{
    while (!blocks_ && !atStop() && engine_.transitions() < limit && !engine_.atTapeCellLimit() &&
           !(stop && stop->load(std::memory_order_relaxed))) {
        const bool tryNow = engine_.transitions() >= nextTry_ || !stopTexts_.empty();
        if (mayUseBlocks_ && tryNow && tryBlocks(limit, stop))
            break;
        runOnEngine(mayUseBlocks_ ? std::min(limit, std::max(nextTry_, engine_.transitions() + 1))
                                  : limit,
                    stop);
    }
    if (blocks_)
        blocks_->run(limit, std::numeric_limits<std::uint64_t>::max(), stop);
    return transitions();
}

int AcceleratedRun::blockWidth() const
{
    return blocks_ ? blocks_->tape.width() : 0;
}

bool AcceleratedRun::atFinal() const
{
    return blocks_ ? program_->isFinal(blocks_->state) : engine_.atFinal();
}

bool AcceleratedRun::atStop() const
{
    if (blocks_)
        return blocks_->stepper.stopsAt(blocks_->state);
    return engine_.atFinal() || (!stopTexts_.empty() && stopsAtText(engine_.stateText()));
}

bool AcceleratedRun::atTapeCellLimit() const
{
    // A state the run stops at takes no step, on blocks or not.
    return !atStop() && (blocks_ ? blocks_->atLimit() : engine_.atTapeCellLimit());
}

std::uint64_t AcceleratedRun::transitions() const
{
    return blocks_ ? blocks_->transitions : engine_.transitions();
}

const Text &AcceleratedRun::stateText() const
{
    return blocks_ ? program_->stateText(blocks_->state) : engine_.stateText();
}

std::int16_t AcceleratedRun::symbolCode() const
{
    return blocks_ ? static_cast<std::int16_t>(blocks_->code) : engine_.symbolCode();
}

EngineRun::Visited AcceleratedRun::visited() const
{
    if (!blocks_)
        return engine_.visited();
    return {blocks_->low, blocks_->high, blocks_->head()};
}

std::optional<unsigned char> AcceleratedRun::cell(std::size_t p) const
{
    if (!blocks_)
        return engine_.cell(p);
    // p counts from the head's cell at kHeadPosition; a cell past the
    // largest offset is a blank the head never reached.
    std::int64_t x = 0;
    if (__builtin_add_overflow(blocks_->head(),
                               static_cast<std::int64_t>(p) - std::int64_t{kHeadPosition}, &x) ||
        x < blocks_->low || x > blocks_->last())
        return blank_;
    return static_cast<unsigned char>(
        blocks_->allCells()[static_cast<std::size_t>(x - blocks_->low)]);
}

std::string_view AcceleratedRun::cells() const
{
    return blocks_ ? blocks_->allCells() : engine_.cells();
}

std::size_t AcceleratedRun::headIndex() const
{
    return blocks_ ? static_cast<std::size_t>(blocks_->head() - blocks_->low) : engine_.headIndex();
}

std::int64_t AcceleratedRun::headOffset() const
{
    return blocks_ ? blocks_->head() : engine_.headOffset();
}

std::optional<std::pair<std::size_t, std::size_t>> AcceleratedRun::touchedPositions() const
{
    // Blocks only ever hold the tape without ends, where none are known.
    return blocks_ ? std::nullopt : engine_.touchedPositions();
}

Text AcceleratedRun::tape() const
{
    return blocks_ ? Text(blocks_->allCells()) : engine_.tape();
}

} // namespace zam
