/*
 * Defines the trace subcommand, which prints the transitions of a single run one by one. The steps
 * before the chosen range are run in one go without output; from there the loop makes one step,
 * takes the view after it and prints both. A text trace closes with a summary line, while JSON
 * output holds nothing but one object per step. As with the run subcommand, parsing only stores a
 * callable, and main calls it later.
 */
#include "zamrun/run/trace_command.h"

#include "charset/cp1252.h"
#include "machine/engine.h"
#include "machine/line_layout.h"
#include "zamrun/common/command_error.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/interrupt.h"
#include "zamrun/common/machine_options.h"
#include "zamrun/common/program_argument.h"
#include "zamrun/common/program_reader.h"
#include "zamrun/common/step_limit.h"
#include "zamrun/common/tape_cells_option.h"
#include "zamrun/run/run_output.h"
#include "zamrun/run/run_report.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <limits>

namespace zam::cli {
namespace {

struct StepRange {
    std::uint64_t from = 1;
    std::uint64_t to = std::numeric_limits<std::uint64_t>::max();
};

// steps stays as typed until the command runs: parseRange throws CommandError, which main catches
// around the command and not around the parsing.
struct TraceOptions {
    std::string program;
    std::string tape;
    std::string steps;
    std::uint64_t maxSteps = kWindowStepLimit;
    TapeCells tapeCells = TapeCells::Window;
    std::uint64_t mostTapeCells = kDefaultTapeCellLimit;
    MachineOptions machine;
};

// Reads one end of the range; empty text means the end was left open and gives absent.
std::uint64_t stepNumber(std::string_view t, std::uint64_t absent)
{
    if (t.empty())
        return absent;
    std::uint64_t n = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole text must be a number: "5x" stops early, "-1" does not parse as unsigned, a number
    // too large sets ec, and 0 is refused because steps count from 1.
    if (ec != std::errc() || end != t.data() + t.size() || n == 0)
        throw CommandError("--steps takes FROM:TO, step numbers from 1, got \"" + std::string(t) +
                           "\"");
    return n;
}

// "5:9" gives steps 5 to 9, "5:" runs on from 5, ":9" starts at 1, and "3:3" is a single step.
// Empty text, as when the option is absent, gives every step.
StepRange parseRange(const std::string &text)
{
    StepRange r;
    if (text.empty())
        return r;
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos)
        throw CommandError("--steps takes FROM:TO (FROM: or :TO leave an end open), got \"" + text +
                           "\"");
    r.from = stepNumber(std::string_view(text).substr(0, colon), 1);
    // Only the first colon splits, so "1:2:3" leaves "2:3" here, which stepNumber refuses. r.to
    // still holds its default, the largest number, and serves as the open end.
    r.to = stepNumber(std::string_view(text).substr(colon + 1), r.to);
    if (r.to < r.from)
        throw CommandError("--steps: " + text + " ends before it begins");
    return r;
}

std::string stepAsJson(const EngineRun::Step &s, const Text &view)
{
    const EntryFields entry(s.entry);
    // A step that read no symbol has an empty "read" in the JSON, so the member is always there.
    const Text read = s.read ? Text(1, static_cast<char>(*s.read)) : Text();
    return "{\"step\":" + decimal(s.number) + ",\"state\":" + jsonString(s.state) +
           ",\"read\":" + jsonString(read) + ",\"write\":" + jsonString(Text(entry.written())) +
           ",\"move\":" + jsonString(Text(entry.move())) +
           ",\"next\":" + jsonString(Text(entry.nextState())) + ",\"view\":" + jsonString(view) +
           "}";
}

std::string stepAsText(const EngineRun::Step &s, const Text &view, const Style &style)
{
    const EntryFields entry(s.entry);
    const Text read = s.read ? Text(1, static_cast<char>(*s.read)) : Text();
    // An empty field shows as a dot, since a gap would make the fields after it look shifted.
    auto shown = [](const Text &t) { return t.empty() ? std::string("·") : printable(t); };
    std::string number = decimal(s.number);
    // Pads to 8 characters so that the columns line up: step 42 gets six spaces. Longer numbers
    // are kept whole, and the size test keeps the unsigned subtraction from wrapping round.
    number.insert(0, number.size() < 8 ? 8 - number.size() : 0, ' ');
    return number + "  " + shown(s.state) + "  " + shown(read) + " -> " +
           shown(Text(entry.written())) + " " + shown(Text(entry.move())) + " " +
           shown(Text(entry.nextState())) + "  " + viewWithHead(view, style);
}

int tracePrograms(const TraceOptions &o)
{
    // Parsed first, so that a bad range is reported before the program file is read.
    const StepRange range = parseRange(o.steps);
    std::unique_ptr<Machine> m = readProgram(o.program);
    const Text blank = o.machine.blankBytes();
    const CompiledProgram program(m->Transitions, o.machine.qinitBytes(), o.machine.qendBytes());
    const Style style{o.machine.format == Format::Text && coloursWanted(1)};
    watchInterrupt();
    EngineRun run(program, blank, bytesFromUtf8(o.tape), 0, o.tapeCells);
    // Set before any step is made, so that it holds for the skipped steps too.
    run.setTapeCellLimit(o.mostTapeCells);
    // The steps before the range at full speed.
    run.run(std::min(o.maxSteps, range.from - 1), &interruptFlag());
    // A reader that is gone (its pipe closed, SIGPIPE ignored) ends the trace:
    // the write error is reported as the command exits.
    while (!run.atFinal() && run.transitions() < o.maxSteps && run.transitions() < range.to &&
           !run.atTapeCellLimit() && !interrupted() && std::cout) {
        // With --steps 5:7 four transitions are already made, so this makes the fifth; the loop
        // ends when the count is 7. If the step limit is below 5, nothing is printed here.
        const EngineRun::Step s = run.step();
        const Text view = viewOf(run);
        if (o.machine.format == Format::Json)
            std::cout << stepAsJson(s, view) << '\n';
        else
            std::cout << stepAsText(s, view, style) << '\n';
    }
    // A range that ends before the run says no more of why it stops there.
    const bool stoppedAtRangeEnd = !run.atFinal() && run.transitions() < o.maxSteps &&
                                   !run.atTapeCellLimit() && !interrupted();
    // At the end of a range endOf would find no other reason and answer Interrupted, so the reason
    // is left out there. It is shown if the run also ended or met a limit at that step.
    if (o.machine.format == Format::Text)
        std::cout << decimal(run.transitions()) << " transitions, state "
                  << printable(run.stateText())
                  << (stoppedAtRangeEnd ? "" : " (" + endText(endOf(run, o.maxSteps)) + ")")
                  << "\n";
    if (o.machine.format == Format::Text && run.lost())
        std::cout << "lost: " << lostText(*run.lost()) << "\n";
    std::cout.flush();
    // Reaching a step or tape limit still gives 0; only an interrupt changes the status.
    return reportInterrupted(run.transitions()) ? kInterruptedStatus : 0;
}

} // namespace

void addTraceCommand(CLI::App &app, Command &chosen)
{
    // Shared with the callbacks below, which run after this function has returned.
    auto o = std::make_shared<TraceOptions>();
    CLI::App *trace = app.add_subcommand(
        "trace", "Print every transition of one run: step, state, symbol read, the entry's "
                 "written symbol, move and next state, and the 41 cells after the step");
    addProgramArgument(*trace, o->program);
    trace->add_option("--tape", o->tape, "Tape input, written from the head (default: empty)")
        ->type_name("TEXT");
    trace
        ->add_option("--steps", o->steps,
                     "Print only the steps FROM to TO (1-based, both included; FROM: or :TO "
                     "leave an end open)")
        ->type_name("FROM:TO");
    addStepLimitOption(*trace, o->maxSteps);
    addTapeCellsOption(*trace, o->tapeCells, o->mostTapeCells);
    addMachineOptions(*trace, o->machine);
    // Two stages: the outer callback runs once parsing is complete and only fills chosen, so the
    // trace itself starts outside the parser.
    trace->final_callback([o, &chosen] { chosen = [o] { return tracePrograms(*o); }; });
}

} // namespace zam::cli
