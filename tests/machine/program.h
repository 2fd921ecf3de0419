#pragma once

#include "machine/editor_line.h"
#include "machine/machine.h"

namespace zam::testing_support {

// Caches an editor text's lines in the record as the editor's Change handler
// does: LineCount and the 80-character lines.
inline void cacheLines(Machine &m, std::string_view text)
{
    std::vector<std::string_view> lines = splitEditorLines(text);
    m.LineCount = static_cast<std::int32_t>(lines.size());
    for (std::size_t i = 0; i < lines.size() && i < m.ProgLines.size(); ++i)
        m.ProgLines[i] = editorLine(lines[i]);
}

// The unary adder: 11+1 becomes 111.
inline constexpr std::string_view kUnaryAdder = "001 1 001 1 R\r\n"
                                                "001 + 002 1 R\r\n"
                                                "002 1 002 1 R\r\n"
                                                "002 - 003 - L\r\n"
                                                "003 1 000 - N\r\n"
                                                "11+1\r\n";

} // namespace zam::testing_support
