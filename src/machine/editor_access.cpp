#include "machine/editor_access.h"

#include "machine/editor_line.h"
#include "machine/text_lines.h"

#include <algorithm>
#include <vector>

namespace zam {

Text editorTextOf(std::string_view t)
{
    t = t.substr(0, t.find('\0'));
    Text kept;
    kept.reserve(std::min(t.size(), kEditorCapacity));
    TextLines lines(t);
    for (std::string_view line; lines.next(line);) {
        kept.append(line.substr(0, kEditorCapacity - kept.size()));
        if (!lines.ended() || kept.size() + 2 > kEditorCapacity)
            break;
        kept += "\r\n";
    }
    return kept;
}

namespace {

// Moves the cached lines that kept their text but not their number: the last
// `count` lines, which stood at `from` and now start at `to`. Lines are
// copied, not moved, so that entries past the new line count keep what they
// held; copying into an entry of the same length allocates nothing.
void shiftKeptLines(std::vector<Text> &lines, std::int32_t from, std::int32_t to,
                    std::int32_t count)
{
    if (from == to)
        return;
    const auto copy = [&](std::int32_t i) {
        lines[static_cast<std::size_t>(to + i)] = lines[static_cast<std::size_t>(from + i)];
    };
    // In the direction that reads each source before it is overwritten.
    if (to < from) {
        for (std::int32_t i = 0; i < count; ++i)
            copy(i);
    } else {
        for (std::int32_t i = count - 1; i >= 0; --i)
            copy(i);
    }
}

} // namespace

void noteEditorPosition(Machine &m, EditorAccess &editor)
{
    const std::int32_t caret = editor.fGetSel();
    m.LineCount = editor.fGetLineCount();
    m.CaretLine = editor.fLineFromChar(caret);
}

void refreshLineCache(Machine &m, EditorAccess &editor)
{
    const LineChanges changes = editor.takeLineChanges();
    noteEditorPosition(m, editor);

    const std::int32_t count = m.LineCount;
    std::int32_t front = changes.unchangedFront;
    std::int32_t back = changes.unchangedBack;
    // A report that does not fit both line counts is not trusted.
    const std::int32_t fewer = std::min(count, changes.previousLineCount);
    if (front < 0 || back < 0 || front + back > fewer)
        front = back = 0;
    // Kept lines at the end are taken from the cache only where the cache
    // held them: below the limit of cached lines before and after.
    const std::int32_t keptFrom = changes.previousLineCount - back;
    const std::int32_t keptTo = count - back;
    const std::int32_t cached = Machine::kProgLines;
    const std::int32_t movable = std::max(0, std::min(back, cached - std::max(keptFrom, keptTo)));
    shiftKeptLines(m.ProgLines, keptFrom, keptTo, movable);

    const std::int32_t last = std::min(count, cached);
    for (std::int32_t i = front; i < std::min(keptTo, last); ++i)
        m.ProgLines[static_cast<std::size_t>(i)] = editor.fGetLine(i);
    for (std::int32_t i = keptTo + movable; i < last; ++i)
        m.ProgLines[static_cast<std::size_t>(i)] = editor.fGetLine(i);
}

void captureTapeInput(Machine &m, EditorAccess &editor, int KeyAscii)
{
    if (KeyAscii != kEnterKey)
        return;
    std::int32_t p = editor.fGetSel();
    m.CaretLine = editor.fLineFromChar(p);
    m.TapeInput = editor.fGetLine(m.CaretLine);
    m.LineCount = editor.fGetLineCount();
    std::int32_t n = editor.fLineLength(p);
    m.TapeInput.resize(std::clamp<std::int32_t>(n, 0, kEditorLineLength));
}

} // namespace zam
