#pragma once

// The program editor without a window: a text with CR LF line breaks and a
// caret, answering the edit-control requests as the window's editor does,
// and doing the Change handler's work on a machine whenever its text
// changes, so that the commands run on it exactly as in the window.

#include "machine/editor_access.h"
#include "machine/machine.h"

#include <vector>

namespace zam {

class MemoryEditor : public EditorAccess {
public:
    // Without a machine, a change of the text refreshes no line cache.
    explicit MemoryEditor(Machine *machine = nullptr) : machine_(machine) {}
    MemoryEditor(const MemoryEditor &) = delete;
    MemoryEditor &operator=(const MemoryEditor &) = delete;

    Text fGetLine(std::int32_t LineNumber) override;
    std::int32_t fGetLineCount() override;
    std::int32_t fGetSel() override { return caret_; }
    std::int32_t fLineFromChar(std::int32_t CharPos) override;
    std::int32_t fLineIndex(std::int32_t LineNumber) override;
    std::int32_t fLineLength(std::int32_t CharPos) override;
    Text fReplaceSel(const Text &buffer) override;
    std::int32_t fSetSel(std::int32_t pos) override;

    Text text() const override { return text_; }
    // As File > Load sets it: cut as the editor cuts, the caret at the start.
    void setText(const Text &t) override { setTextWithCaret(t, 0); }
    // The text cut as the editor cuts it, with the caret at `caret`: what a
    // key typed leaves.
    void setTextWithCaret(const Text &t, std::int32_t caret);

protected:
    Machine *machine() const { return machine_; }
    // Called after every change of the text, before the Change handler's work.
    virtual void textChanged() {}

private:
    std::string_view line(std::size_t n) const;

    Machine *machine_;
    Text text_;
    std::vector<std::int32_t> starts_{0}; // index of each line's first character
    std::int32_t caret_ = 0;
};

} // namespace zam
