#pragma once

// The rewrites written out step by step, exactly as the algorithms read, with
// no shortcut: over the whole 80-character line, every replacement made with
// replaceAll. The encoders' own pieces must give the same; and the commands
// must leave in the editor what the editor keeps of the whole encoding.

#include "encoders/number_conversions.h"
#include "machine/editor_access.h"
#include "machine/editor_line.h"
#include "machine/readings.h"

#include <algorithm>
#include <vector>

namespace zam::reference {

inline Text unaryPiece(std::string_view line)
{
    const std::string_view f = mid(line, 7, 3);
    const int m = roundHalfEven16(numericValue(f)).value_or(0);
    const std::string_view e = mid(line, 1, 3);
    const int n = roundHalfEven16(numericValue(e)).value_or(0);
    const Text stateRun(static_cast<std::size_t>(std::max(n, 0)), 'S');
    const Text nextRun(static_cast<std::size_t>(std::max(m, 0)), 'S');
    Text x;
    for (char c : line)
        if (c != ' ')
            x += c;
    if (!x.empty()) {
        if (x.back() == 'R')
            x = replaceAll(x, "R", "1");
        else if (x.back() == 'L')
            x = replaceAll(x, "L", "0");
        else if (x.back() == 'H')
            x = replaceAll(x, "H", "N");
    }
    x = replaceAll(x, "-", "N");
    if (!e.empty())
        x = replaceAll(x, e, stateRun);
    if (!f.empty())
        x = replaceAll(x, f, nextRun);
    return x;
}

inline Text binaryRewrittenLine(std::string_view line)
{
    Text l(line);
    for (auto [a, b] : {std::pair<const char *, const char *>{"0R", "xx"},
                        {"1R", "yy"},
                        {"0L", "uu"},
                        {"1L", "vv"},
                        {"0", "#"},
                        {"1", "100"},
                        {"#", "10"},
                        {"xx", "1100"},
                        {"yy", "11000"},
                        {"uu", "110000"},
                        {"vv", "1100000"}})
        l = replaceAll(l, a, b);
    const std::size_t first = l.find_first_not_of(' ');
    if (first == Text::npos)
        return {};
    return l.substr(first, l.find_last_not_of(' ') - first + 1);
}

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
        Text q = DecimalToBinary(roundHalfEven32(numericValue(mid(line, 7, 3))).value_or(0));
        if (q == "0")
            q = "   ";
        const std::string_view g = mid(line, 11, 3);
        appendWhereTheEditorLooks(intermediate, q + g.front() + g.back() + "\r\n");
    }
    Text joined;
    for (const Text &line : editorLinesOf(intermediate))
        appendWhereTheEditorLooks(joined, replaceAll(binaryRewrittenLine(line), "P", "111"));
    return editorTextOf(joined);
}

} // namespace zam::reference
