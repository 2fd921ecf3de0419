#pragma once

#include "machine/engine.h"

#include <CLI/CLI.hpp>

namespace zam::cli {

// --tape-cells window|unbounded: the window's tape with its ends (the
// default, so that results equal the window's), or a tape without ends.
void addTapeCellsOption(CLI::App &command, TapeCells &cells);

} // namespace zam::cli
