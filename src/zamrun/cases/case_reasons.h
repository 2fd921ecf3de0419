#pragma once

#include "zamrun/cases/case_runner.h"

#include <string>
#include <vector>

namespace zam::cli {

// Why a case failed, in sentences a student reads (UTF-8, the tapes'
// characters as they are): the missing line that sent the run astray first,
// then each fault. Empty for a case that passed; "not run" for one skipped.
std::vector<std::string> reasonsOf(const TestCase &c, const CaseResult &r);

// The reasons as one text, "; " between them.
std::string reasonText(const TestCase &c, const CaseResult &r);

} // namespace zam::cli
