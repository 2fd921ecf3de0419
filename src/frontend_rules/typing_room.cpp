#include "frontend_rules/typing_room.h"

#include "machine/editor_access.h"
#include "machine/text_lines.h"

#include <algorithm>

namespace zam {

int editorRoomLeft(int textLength, int replaced)
{
    return std::max(static_cast<int>(kEditorCapacity) - (textLength - replaced), 0);
}

Text fittedText(std::string_view t, int room)
{
    Text kept = editorTextOf(t);
    const auto limit = static_cast<std::size_t>(std::max(room, 0));
    if (kept.size() > limit) {
        kept.resize(limit);
        if (!kept.empty() && kept.back() == '\r')
            kept.pop_back();
    }
    return kept;
}

namespace {

// t with every line break written CR LF, nothing cut.
Text withCrLfBreaks(std::string_view t)
{
    Text written;
    written.reserve(t.size());
    TextLines lines(t);
    for (std::string_view line; lines.next(line);) {
        written.append(line);
        if (lines.ended())
            written += "\r\n";
    }
    return written;
}

} // namespace

FittedChange fittedChange(std::string_view before, std::string_view after)
{
    const Text changed = withCrLfBreaks(after);
    const std::string_view now(changed);
    // The parts before and after the change that both texts share. Both
    // write every line break CR LF (the editor's text as editorTextOf keeps
    // it), so that neither part ends or begins inside one.
    const std::size_t most = std::min(before.size(), now.size());
    const std::size_t front =
        std::mismatch(before.begin(), before.begin() + most, now.begin()).first - before.begin();
    std::size_t back = 0;
    while (back < most - front && before[before.size() - 1 - back] == now[now.size() - 1 - back])
        ++back;
    const std::string_view incoming = now.substr(front, now.size() - front - back);
    const int replaced = static_cast<int>(before.size() - front - back);
    const Text kept =
        fittedText(incoming, editorRoomLeft(static_cast<int>(before.size()), replaced));
    Text text(before.substr(0, front));
    text += kept;
    text += before.substr(before.size() - back);
    return {editorTextOf(text), static_cast<int>(front + kept.size()), kept != incoming};
}

} // namespace zam
