#pragma once

#include "zamrun/cases/cases_stream.h"
#include "zamrun/common/command.h"

namespace zam::cli {

// zam-run test PROGRAM CASES: every case of a cases file, in parallel, with
// a table, a summary line and optionally a JUnit report.
void addTestCommand(CLI::App &app, Command &chosen);
// The same, its cases read, run and written casesABlock at a time (not
// kCasesABlock): a test makes the blocks small to look at their seams.
void addTestCommand(CLI::App &app, Command &chosen, std::size_t casesABlock);

} // namespace zam::cli
