#pragma once

#include "zamrun/case_runner.h"

#include <string>

namespace zam::cli {

// The results as JUnit XML, one testcase per case, named by its line.
std::string junitReport(const std::string &suiteName, const std::vector<TestCase> &cases,
                        const std::vector<CaseResult> &results);

} // namespace zam::cli
