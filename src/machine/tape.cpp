#include "machine/tape.h"

#include <algorithm>
#include <cstring>

namespace zam {

void TapeText::assign(std::string_view whole)
{
    rolled_ = std::min(whole.size(), kRolledCells);
    if (rolled_ == 0) {
        buffer_.clear();
        buffer_.shrink_to_fit();
    } else {
        buffer_.assign(rolled_ + 2 * kSlack, '\0');
    }
    start_ = rolled_ == 0 ? 0 : kSlack;
    std::copy_n(whole.data(), rolled_, buffer_.data() + start_);
    tail_.assign(whole.substr(rolled_));
}

void TapeText::replace(std::size_t p, std::string_view r)
{
    if (r.empty() || p < 1 || p > size())
        return;
    if (p <= rolled_)
        buffer_[start_ + p - 1] = r.front();
    else
        tail_[p - rolled_ - 1] = r.front();
}

void TapeText::recentre()
{
    std::memmove(buffer_.data() + kSlack, buffer_.data() + start_, rolled_);
    start_ = kSlack;
}

void TapeText::rollLeft()
{
    if (rolled_ < 2)
        return;
    if (start_ + rolled_ == buffer_.size())
        recentre();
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
    Text whole(buffer_.data() + start_, rolled_);
    whole += tail_;
    return whole;
}

} // namespace zam
