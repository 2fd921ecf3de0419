#pragma once

// A program P run twice: on a universal machine, from P's encoding followed by
// the tape input, and by itself; and whether the two final tapes agree.

#include "machine/text.h"
#include "resources/universal_facts.h"
#include "zamrun/run/run_report.h"

#include <cstdint>
#include <string_view>

namespace zam::cli {

enum class UniversalEncoding { Unary, Binary };

// What the encoding tools write for P: the program lines of its file (notes,
// blank lines and the tape input left out), each ended by a line end, as
// ConvertiP or Convertib leave them in the editor, on one line.
Text programLinesOf(std::string_view fileBytes);
Text encodingOf(std::string_view fileBytes, UniversalEncoding encoding);

struct UniversalResult {
    RunReport direct;
    RunReport universal;
    Text result;                 // P's tape as the universal machine left it, compared form
    Text directResult;           // P's own final tape, in the same form
    bool directStuck = false;    // P met a state and symbol with no line
    bool universalStuck = false; // the machine stopped in its state for that
    bool agree = false;
};

// The machine's own stops other than its final state, by encoding.
inline constexpr std::string_view kUnaryStuckState = universal_facts::kUnaryStuckState;

// Runs both; each run ends at its final state, at a stop for a missing line,
// or after maxSteps transitions.
UniversalResult runUniversal(std::string_view machineFile, std::string_view programFile,
                             UniversalEncoding encoding, std::string_view input,
                             std::uint64_t maxSteps);

} // namespace zam::cli
