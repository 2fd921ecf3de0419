#pragma once

// Why a program does not run as it looks: the lines the loader reads
// differently from how they read to a person, the lines it does not load,
// entries defined twice, moves that are no moves, next states without lines
// and states no run reaches. No Qt; messages in English, as the rest of
// zam-run speaks.

#include "machine/fields.h"
#include "machine/text.h"

#include <string>
#include <string_view>
#include <vector>

namespace zam::cli {

enum class Severity { Warning, Note };

struct Diagnostic {
    int line = 0;   // 1-based; 0 for the program as a whole
    int column = 0; // 1-based; 0 with line 0
    Severity severity = Severity::Warning;
    std::string kind;    // a stable name for tools, e.g. "separator"
    std::string message; // UTF-8
};

struct CheckSettings {
    Fields fields = kDefaultT;
    std::vector<Text> tapeInputs; // lines equal to one of these are tape input
};

// The diagnostics of a program file's bytes, in the order of their lines
// (those of the program as a whole first); the note of a pair follows its
// warning.
std::vector<Diagnostic> checkProgram(std::string_view fileBytes, const CheckSettings &settings);

} // namespace zam::cli
