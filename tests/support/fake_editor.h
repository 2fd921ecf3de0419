#pragma once

// An editor without a window, for the core's tests: a byte text with CR LF
// line breaks and a caret, answering the edit-control requests as the real
// editor does, and running the record's Change handler work whenever its text
// changes.

#include "machine/editor_access.h"
#include "machine/editor_line.h"

#include <algorithm>
#include <functional>

namespace zam::testing_support {

class FakeEditor : public EditorAccess {
public:
    // With a machine, every change refreshes its line cache as the window's
    // Change handler does.
    explicit FakeEditor(Machine *machine = nullptr) : machine_(machine) {}
    FakeEditor(const FakeEditor &) = delete;
    FakeEditor &operator=(const FakeEditor &) = delete;

    Text fGetLine(std::int32_t n) override
    {
        ++requests;
        if (n < 0 || static_cast<std::size_t>(n) >= lines_.size())
            return emptyEditorLine();
        return editorLine(lines_[n]);
    }
    std::int32_t fGetLineCount() override
    {
        ++requests;
        return static_cast<std::int32_t>(lines_.size());
    }
    std::int32_t fGetSel() override
    {
        ++requests;
        return caret_;
    }
    std::int32_t fLineFromChar(std::int32_t pos) override
    {
        ++requests;
        auto after = std::upper_bound(starts_.begin(), starts_.end(), pos);
        return std::max(static_cast<std::int32_t>(after - starts_.begin()) - 1, 0);
    }
    std::int32_t fLineIndex(std::int32_t n) override
    {
        ++requests;
        return n >= 0 && static_cast<std::size_t>(n) < starts_.size() ? starts_[n] : -1;
    }
    std::int32_t fLineLength(std::int32_t pos) override
    {
        std::int32_t line = fLineFromChar(pos);
        return static_cast<std::int32_t>(lines_[line].size());
    }
    Text fReplaceSel(const Text &buffer) override
    {
        ++requests;
        Text t = text_;
        t.insert(static_cast<std::size_t>(caret_), buffer);
        setTextKeepingCaret(t, caret_ + static_cast<std::int32_t>(buffer.size()));
        return buffer;
    }
    std::int32_t fSetSel(std::int32_t pos) override
    {
        ++requests;
        caret_ = std::clamp<std::int32_t>(pos, 0, static_cast<std::int32_t>(text_.size()));
        return pos;
    }

    Text text() const override { return text_; }
    void setText(const Text &t) override { setTextKeepingCaret(t, 0); }

    // Typing: the text as it is after a key, the caret after it.
    void type(const Text &t, std::int32_t caret) { setTextKeepingCaret(t, caret); }
    // Enter at the caret: the KeyPress work first, then the line break.
    void pressEnter()
    {
        if (machine_)
            captureTapeInput(*machine_, *this, 13);
        Text t = text_;
        t.insert(static_cast<std::size_t>(caret_), "\r\n");
        setTextKeepingCaret(t, caret_ + 2);
    }

    int changes = 0;
    int requests = 0;

private:
    void setTextKeepingCaret(const Text &t, std::int32_t caret)
    {
        text_ = editorTextOf(t);
        lines_ = splitEditorLines(text_);
        starts_.assign(1, 0);
        for (std::size_t at = 0; (at = text_.find("\r\n", at)) != Text::npos; at += 2)
            starts_.push_back(static_cast<std::int32_t>(at + 2));
        caret_ = std::clamp<std::int32_t>(caret, 0, static_cast<std::int32_t>(text_.size()));
        ++changes;
        if (machine_)
            refreshLineCache(*machine_, *this);
    }

    Machine *machine_;
    Text text_;
    std::vector<std::string_view> lines_; // views into text_
    std::vector<std::int32_t> starts_;
    std::int32_t caret_ = 0;
};

} // namespace zam::testing_support
