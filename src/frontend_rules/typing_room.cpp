#include "frontend_rules/typing_room.h"

#include "machine/editor_access.h"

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

} // namespace zam
