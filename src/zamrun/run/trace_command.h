#pragma once

#include "zamrun/common/command.h"

namespace zam::cli {

// zam-run trace PROGRAM --tape T: one line per transition, streamed.
void addTraceCommand(CLI::App &app, Command &chosen);

} // namespace zam::cli
