#pragma once

#include "zamrun/common/command.h"

namespace zam::cli {

// zam-run dot PROGRAM [-T dot|svg|png|pdf] [-o FILE]: the state graph.
void addDotCommand(CLI::App &app, Command &chosen);

} // namespace zam::cli
