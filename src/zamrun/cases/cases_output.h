#pragma once

#include "zamrun/cases/class_results.h"
#include "zamrun/common/output.h"

#include <string>
#include <vector>

namespace zam::cli {

// How the text table shows tapes: cut to `tapeWidth` characters with an
// ellipsis, or whole.
struct TapeCut {
    bool whole = false;
    std::size_t tapeWidth = 0;
};

// The cut for a terminal of `columns` columns.
TapeCut cutForWidth(std::size_t columns, bool whole);

// One program's cases as a table, the reason of each failure below it, and
// the line "N passed, M failed".
std::string caseTable(const std::vector<TestCase> &cases, const ProgramResult &p,
                      const Style &style, const TapeCut &cut);

// One row a program: passed, failed, cases stopped at the step limit, and
// why a program was not read; then the totals.
std::string summaryTable(const std::vector<TestCase> &cases,
                         const std::vector<ProgramResult> &programs);
std::string summaryCsv(const std::vector<TestCase> &cases,
                       const std::vector<ProgramResult> &programs);

// JSON Lines: each case of each program, then the program's counts.
std::string resultsJson(const std::vector<TestCase> &cases,
                        const std::vector<ProgramResult> &programs);

// A report's tapes are cut at this many characters, unless whole.
inline constexpr std::size_t kReportTapeWidth = 200;

// One program's report for handing back: each case, its verdict and why;
// tapes longer than kReportTapeWidth cut with an ellipsis unless whole.
std::string programReport(const std::vector<TestCase> &cases, const ProgramResult &p, bool whole);

} // namespace zam::cli
