/*
 * Builds the fixed 80-character buffers that stand for editor lines and cuts a text at its CR LF
 * pairs.
 */
#include "machine/editor_line.h"

#include <algorithm>

namespace zam {

const Text &emptyEditorLine()
{
    static const Text buffer = [] {
        Text b(kEditorLineLength, ' ');
        b[0] = static_cast<char>(kEditorLineLength & 0xFF);
        b[1] = static_cast<char>(kEditorLineLength >> 8);
        return b;
    }();
    return buffer;
}

Text editorLine(std::string_view line)
{
    // The line "a" leaves the code 0 at index 1 in place; two characters or more cover it.
    Text buffer = emptyEditorLine();
    std::copy_n(line.data(), std::min(line.size(), kEditorLineLength), buffer.data());
    return buffer;
}

// The views point into the characters of text, which have to outlive the result.
std::vector<std::string_view> splitEditorLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string_view::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

} // namespace zam
