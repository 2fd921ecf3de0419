#pragma once

#include "zamrun/cases/case_runner.h"

#include <optional>
#include <string>
#include <vector>

namespace zam::cli {

// One program's run of the cases file.
struct ProgramResult {
    std::string path;                 // as the command line names it
    std::optional<std::string> error; // why it could not be read; then no results
    std::vector<CaseResult> results;  // one a case, in the cases' order

    struct Counts {
        std::size_t passed = 0;
        std::size_t failed = 0; // a program not read fails every case
        std::size_t limit = 0;  // failed at the step limit
        std::size_t skipped = 0;
    };
    Counts counts(std::size_t cases) const;
};

// The program's name for people and for reports: its file name without the
// folder and without ".zam".
std::string programName(const std::string &path);

} // namespace zam::cli
