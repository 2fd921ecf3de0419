#pragma once

#include "machine/engine.h"

#include <CLI/CLI.hpp>

namespace zam::cli {

// The cells the head may stand on, on the tape without ends, unless
// --max-tape-cells says otherwise: a thousand times the window's tape, some
// 10 MB for each run (a few times that while its buffer grows), so that test
// running a case on each core stays within a lab machine's memory.
inline constexpr std::uint64_t kDefaultTapeCellLimit = 10'000'000;

// --tape-cells window|unbounded: the window's tape with its ends (the
// default, so that results equal the window's), or a tape without ends;
// and --max-tape-cells N, the most cells the latter's head may stand on,
// 1 to the most --max-steps takes.
void addTapeCellsOption(CLI::App &command, TapeCells &cells, std::uint64_t &mostCells);

} // namespace zam::cli
