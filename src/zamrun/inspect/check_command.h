#pragma once

#include "zamrun/common/command.h"

namespace zam::cli {

// zam-run check PROGRAM: why lines are not read as they look, in the GCC
// diagnostic format or as JSON Lines.
void addCheckCommand(CLI::App &app, Command &chosen);

} // namespace zam::cli
