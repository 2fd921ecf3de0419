/*
 * Steps a program through one block on an unpacked copy of its cells, and keeps such results in a
 * hash table with linear probing. BlockStepper::run touches no tape: block, head cell and state
 * come back to the caller. The memo stores what add() is handed, doubling as it fills and emptying
 * itself at its limit.
 */
#include "machine/block_steps.h"

#include <algorithm>

namespace zam {
namespace {

// The memo forgets everything past this many blocks remembered: at most
// twice as many slots of 64 bytes, 32 MiB.
constexpr std::size_t kMostRemembered = std::size_t{1} << 18;

} // namespace

BlockStepper::BlockStepper(const CompiledProgram &program, std::vector<std::uint8_t> stopsAt,
                           int width)
    : actions_(program.actions()), stopsAt_(std::move(stopsAt)), width_(width)
{}

BlockSteps BlockStepper::run(std::int32_t s, BlockTape::Block b, int i, std::uint64_t left) const
{
    unsigned char cells[BlockTape::kMostCells];
    for (int j = 0; j < width_; ++j)
        cells[j] = BlockTape::cellOf(b, j);
    std::uint64_t n = 0;
    int low = i;
    int high = i;
    unsigned last = 0;
    const std::uint64_t most = std::min(left, kMostAtOnce);
    while (n < most) {
        const unsigned c = cells[i];
        const CompiledProgram::Action &a = actions_[static_cast<std::size_t>(s) * 256 + c];
        last = c;
        // Nothing would change from here on, so the whole of `left` is spent at once, even beyond
        // kMostAtOnce.
        if (a.move == 0 && a.next == s &&
            (a.write < 0 || a.write == static_cast<std::int16_t>(c))) {
            n = left; // the same step for ever
            break;
        }
        if (a.write >= 0)
            cells[i] = static_cast<unsigned char>(a.write);
        i += a.move;
        s = a.next;
        ++n;
        low = std::min(low, i);
        high = std::max(high, i);
        // Tested after a step, so a run begun in a stopping state still takes one. On leaving, low
        // or high already holds -1 or width.
        if (i < 0 || i >= width_ || stopsAt(s))
            break;
    }
    // Bytes past the width stay zero, since blocks are compared whole.
    BlockTape::Block out = 0;
    for (int j = 0; j < width_; ++j)
        out = BlockTape::withCell(out, j, cells[j]);
    return {out,
            n,
            s,
            static_cast<std::int8_t>(i),
            static_cast<std::int8_t>(low),
            static_cast<std::int8_t>(high),
            static_cast<std::uint8_t>(last)};
}

BlockStepMemo::BlockStepMemo() : slots_(64), shift_(64 - 6) {}

const BlockSteps &BlockStepMemo::add(std::int32_t s, int end, BlockTape::Block b,
                                     const BlockSteps &steps)
{
    if (used_ >= kMostRemembered) {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        used_ = 0;
    }
    // At most half the slots are filled, so every probe meets an empty one: with 64 slots, the
    // 33rd entry doubles them first. Growing or forgetting ends references returned earlier.
    if (2 * (used_ + 1) > slots_.size())
        grow();
    const std::uint32_t tag = tagOf(s, end);
    std::size_t i = slotOf(tag, b);
    // Equal keys are not looked for; call this only after find() has missed.
    while (slots_[i].tag != 0)
        i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {b, tag, steps};
    ++used_;
    return slots_[i].steps;
}

void BlockStepMemo::grow()
{
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    // One more index bit moves the slots, so each entry is placed afresh.
    --shift_;
    for (const Slot &slot : old) {
        if (slot.tag == 0)
            continue;
        std::size_t i = slotOf(slot.tag, slot.block);
        while (slots_[i].tag != 0)
            i = (i + 1) & (slots_.size() - 1);
        slots_[i] = slot;
    }
}

} // namespace zam
