#pragma once

// The unary encoding: the program in the editor rewritten as one line, "B"
// and then one piece for each editor line, with the state numbers written as
// runs of "S" and every "P" written "IT".

#include "machine/editor_access.h"
#include "machine/machine.h"

#include <cstdint>
#include <string_view>

namespace zam {

// The count of "S" for a state field: its numeric reading rounded to 16 bits,
// halves to even. A reading that falls outside -32768..32767 (as 1E5 does)
// counts 0, so its run is empty, as for state 0.
std::int16_t unaryCount(std::string_view field);

// The piece of one 80-character editor line: the line without its blanks,
// its move coded by the letter it ends in, "-" written "N", and then every
// occurrence of the state field (characters 1-3) and of the next-state field
// (characters 7-9) replaced by its run of "S". Its "P"s are still there.
Text unaryPiece(std::string_view line);

// The convertiP command: the bookkeeping, the pieces of lines 0..LineCount-1
// read with fGetLine, and the editor's text set once to "B" and the pieces
// with every "P" written "IT". Lines are read only as long as the editor can
// keep more of the encoding. The transition table is not touched.
void convertiP(Machine &m, EditorAccess &editor);

} // namespace zam
