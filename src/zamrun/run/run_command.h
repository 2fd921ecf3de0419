#pragma once

#include "zamrun/common/command.h"

namespace zam::cli {

// zam-run run PROGRAM [--tape T]...: one run per tape input, each from a
// fresh tape.
void addRunCommand(CLI::App &app, Command &chosen);

} // namespace zam::cli
