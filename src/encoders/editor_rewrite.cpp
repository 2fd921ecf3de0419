#include "encoders/editor_rewrite.h"

#include "machine/readings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zam {

void noteEditorPosition(Machine &m, EditorAccess &editor)
{
    const std::int32_t caret = editor.fGetSel();
    m.LineCount = editor.fGetLineCount();
    m.CaretLine = editor.fLineFromChar(caret);
}

bool editorKeepsNoMore(std::string_view built, std::string_view lastPart)
{
    return built.size() >= kEditorCapacity || lastPart.find('\0') != std::string_view::npos;
}

std::string_view withoutTrailingBlanks(std::string_view t)
{
    constexpr std::size_t kBlock = sizeof(std::uint64_t);
    constexpr std::uint64_t kBlanks = 0x2020202020202020; // eight blanks
    std::size_t end = t.size();
    for (std::uint64_t block; end >= kBlock; end -= kBlock) {
        std::memcpy(&block, t.data() + end - kBlock, kBlock);
        if (block != kBlanks)
            break;
    }
    while (end > 0 && t[end - 1] == ' ')
        --end;
    return t.substr(0, end);
}

bool replaceIn(Text &t, std::string_view a, std::string_view b)
{
    if (a.empty())
        return false;
    if (a.size() == 1 && b.size() == 1) {
        const auto first = std::ranges::find(t, a.front());
        if (first == t.end())
            return false;
        std::ranges::replace(first, t.end(), a.front(), b.front()); // replaceAll's result
        return true;
    }
    if (t.find(a) == Text::npos)
        return false;
    t = replaceAll(t, a, b);
    return true;
}

} // namespace zam
