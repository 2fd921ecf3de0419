#pragma once

// The programs the tests share, and how an editor text reaches the record.

#include "machine/editor_line.h"
#include "machine/machine.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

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

// The unary adder, the help's worked example: from Qinit 001 to Qend 000 on
// the blank "-", 11+1 becomes 111 in six transitions.
inline constexpr std::array<std::string_view, 5> kUnaryAdderLines = {
    "001 1 001 1 R", "001 + 002 1 R", "002 1 002 1 R", "002 - 003 - L", "003 1 000 - N",
};
inline constexpr std::string_view kUnaryAdderInput = "11+1";

// The adder's lines, each ended with lineBreak: the program as a file holds it.
inline std::string unaryAdderProgram(std::string_view lineBreak = "\r\n")
{
    std::string program;
    for (std::string_view line : kUnaryAdderLines) {
        program += line;
        program += lineBreak;
    }
    return program;
}

// The editor's text after the help's recipe: the adder's lines, then its tape
// input on a line of its own.
inline const std::string kUnaryAdderWithInput =
    unaryAdderProgram() + std::string(kUnaryAdderInput) + "\r\n";

// A binary counter that counts for ever, moving at every step: from Qinit 001
// on the blank "-" with the input "0", 001 walks right past the digits, 002
// adds one carrying to the left, 003 walks back right; Qend 000 is never
// reached.
inline constexpr std::string_view kBinaryCounter = "001 0 001 0 R\n001 1 001 1 R\n001 - 002 - L\n"
                                                   "002 1 002 0 L\n002 0 003 1 R\n002 - 003 1 R\n"
                                                   "003 0 003 0 R\n003 1 003 1 R\n003 - 002 - L\n";

// States 001 to the last, each with its lines for 0 and for 1, in order,
// both moving right to the next state (the last to 000): a 0 becomes 1, a 1
// becomes onOne. A program of `states` states, every line of them there.
inline std::string stateChain(int states, char onOne = '1')
{
    std::string program;
    for (int q = 1; q <= states; ++q) {
        char lines[64];
        const int next = q == states ? 0 : q + 1;
        std::snprintf(lines, sizeof lines, "%03d 0 %03d 1 R\r\n%03d 1 %03d %c R\r\n", q, next, q,
                      next, onOne);
        program += lines;
    }
    return program;
}

} // namespace zam::testing_support
