#pragma once

#include "zamrun/inspect/program_check.h"

#include <string>
#include <string_view>

namespace zam::cli {

// "FILE:LINE:COLUMN: warning: message", or "FILE: warning: message" for the
// program as a whole; colour marks the place and the severity.
std::string diagnosticAsText(const Diagnostic &d, std::string_view file, bool colour);

// One JSON object: file, line, column (null for the program as a whole),
// severity, kind and message.
std::string diagnosticAsJson(const Diagnostic &d, std::string_view file);

} // namespace zam::cli
