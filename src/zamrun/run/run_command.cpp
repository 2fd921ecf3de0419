/*
 * Defines the run subcommand and carries it out. Parsing fills a shared RunOptions and leaves a
 * callable in chosen; the work starts when main calls it. The program is then read and compiled
 * once, and each tape input gets its own run, report and output in turn, until the inputs are used
 * up or an interrupt ends the loop.
 */
#include "zamrun/run/run_command.h"

#include "charset/cp1252.h"
#include "machine/accelerated_run.h"
#include "zamrun/common/command_error.h"
#include "zamrun/common/interrupt.h"
#include "zamrun/common/machine_options.h"
#include "zamrun/common/program_argument.h"
#include "zamrun/common/program_reader.h"
#include "zamrun/common/step_limit.h"
#include "zamrun/common/tape_cells_option.h"
#include "zamrun/run/run_output.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace zam::cli {
namespace {

struct RunOptions {
    std::string program;
    std::vector<std::string> tapes;
    std::uint64_t maxSteps = kWindowStepLimit;
    TapeCells tapeCells = TapeCells::Window;
    std::uint64_t mostTapeCells = kDefaultTapeCellLimit;
    MachineOptions machine;
};

int runPrograms(const RunOptions &o)
{
    std::unique_ptr<Machine> m = readProgram(o.program);
    const Text blank = o.machine.blankBytes();
    const CompiledProgram program(m->Transitions, o.machine.qinitBytes(), o.machine.qendBytes());
    const Style style{o.machine.format == Format::Text && coloursWanted(1)};
    // Without --tape there is still one run, on an empty input.
    std::vector<std::string> inputs = o.tapes.empty() ? std::vector<std::string>{""} : o.tapes;
    // Must come before the first run, which polls the flag this sets up.
    watchInterrupt();
    for (const std::string &input : inputs) {
        const Text tapeInput = bytesFromUtf8(input);
        // The tape without ends goes over to blocks where that pays.
        AcceleratedRun run(program, blank, tapeInput, 0, o.tapeCells);
        run.setTapeCellLimit(o.mostTapeCells);
        run.run(o.maxSteps, &interruptFlag());
        // Made for an interrupted run as well, so its partial result is printed before the loop is
        // left.
        const RunReport report = reportOf(run, o.maxSteps, tapeInput, blank);
        if (o.machine.format == Format::Json)
            std::cout << runAsJson(report) << '\n';
        else
            std::cout << runAsText(report, blank, style) << (interrupted() ? "" : "\n");
        // Later inputs are not run after an interrupt.
        if (reportInterrupted(run.transitions()))
            return kInterruptedStatus;
    }
    return 0;
}

} // namespace

void addRunCommand(CLI::App &app, Command &chosen)
{
    // Shared because the parser's references to these fields and the callbacks are used after this
    // function has returned; the lambdas keep the options alive.
    auto o = std::make_shared<RunOptions>();
    CLI::App *run =
        app.add_subcommand("run", "Run the program once for each tape input, each on a fresh tape");
    addProgramArgument(*run, o->program);
    // Without allow_extra_args(false) a vector option would also take the words after its value,
    // such as the program's path, as further tapes.
    run->add_option("--tape", o->tapes,
                    "Tape input, written from the head as \"Load Type\" writes it; repeat for "
                    "several runs (default: one run on an empty input)")
        ->type_name("TEXT")
        ->allow_extra_args(false);
    addStepLimitOption(*run, o->maxSteps);
    addTapeCellsOption(*run, o->tapeCells, o->mostTapeCells);
    addMachineOptions(*run, o->machine);
    run->final_callback([o, &chosen] { chosen = [o] { return runPrograms(*o); }; });
}

} // namespace zam::cli
