#pragma once

#include "machine/accelerated_run.h"
#include "machine/engine.h"
#include "machine/text.h"

#include <cstdint>
#include <optional>

namespace zam::cli {

// Why a run ended: the final state, the step limit, the tape cell limit
// (its next step would have taken the head past it), or an interrupt
// (Ctrl-C) before any. A case that never ran counts as interrupted.
enum class RunEnd { Final, Limit, TapeLimit, Interrupted };

// Whether a limit stopped the run before it could end by itself.
inline bool cutOff(RunEnd end)
{
    return end == RunEnd::Limit || end == RunEnd::TapeLimit;
}

// What a finished run shows, in machine bytes.
struct RunReport {
    Text input;
    std::uint64_t transitions = 0;
    Text state;
    RunEnd end = RunEnd::Interrupted;
    // The written part: from the first to the last cell that differs from
    // the blank's first character, among positions 1..10001 of the window's
    // tape, or among the cells visited or written by the input of the tape
    // without ends; empty when none does.
    Text tape;
    // The head's place in cells from the input's first cell, the one it
    // began on (0), negative to its left; on an all-blank tape too.
    std::int64_t head = 0;
    // Where tape's first character lies, in the same cells; the head's place
    // when tape is empty.
    std::int64_t tapeStart = 0;
    // Cells 0..40 as the tape view shows them at the end, a blank where a
    // cell shows nothing.
    Text view;
    // The window's tape: the first written cell rolled past an end, if any.
    std::optional<EngineRun::LostCell> lost;
    // The tape without ends: the cells the head has stood on.
    std::optional<EngineRun::Visited> visited;
};

// Each function below takes the engine's run or the run on blocks
// (AcceleratedRun), which answer alike.

// Why a run given at most maxSteps transitions stands where it stands.
template <typename Run> RunEnd endOf(const Run &run, std::uint64_t maxSteps);

// The report of a run that was given at most maxSteps transitions; its view
// left empty unless withView.
template <typename Run>
RunReport reportOf(const Run &run, std::uint64_t maxSteps, std::string_view input,
                   std::string_view blank, bool withView = true);

// The written part of the tape now, as RunReport's tape, head and tapeStart
// tell it; the cells are a view into the run.
struct WrittenPart {
    std::string_view cells;
    std::int64_t head = 0;
    std::int64_t start = 0;
};
template <typename Run> WrittenPart writtenPartOf(const Run &run, std::string_view blank);

// Sets in a fresh r what reportOf sets, but for the input, tape and head.
template <typename Run>
void describeRunBesideTape(RunReport &r, const Run &run, std::uint64_t maxSteps, bool withView);

// The 41 cells of the view now, a blank where a cell shows nothing.
template <typename Run> Text viewOf(const Run &run);

} // namespace zam::cli
