#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace zam {

// A tape without ends held as blocks of a few cells: the block the head
// stands in, and on either side of it the blocks as runs of equal ones, the
// nearest first. Past the last run every block is the blank's. A run over
// many equal cells costs one entry, so a machine whose tape is a few long
// stretches of the same pattern holds a few runs however far it went.
//
// Cells are counted as offsets from the cell the head began on; block b
// holds the cells b * width() .. b * width() + width() - 1.
class BlockTape {
public:
    // A block's cells, at most sixteen, the first in the lowest byte.
    using Block = unsigned __int128;
    static constexpr int kMostCells = 16;
    // What aheadLike() gives when every block ahead is the current one.
    static constexpr std::uint64_t kEndless = std::numeric_limits<std::uint64_t>::max();

    BlockTape(int width, unsigned char blank);

    // The cells, the first at offset `first`, all others the blank, the head's
    // block the one holding offset `head`.
    void lay(std::string_view cells, std::int64_t first, std::int64_t head);

    int width() const { return width_; }
    Block blankBlock() const { return blankBlock_; }
    Block current() const { return current_; }
    void setCurrent(Block b) { current_ = b; }
    std::int64_t blockIndex() const { return index_; }

    // The head leaves its block, left holding `written`, for the next one
    // towards `move` (+1 right, -1 left).
    void leave(int move, Block written);
    // How many blocks from the current one on towards `move` hold what the
    // current one holds, itself included; kEndless for the blank's block
    // with nothing but blanks beyond.
    std::uint64_t aheadLike(int move) const;
    // The head crosses n of those blocks (at most aheadLike()), the current
    // one first, each left holding `written`, into the block after them.
    void cross(int move, Block written, std::uint64_t n);

    // The cells at offsets first .. last.
    std::string cells(std::int64_t first, std::int64_t last) const;

    static unsigned char cellOf(Block b, int i) { return static_cast<unsigned char>(b >> (8 * i)); }
    static Block withCell(Block b, int i, unsigned char c)
    {
        const int shift = 8 * i;
        return (b & ~(Block{0xff} << shift)) | (Block{c} << shift);
    }

private:
    struct Run {
        Block block;
        std::uint64_t count;
    };
    using Side = std::vector<Run>;

    Side &towards(int move) { return move > 0 ? right_ : left_; }
    const Side &towards(int move) const { return move > 0 ? right_ : left_; }
    // n copies of b onto the side nearest first; blanks with nothing
    // beyond them are not kept.
    void push(Side &side, Block b, std::uint64_t n);
    // The nearest block of the side, taken off it.
    Block pop(Side &side);
    // n blocks taken off the nearest run, which holds at least n.
    static void drop(Side &side, std::uint64_t n);
    void writeSide(const Side &side, int move, std::int64_t first, std::int64_t last,
                   std::string &out) const;
    void writeBlock(Block b, std::int64_t index, std::int64_t first, std::int64_t last,
                    std::string &out) const;

    int width_;
    unsigned char blank_;
    Block blankBlock_ = 0;
    Block current_ = 0;
    std::int64_t index_ = 0;
    Side left_;
    Side right_;
};

// The steps of a run on blocks come here at every turn.

inline void BlockTape::push(Side &side, Block b, std::uint64_t n)
{
    if (side.empty() && b == blankBlock_)
        return;
    if (!side.empty() && side.back().block == b)
        side.back().count += n;
    else
        side.push_back({b, n});
}

inline BlockTape::Block BlockTape::pop(Side &side)
{
    if (side.empty())
        return blankBlock_;
    const Block b = side.back().block;
    if (--side.back().count == 0)
        side.pop_back();
    return b;
}

inline void BlockTape::drop(Side &side, std::uint64_t n)
{
    if (n == 0 || side.empty())
        return;
    side.back().count -= n;
    if (side.back().count == 0)
        side.pop_back();
}

inline void BlockTape::leave(int move, Block written)
{
    push(towards(-move), written, 1);
    current_ = pop(towards(move));
    index_ += move;
}

inline std::uint64_t BlockTape::aheadLike(int move) const
{
    const Side &side = towards(move);
    if (side.empty())
        return current_ == blankBlock_ ? kEndless : 1;
    // The farthest run is never the blank's, so one like it has more beyond.
    return side.back().block == current_ ? side.back().count + 1 : 1;
}

inline void BlockTape::cross(int move, Block written, std::uint64_t n)
{
    push(towards(-move), written, n);
    Side &ahead = towards(move);
    // With nothing ahead the blocks crossed are the blank's beyond the runs.
    drop(ahead, n - 1);
    current_ = pop(ahead);
    index_ += move * static_cast<std::int64_t>(n);
}

} // namespace zam
