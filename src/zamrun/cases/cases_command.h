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
// The first program runs while the cases file is checked, what it writes
// held until the file has been read through, up to this many bytes; past
// them it is dropped and the program runs again after the check.
inline constexpr std::size_t kHeldOutput = std::size_t{1} << 20;
// The same with heldOutput in place of kHeldOutput: a test makes it small to
// see the program run again.
void addTestCommand(CLI::App &app, Command &chosen, std::size_t casesABlock,
                    std::size_t heldOutput);

} // namespace zam::cli
