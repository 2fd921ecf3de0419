#pragma once

// The lines of a program that the binary universal machine cannot run from
// their Convertib encoding.

#include "zamrun/program_check.h"

#include <string_view>
#include <vector>

namespace zam::cli {

std::vector<Diagnostic> binaryEncodingDiagnostics(std::string_view fileBytes);

} // namespace zam::cli
