#pragma once

#include "zamrun/cases/class_results.h"
#include "zamrun/common/output.h"
#include "zamrun/common/text_table.h"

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
// Its parts, for a table written a case at a time: the first row, a case's
// row, the reason of a failed case (nothing for one that passed) and the
// last line.
std::vector<TextTable::Cell> caseTableHeader();
std::vector<TextTable::Cell> caseRow(const TestCase &c, const CaseResult &r, const Style &style,
                                     const TapeCut &cut);
std::string caseWhy(const TestCase &c, const CaseResult &r);
std::string countsLine(const ProgramResult::Counts &n);

// One row a program: passed, failed, cases stopped at the step limit, and
// why a program was not read; then the totals.
std::string summaryTable(const std::vector<TestCase> &cases,
                         const std::vector<ProgramResult> &programs);
std::string summaryCsv(const std::vector<TestCase> &cases,
                       const std::vector<ProgramResult> &programs);
std::string summaryTable(const std::vector<ProgramSummary> &programs);
std::string summaryCsv(const std::vector<ProgramSummary> &programs);

// JSON Lines: each case of each program, then the program's counts.
std::string resultsJson(const std::vector<TestCase> &cases,
                        const std::vector<ProgramResult> &programs);
// Its lines one at a time: a case's, and a program's counts after them.
std::string caseJson(const std::string &program, const TestCase &c, const CaseResult &r);
std::string programJson(const ProgramSummary &p);

// A report's tapes are cut at this many characters, unless whole.
inline constexpr std::size_t kReportTapeWidth = 200;

// One program's report for handing back: each case, its verdict and why;
// tapes longer than kReportTapeWidth cut with an ellipsis unless whole.
std::string programReport(const std::vector<TestCase> &cases, const ProgramResult &p, bool whole);
// Its parts: the program and its counts (or why it was not read), then
// each case's entry.
std::string reportHead(const ProgramSummary &p);
std::string reportEntry(const TestCase &c, const CaseResult &r, bool whole);

} // namespace zam::cli
