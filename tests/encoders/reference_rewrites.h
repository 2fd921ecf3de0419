#pragma once

// The whole encodings built over every line, with nothing left out: the
// commands, which stop once the editor can keep no more, must leave in the
// editor what it keeps of these.

#include "encoders/binary_encoding.h"
#include "encoders/number_conversions.h"
#include "encoders/unary_encoding.h"
#include "machine/editor_access.h"
#include "machine/editor_line.h"
#include "machine/readings.h"

#include <algorithm>
#include <vector>

namespace zam::reference {

// The 80-character lines of the text an editor keeps of t.
inline std::vector<Text> editorLinesOf(std::string_view t)
{
    const Text kept = editorTextOf(t);
    std::vector<Text> lines;
    for (std::string_view line : splitEditorLines(kept))
        lines.push_back(editorLine(line));
    return lines;
}

// Appends part to joined as far as the editor can look: it looks at no more
// than the first 32000 characters and the one after them.
inline void appendWhereTheEditorLooks(Text &joined, std::string_view part)
{
    joined.append(
        part.substr(0, kEditorCapacity + 1 - std::min(joined.size(), kEditorCapacity + 1)));
}

inline Text unaryEncodingKept(std::string_view program)
{
    Text joined = "B";
    for (const Text &line : editorLinesOf(program))
        appendWhereTheEditorLooks(joined, replaceAll(unaryPiece(line), "P", "IT"));
    return editorTextOf(joined);
}

inline Text binaryEncodingKept(std::string_view program)
{
    Text intermediate;
    for (const Text &line : editorLinesOf(program)) {
        appendWhereTheEditorLooks(intermediate, binaryIntermediateLine(line) + "\r\n");
    }
    Text joined;
    for (const Text &line : editorLinesOf(intermediate))
        appendWhereTheEditorLooks(joined, replaceAll(binaryRewrittenLine(line), "P", "111"));
    return editorTextOf(joined);
}

} // namespace zam::reference
