#pragma once

// The binary encoding: the program in the editor rewritten in two passes.
// The first replaces it by one intermediate line for each program line (the
// next state in binary, the written symbol, the move); the second reads that
// text back from the editor and widens it into digits, with every "P"
// written "111".

#include "machine/editor_access.h"
#include "machine/machine.h"

#include <cstdint>
#include <string_view>

namespace zam {

// The intermediate line of one 80-character editor line, without its line
// end: DecimalToBinary of the next state (characters 7-9), three blanks in
// place of "0", then characters 11 and 13.
Text binaryIntermediateLine(std::string_view line);

// The second pass over one 80-character editor line: the pairs of a symbol
// and a move coded, the other digits widened ("0" to "10", "1" to "100"), the
// leading and trailing blanks removed. Its "P"s are still there.
Text binaryRewrittenLine(std::string_view line);

// The convertib command: the bookkeeping; the intermediate lines of lines
// 0..LineCount-1, each with a line end, set as the editor's text; then the
// rewritten lines of that text, read back from the editor up to the LineCount
// its Change handler left, set with every "P" written "111". Each pass reads
// lines only as long as the editor can keep more of what it builds. The
// transition table is not touched.
void convertib(Machine &m, EditorAccess &editor);

} // namespace zam
