#pragma once

#include "zamrun/common/command.h"

namespace zam::cli {

// zam-run import FILE [-o OUT.zam] [--from jff|lines|yaml]: another
// simulator's machine as a Zam program.
void addImportCommand(CLI::App &app, Command &chosen);

// zam-run export [--to jff|lines|yaml] PROGRAM [-o OUT]: a Zam program as
// another simulator's machine.
void addExportCommand(CLI::App &app, Command &chosen);

} // namespace zam::cli
