#include "zamrun/universal/universal_run.h"

#include "encoders/binary_encoding.h"
#include "encoders/unary_encoding.h"
#include "machine/accelerated_run.h"
#include "machine/editor_line.h"
#include "machine/engine.h"
#include "machine/fields.h"
#include "machine/line_layout.h"
#include "machine/machine.h"
#include "machine/memory_editor.h"
#include "machine/program_source.h"
#include "zamrun/common/decimal.h"
#include "zamrun/inspect/program_lines.h"

#include <algorithm>
#include <optional>
#include <string>

#include <memory>

namespace zam::cli {
namespace {

// The fields each run uses: the universal machines start in 000 and end in
// 028 on the blank "-" (Default U); P starts in 001 and ends in 000 (Default
// T), on "-" for the unary machine and on "0" for the binary one.
const Fields &kUniversalFields = kDefaultU;
const Fields &kDirectFields = kDefaultT;

std::string_view trimmed(std::string_view t, char c)
{
    const auto first = t.find_first_not_of(c);
    if (first == std::string_view::npos)
        return {};
    return t.substr(first, t.find_last_not_of(c) - first + 1);
}

// P's part of the universal machine's tape: what follows the encoding, in
// the form the two runs are compared in. Empty of meaning when the encoding
// is not where it was put; then nothing matches.
Text resultAfter(const Text &tape, const Text &encoding, UniversalEncoding e)
{
    if (tape.compare(0, encoding.size(), encoding) != 0)
        return "(the encoding was changed)";
    Text rest = tape.substr(encoding.size());
    if (e == UniversalEncoding::Binary)
        for (char &c : rest)
            if (c == '-')
                c = '0';
    return Text(trimmed(rest, e == UniversalEncoding::Unary ? '-' : '0'));
}

// A trap state loops on itself without a move: once there the machine never
// leaves. The engine stops at one of them by itself; the other is looked
// for between stretches of steps, and a run seen in it is taken again from
// the start of its last stretch one step at a time, so that the count is
// that of the step that entered it.
constexpr std::uint64_t kTrapLookStretch = std::uint64_t{1} << 16;

// Runs until the final state, the engine's stop state, `otherTrap` or
// maxSteps transitions.
EngineRun runToTrap(const CompiledProgram &program, std::string_view blank, std::string_view input,
                    std::uint64_t maxSteps, std::optional<std::string_view> otherTrap)
{
    EngineRun run(program, blank, input);
    if (!otherTrap) {
        run.run(maxSteps);
        return run;
    }
    std::uint64_t before = 0;
    while (run.transitions() < maxSteps && !run.atFinal() && run.stateText() != *otherTrap) {
        before = run.transitions();
        run.run(std::min(maxSteps, before + kTrapLookStretch));
        if (run.transitions() == before)
            return run; // in the engine's stop state
    }
    if (run.stateText() != *otherTrap || run.transitions() == before)
        return run;
    EngineRun again(program, blank, input);
    again.run(before);
    while (again.stateText() != *otherTrap && again.transitions() < run.transitions())
        again.step();
    return again;
}

// A run of a program compiled with the state it stops at, to its final
// state, that stop, `lookedFor` or the limit: on the window's tape the
// engine's own, `lookedFor` seen between stretches; on the tape without ends on
// blocks where that pays, stopping at both.
struct EndedRun {
    RunReport report;
    bool atFinal = false;
};

EndedRun runToStop(const CompiledProgram &program, std::string_view blank, std::string_view input,
                   std::uint64_t maxSteps, TapeCells tapeCells, std::uint64_t mostTapeCells,
                   std::optional<std::string_view> stopState,
                   std::optional<std::string_view> lookedFor = std::nullopt)
{
    if (tapeCells == TapeCells::Unbounded) {
        AcceleratedRun run(program, blank, input, 0, tapeCells);
        run.setTapeCellLimit(mostTapeCells);
        for (const std::optional<std::string_view> &state : {stopState, lookedFor})
            if (state)
                run.stopAt(*state);
        run.run(maxSteps);
        return {reportOf(run, maxSteps, input, blank), run.atFinal()};
    }
    const EngineRun run = runToTrap(program, blank, input, maxSteps, lookedFor);
    return {reportOf(run, maxSteps, input, blank), run.atFinal()};
}

std::string symbolText(std::optional<unsigned char> read)
{
    if (!read)
        return "on the empty tape";
    return std::string("reading '") + static_cast<char>(*read) + "'";
}

// P's first step without a line, by P run again step by step.
std::string missingLineOf(const CompiledProgram &direct, std::string_view blank,
                          std::string_view input, std::uint64_t transitions)
{
    EngineRun run(direct, blank, input);
    for (std::uint64_t i = 0; i <= transitions && !run.atFinal(); ++i) {
        if (run.stateText().empty())
            break;
        const EngineRun::Step step = run.step();
        if (step.entry.empty())
            return "P has no line for state " + step.state + " " + symbolText(step.read) +
                   " (its step " + decimal(step.number) + ")";
    }
    return "P has no line for a state and symbol it reached";
}

// P's first line whose state, or next state, is past those the binary
// machine's control holds.
std::string tooLargeStateOf(std::string_view programFile)
{
    for (const ProgramLine &line : readProgramText(programFile, {}).lines) {
        if (line.kind != LineKind::Program)
            continue;
        for (std::string_view state : {LineFields(line.text).state(), line.nextState()}) {
            const std::optional<int> row = rowOfStateText(state);
            if (row && *row > universal_facts::kBinaryMostStatesInControl)
                return "P's state " + std::string(state) + " (line " + decimal(line.number) +
                       ") is past the " + decimal(universal_facts::kBinaryMostStatesInControl) +
                       " states the binary machine holds";
        }
    }
    return "P has a state past the " + decimal(universal_facts::kBinaryMostStatesInControl) +
           " states the binary machine holds";
}

} // namespace

Text programLinesOf(std::string_view fileBytes)
{
    Text lines;
    for (const ProgramLine &line : readProgramText(fileBytes, {}).lines)
        if (line.kind == LineKind::Program)
            (lines += line.text) += "\r\n";
    return lines;
}

Text encodingOf(std::string_view fileBytes, UniversalEncoding encoding)
{
    auto m = std::make_unique<Machine>();
    startUp(*m);
    MemoryEditor editor(m.get());
    editor.setText(programLinesOf(fileBytes));
    if (encoding == UniversalEncoding::Unary)
        convertiP(*m, editor);
    else
        convertib(*m, editor);
    const Text text = editor.text();
    Text joined;
    for (std::string_view line : splitEditorLines(text))
        joined += line;
    return joined;
}

UniversalResult runUniversal(std::string_view machineFile, std::string_view programFile,
                             UniversalEncoding encoding, std::string_view input,
                             std::uint64_t maxSteps, TapeCells tapeCells,
                             std::uint64_t mostTapeCells)
{
    UniversalResult r;
    const Text directBlank = encoding == UniversalEncoding::Unary ? kDirectFields.blank : "0";
    const std::unique_ptr<Machine> p = machineWithProgram(programFile);
    // Each run stops where it is stuck: P in the empty state, the unary
    // machine in its stuck state.
    const CompiledProgram direct(p->Transitions, kDirectFields.qinit, kDirectFields.qend, "");
    const EndedRun directRun = runToStop(direct, directBlank, input, maxSteps, tapeCells,
                                         mostTapeCells, std::string_view{});
    r.direct = directRun.report;
    r.directStuck = !directRun.atFinal && r.direct.state.empty();
    r.directResult = Text(trimmed(r.direct.tape, directBlank[0]));

    const Text encoded = encodingOf(programFile, encoding);
    const Text tapeInput = encoded + Text(input);
    const std::unique_ptr<Machine> u = machineWithProgram(machineFile);
    const bool unary = encoding == UniversalEncoding::Unary;
    // The machine stops at its trap states: in one the engine stops by
    // itself, the binary machine's other is looked for as it runs.
    const std::string_view missingLineTrap = unary ? kUnaryStuckState : kBinaryMissingLineState;
    const std::optional<std::string_view> otherTrap =
        unary ? std::nullopt : std::optional(kBinaryTooManyStatesState);
    const CompiledProgram universal(u->Transitions, kUniversalFields.qinit, kUniversalFields.qend,
                                    std::optional(missingLineTrap));
    const EndedRun universalRun =
        runToStop(universal, kUniversalFields.blank, tapeInput, maxSteps, tapeCells, mostTapeCells,
                  std::optional(missingLineTrap), otherTrap);
    r.universal = universalRun.report;
    const Text &trap = r.universal.state;
    r.universalStuck = trap == missingLineTrap || (otherTrap && trap == *otherTrap);
    if (trap == missingLineTrap)
        r.fault = missingLineOf(direct, directBlank, input, r.direct.transitions);
    else if (otherTrap && trap == *otherTrap)
        r.fault = tooLargeStateOf(programFile);
    r.result = resultAfter(r.universal.tape, encoded, encoding);
    const bool bothEnded = directRun.atFinal && universalRun.atFinal;
    const bool bothStuck = r.directStuck && r.universalStuck;
    r.agree = (bothEnded || bothStuck) && r.result == r.directResult;
    return r;
}

} // namespace zam::cli
