/*
 * Holds a tape as a window of cells in a wider buffer, followed by a tail kept as a repeating
 * pattern. build sets up both; reads, writes and str then split at rolled_, with hand-written tail
 * cells taking precedence over the pattern. Rolls shift only the window's start, which returns to
 * the middle once it meets a buffer end.
 */
#include "machine/tape.h"

#include <algorithm>
#include <cstring>

namespace zam {

namespace {

// The first n characters of blank repeated, from its first, at to: the
// pattern copied once, then what is written copied after itself, each copy
// a whole number of patterns but the last.
void fillWithPattern(char *to, std::size_t n, std::string_view blank)
{
    std::size_t filled = std::min(n, blank.size());
    std::memcpy(to, blank.data(), filled);
    // Needs a non-empty blank, or filled would stay 0 forever. For 3 characters and n = 10, filled
    // goes 3, 6, 10.
    while (filled < n) {
        const std::size_t piece = std::min(filled, n - filled);
        std::memcpy(to + filled, to, piece);
        filled += piece;
    }
}

} // namespace

void TapeText::build(std::string_view blank, std::size_t copies)
{
    const std::size_t whole = blank.size() * copies;
    rolled_ = std::min(whole, kRolledCells);
    if (rolled_ == 0) {
        std::string().swap(buffer_);
    } else {
        buffer_.assign(rolled_ + 2 * kSlack, '\0');
        buffer_.shrink_to_fit();
    }
    start_ = rolled_ == 0 ? 0 : kSlack;
    if (blank.size() == 1)
        std::fill_n(buffer_.begin() + static_cast<std::ptrdiff_t>(start_), rolled_, blank.front());
    else if (rolled_ > 0)
        fillWithPattern(buffer_.data() + start_, rolled_, blank);

    tailSize_ = whole - rolled_;
    Text(tailSize_ == 0 ? std::string_view{} : blank).swap(pattern_);
    // A blank of 3 gives 10001 % 3 = 2: the tail starts on its third character.
    tailPhase_ = pattern_.empty() ? 0 : rolled_ % pattern_.size();
    tailWritten_.clear();
}

std::string_view TapeText::tailCharAt(std::size_t i) const
{
    if (auto written = tailWritten_.find(i); written != tailWritten_.end())
        return {&written->second, 1};
    return {pattern_.data() + (tailPhase_ + i) % pattern_.size(), 1};
}

void TapeText::replace(std::size_t p, std::string_view r)
{
    if (r.empty() || p < 1 || p > size())
        return;
    if (p <= rolled_)
        buffer_[start_ + p - 1] = r.front();
    else
        tailWritten_[p - rolled_ - 1] = r.front();
}

// From the middle, kSlack rolls one way fit before the next call, so this copy is rarely paid.
void TapeText::recentre()
{
    std::memmove(buffer_.data() + kSlack, buffer_.data() + start_, rolled_);
    start_ = kSlack;
}

void TapeText::rollLeft()
{
    // One cell rolls onto itself; an empty tape has no buffer to index.
    if (rolled_ < 2)
        return;
    if (start_ + rolled_ == buffer_.size())
        recentre();
    // Read before the shift, which brings a stale slack cell into the window.
    char end = buffer_[start_ + rolled_ - 1];
    ++start_;
    buffer_[start_ + rolled_ - 1] = end;
}

void TapeText::rollRight()
{
    if (rolled_ < 2)
        return;
    if (start_ == 0)
        recentre();
    char first = buffer_[start_];
    --start_;
    buffer_[start_] = first;
}

void TapeText::fillRolled(char c)
{
    std::fill_n(buffer_.data() + start_, rolled_, c);
}

Text TapeText::str() const
{
    Text whole;
    whole.reserve(size());
    whole.append(buffer_.data() + start_, rolled_);
    if (tailSize_ == 0)
        return whole;
    const std::string_view pattern = pattern_;
    whole += pattern.substr(tailPhase_, tailSize_);
    while (whole.size() < size())
        whole += pattern.substr(0, size() - whole.size());
    // Laid over last, as the pattern has just filled these positions.
    for (const auto &[i, c] : tailWritten_)
        whole[rolled_ + i] = c;
    return whole;
}

} // namespace zam
