#pragma once

// The lines of a program that the unary universal machine cannot run from
// their ConvertiP encoding: a piece mangled by a state field found again
// elsewhere in its line, a symbol or move outside what the machine knows. On
// a mangled piece, a numbering of the states that encodes every line cleanly,
// when one exists.

#include "zamrun/inspect/program_check.h"

#include <string_view>
#include <vector>

namespace zam::cli {

std::vector<Diagnostic> unaryEncodingDiagnostics(std::string_view fileBytes);

} // namespace zam::cli
