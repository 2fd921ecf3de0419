/*
 * Answers line and caret requests from a text and a list of where its lines start. Every change of
 * the text goes through setTextWithCaret, which brings list and caret back in step with it before
 * anyone is told.
 */
#include "machine/memory_editor.h"

#include "machine/editor_line.h"

#include <algorithm>

namespace zam {

std::string_view MemoryEditor::line(std::size_t n) const
{
    const std::size_t from = static_cast<std::size_t>(starts_[n]);
    const std::size_t end =
        n + 1 < starts_.size() ? static_cast<std::size_t>(starts_[n + 1]) - 2 : text_.size();
    return std::string_view(text_).substr(from, end - from);
}

Text MemoryEditor::fGetLine(std::int32_t LineNumber)
{
    if (LineNumber < 0 || static_cast<std::size_t>(LineNumber) >= starts_.size())
        return emptyEditorLine();
    return editorLine(line(static_cast<std::size_t>(LineNumber)));
}

std::int32_t MemoryEditor::fGetLineCount()
{
    return static_cast<std::int32_t>(starts_.size());
}

std::int32_t MemoryEditor::fLineFromChar(std::int32_t CharPos)
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), CharPos);
    return std::max(static_cast<std::int32_t>(after - starts_.begin()) - 1, 0);
}

std::int32_t MemoryEditor::fLineIndex(std::int32_t LineNumber)
{
    if (LineNumber < 0 || static_cast<std::size_t>(LineNumber) >= starts_.size())
        return -1;
    return starts_[static_cast<std::size_t>(LineNumber)];
}

std::int32_t MemoryEditor::fLineLength(std::int32_t CharPos)
{
    return static_cast<std::int32_t>(line(static_cast<std::size_t>(fLineFromChar(CharPos))).size());
}

Text MemoryEditor::fReplaceSel(const Text &buffer)
{
    Text t = text_;
    t.insert(static_cast<std::size_t>(caret_), buffer);
    setTextWithCaret(t, caret_ + static_cast<std::int32_t>(buffer.size()));
    return buffer;
}

std::int32_t MemoryEditor::fSetSel(std::int32_t pos)
{
    caret_ = std::clamp<std::int32_t>(pos, 0, static_cast<std::int32_t>(text_.size()));
    return pos;
}

void MemoryEditor::setTextWithCaret(const Text &t, std::int32_t caret)
{
    text_ = editorTextOf(t);
    starts_.assign(1, 0);
    for (std::size_t at = 0; (at = text_.find("\r\n", at)) != Text::npos; at += 2)
        starts_.push_back(static_cast<std::int32_t>(at + 2));
    caret_ = std::clamp<std::int32_t>(caret, 0, static_cast<std::int32_t>(text_.size()));
    // Text, starts and caret must all be new by now, as the hook and the cache refresh may query
    // this editor.
    textChanged();
    if (machine_)
        refreshLineCache(*machine_, *this);
}

} // namespace zam
