#pragma once

// The editor without a window, for the core's tests: MemoryEditor, counting
// the requests made of it (fLineLength counts as the fLineFromChar it makes)
// and the changes of its text, with typing and Enter.

#include "machine/editor_line.h"
#include "machine/memory_editor.h"

namespace zam::testing_support {

class FakeEditor : public MemoryEditor {
public:
    // With a machine, every change refreshes its line cache as the window's
    // Change handler does.
    using MemoryEditor::MemoryEditor;

    Text fGetLine(std::int32_t n) override
    {
        ++requests;
        return MemoryEditor::fGetLine(n);
    }
    std::int32_t fGetLineCount() override
    {
        ++requests;
        return MemoryEditor::fGetLineCount();
    }
    std::int32_t fGetSel() override
    {
        ++requests;
        return MemoryEditor::fGetSel();
    }
    std::int32_t fLineFromChar(std::int32_t pos) override
    {
        ++requests;
        return MemoryEditor::fLineFromChar(pos);
    }
    std::int32_t fLineIndex(std::int32_t n) override
    {
        ++requests;
        return MemoryEditor::fLineIndex(n);
    }
    Text fReplaceSel(const Text &buffer) override
    {
        ++requests;
        return MemoryEditor::fReplaceSel(buffer);
    }
    std::int32_t fSetSel(std::int32_t pos) override
    {
        ++requests;
        return MemoryEditor::fSetSel(pos);
    }

    // Typing: the text as it is after a key, the caret after it.
    void type(const Text &t, std::int32_t caret) { setTextWithCaret(t, caret); }
    // Enter at the caret: the KeyPress work first, then the line break.
    void pressEnter()
    {
        if (machine())
            captureTapeInput(*machine(), *this, 13);
        const std::int32_t caret = MemoryEditor::fGetSel();
        Text t = text();
        t.insert(static_cast<std::size_t>(caret), "\r\n");
        setTextWithCaret(t, caret + 2);
    }

    int changes = 0;
    int requests = 0;

protected:
    void textChanged() override { ++changes; }
};

} // namespace zam::testing_support
