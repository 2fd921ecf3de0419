#pragma once

#include "zamrun/cases/class_results.h"

#include <optional>
#include <string>
#include <string_view>

namespace zam::cli {

// The results as JUnit XML: one testsuite a program, named after its file
// without ".zam", one testcase a case, named by its line and input. A case
// that failed holds a failure with its reasons, one a program could not be
// read for an error with why, one never started a skipped.
std::string junitReport(const std::vector<TestCase> &cases,
                        const std::vector<ProgramResult> &programs);

// Its parts, for a report written a case at a time: the counts a suite and
// the whole report show before their cases.
struct JunitTotals {
    std::size_t tests = 0, failures = 0, errors = 0, skipped = 0;
    double time = 0;

    std::string attributes() const;
    void add(const JunitTotals &t);
};
// The class name of a program's cases.
std::string junitClassName(const std::string &programName);
// A case's testcase, counted in totals; r is null for a program not read,
// error then says why.
std::string junitTestcase(const std::string &cls, const TestCase &c, const CaseResult *r,
                          const std::optional<std::string> &error, JunitTotals &totals);
// What comes before a program's testcases, and after them.
std::string junitSuiteHead(const std::string &programName, const std::string &path,
                           const JunitTotals &totals);
inline constexpr const char *kJunitSuiteEnd = "  </testsuite>\n";
// What comes before the suites, and after them.
std::string junitHead(const JunitTotals &all);
inline constexpr const char *kJunitEnd = "</testsuites>\n";

} // namespace zam::cli
