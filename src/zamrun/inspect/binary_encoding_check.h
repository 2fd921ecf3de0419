#pragma once

// Whether a program can be run through its binary encoding, where a line's
// place stands for its state and symbol: two lines for each state from 001
// up to the highest, state 001 reading 0 first, then 001 reading 1, 002
// reading 0 and so on, over the symbols 0 and 1 with the moves R and L.

#include "zamrun/inspect/program_check.h"

#include <string_view>
#include <vector>

namespace zam::cli {

// Warnings, in the order of their lines (those of the program as a whole
// first): a line out of its place, a state with a missing line, a symbol
// other than 0 and 1, a move other than R and L, and a note or tape input
// line that the encoding would take in as a program line.
std::vector<Diagnostic> binaryEncodingDiagnostics(std::string_view fileBytes);

} // namespace zam::cli
