#pragma once

#include "machine/engine.h"
#include "machine/transition_table.h"
#include "zamrun/cases_file.h"
#include "zamrun/run_report.h"

#include <cstdint>
#include <vector>

namespace zam::cli {

struct CaseResult {
    RunReport report;
    bool passed = false;
    double seconds = 0;
};

// Runs every case on its own fresh tape of the kind tapeCells names, on jobs threads sharing the
// loaded table read-only; results in the order of the cases. Cases not run because of an interrupt
// are left without a report (passed false).
std::vector<CaseResult> runCases(const TransitionTable &table, const std::vector<TestCase> &cases,
                                 std::uint64_t maxSteps, unsigned jobs,
                                 TapeCells tapeCells = TapeCells::Window);

} // namespace zam::cli
