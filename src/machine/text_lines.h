#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace zam {

// The lines of a text as a text editor shows them: CR LF, a lone CR and a
// lone LF each end a line. What follows the last line end is a line too,
// empty when the text ends with one, so an empty text has one line.
class TextLines {
public:
    explicit TextLines(std::string_view text)
        : text_(text), lf_(text.find('\n')), cr_(text.find('\r'))
    {}

    // The next line, without its line end; false after the last.
    bool next(std::string_view &line)
    {
        if (done_)
            return false;
        if (lf_ != kNone && lf_ < from_)
            lf_ = text_.find('\n', from_);
        if (cr_ != kNone && cr_ < from_)
            cr_ = text_.find('\r', from_);
        const std::size_t end = std::min(lf_, cr_);
        if (end == kNone) {
            line = text_.substr(from_);
            done_ = true;
            return true;
        }
        line = text_.substr(from_, end - from_);
        from_ = end + 1;
        if (text_[end] == '\r' && from_ < text_.size() && text_[from_] == '\n')
            ++from_;
        return true;
    }

    // Whether the line last read has a line end: every line but the last.
    bool ended() const { return !done_; }

private:
    static constexpr std::size_t kNone = std::string_view::npos;

    std::string_view text_;
    std::size_t from_ = 0;
    // The next LF and CR at or after from_, once looked for: each is searched
    // for on its own, so that a text without CRs is not scanned for one at
    // every line.
    std::size_t lf_;
    std::size_t cr_;
    bool done_ = false;
};

} // namespace zam
