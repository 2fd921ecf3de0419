#pragma once

#include "zamrun/common/command.h"

namespace zam::cli {

// zam-run test PROGRAM CASES: every case of a cases file, in parallel, with
// a table, a summary line and optionally a JUnit report.
void addTestCommand(CLI::App &app, Command &chosen);

} // namespace zam::cli
