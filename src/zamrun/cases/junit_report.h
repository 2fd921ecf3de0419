#pragma once

#include "zamrun/cases/class_results.h"

#include <string>

namespace zam::cli {

// The results as JUnit XML: one testsuite a program, named after its file
// without ".zam", one testcase a case, named by its line and input. A case
// that failed holds a failure with its reasons, one a program could not be
// read for an error with why, one never started a skipped.
std::string junitReport(const std::vector<TestCase> &cases,
                        const std::vector<ProgramResult> &programs);

} // namespace zam::cli
