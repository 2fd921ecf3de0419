#pragma once

// A program P run twice: on a universal machine, from P's encoding followed by
// the tape input, and by itself; and whether the two final tapes agree.

#include "machine/engine.h"
#include "machine/text.h"
#include "resources/universal_facts.h"
#include "zamrun/run/run_report.h"

#include <cstdint>
#include <limits>
#include <string>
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
    bool universalStuck = false; // the machine stopped in one of its trap states
    bool agree = false;
    // Why the universal machine stopped in a trap state, for the student:
    // which state and symbol of P had no line, or which state is too large;
    // empty when it did not.
    std::string fault;
};

// The machine's own stops other than its final state, by encoding: the
// unary machine's for a missing line; the binary machine's for a missing
// line and for a state past those its control holds.
inline constexpr std::string_view kUnaryStuckState = universal_facts::kUnaryStuckState;
inline constexpr std::string_view kBinaryMissingLineState =
    universal_facts::kBinaryMissingLineState;
inline constexpr std::string_view kBinaryTooManyStatesState =
    universal_facts::kBinaryTooManyStatesState;

// Runs both on the tape given; each run ends at its final state, at a stop
// for a missing line, after maxSteps transitions, or on the tape without
// ends before a step that would take its head onto more than mostTapeCells
// cells.
UniversalResult
runUniversal(std::string_view machineFile, std::string_view programFile, UniversalEncoding encoding,
             std::string_view input, std::uint64_t maxSteps,
             TapeCells tapeCells = TapeCells::Window,
             std::uint64_t mostTapeCells = std::numeric_limits<std::uint64_t>::max());

} // namespace zam::cli
