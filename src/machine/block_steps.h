#pragma once

#include "machine/block_tape.h"
#include "machine/engine.h"

#include <cstdint>
#include <vector>

namespace zam {

// What the steps of a compiled program do inside one block of a BlockTape,
// from the head's cell in it until the head leaves the block, the run comes
// to a state it stops at, or a count of steps is made.
struct BlockSteps {
    BlockTape::Block block; // the block's cells at the end
    std::uint64_t steps;
    std::int32_t state;
    std::int8_t index; // the head's cell at the end: -1 or width when it left
    // The lowest and highest cells the head stood on, its first and last
    // included.
    std::int8_t low;
    std::int8_t high;
    std::uint8_t lastRead; // the code the last step read
};

// The steps of one program over blocks of one width: each state's 256
// actions, and which states a run stops at (the final one, and any the
// caller names).
class BlockStepper {
public:
    BlockStepper(const CompiledProgram &program, std::vector<std::uint8_t> stopsAt, int width);

    int width() const { return width_; }
    bool stopsAt(std::int32_t s) const { return stopsAt_[static_cast<std::size_t>(s)] != 0; }

    // Steps in a block between two looks at the memo at most: a head that
    // stays in its block longer is taken on from where it stands.
    static constexpr std::uint64_t kMostAtOnce = 1 << 16;

    // Steps from state s with the head at cell i of b, at most kMostAtOnce
    // and `left`. A step that comes again and again (no move, the same
    // state, the cell as it was) takes all of `left` at once.
    BlockSteps run(std::int32_t s, BlockTape::Block b, int i, std::uint64_t left) const;
    // Whether the steps ended by themselves, not for their count: the head
    // left the block or the run stopped.
    bool ended(const BlockSteps &r) const
    {
        return r.index < 0 || r.index >= width_ || stopsAt(r.state);
    }

private:
    const CompiledProgram::Action *actions_;
    std::vector<std::uint8_t> stopsAt_;
    int width_;
};

// The steps a block makes from one of its ends, remembered by state, end
// and cells: a table of open addressing that forgets all when it grows too
// large.
class BlockStepMemo {
public:
    BlockStepMemo();
    const BlockSteps *find(std::int32_t s, int end, BlockTape::Block b) const;
    const BlockSteps &add(std::int32_t s, int end, BlockTape::Block b, const BlockSteps &steps);
    std::size_t size() const { return used_; }

private:
    struct Slot {
        BlockTape::Block block;
        std::uint32_t tag; // 0 for an empty slot
        BlockSteps steps;
    };
    static_assert(sizeof(Slot) == 64);
    static std::uint32_t tagOf(std::int32_t s, int end)
    {
        return (static_cast<std::uint32_t>(s) << 1 | static_cast<std::uint32_t>(end)) + 1;
    }
    std::size_t slotOf(std::uint32_t tag, BlockTape::Block b) const;
    void grow();

    std::vector<Slot> slots_;
    int shift_; // 64 less the bits of a slot's index
    std::size_t used_ = 0;
};

inline std::size_t BlockStepMemo::slotOf(std::uint32_t tag, BlockTape::Block b) const
{
    // Fibonacci hashing: the high bits of the product mix every bit of the key.
    const auto low = static_cast<std::uint64_t>(b);
    const auto high = static_cast<std::uint64_t>(b >> 64);
    const std::uint64_t h =
        (low ^ (std::uint64_t{tag} * 0xC2B2AE3D27D4EB4Full)) + high * 0xD6E8FEB86659FD93ull;
    return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> shift_);
}

inline const BlockSteps *BlockStepMemo::find(std::int32_t s, int end, BlockTape::Block b) const
{
    const std::uint32_t tag = tagOf(s, end);
    for (std::size_t i = slotOf(tag, b);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot &slot = slots_[i];
        if (slot.tag == 0)
            return nullptr;
        if (slot.tag == tag && slot.block == b)
            return &slot.steps;
    }
}

} // namespace zam
