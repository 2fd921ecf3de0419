/*
 * Writes a program's state graph as DOT text or as a rendered picture. The file is parsed into
 * lines, buildStateGraph makes the graph from them with Qinit and Qend, dotOf turns it into text,
 * and for a format other than dot that text goes through Graphviz. The command is stored while
 * parsing and run later by the caller, on options both share.
 */
#include "zamrun/inspect/dot_command.h"

#include "zamrun/common/input_file.h"
#include "zamrun/common/machine_options.h"
#include "zamrun/common/output_file.h"
#include "zamrun/common/program_argument.h"
#include "zamrun/common/shown_path.h"
#include "zamrun/inspect/graph_render.h"
#include "zamrun/inspect/state_graph.h"

#include <filesystem>
#include <iostream>
#include <memory>

namespace zam::cli {
namespace {

struct DotOptions {
    std::string program;
    std::string format = "dot";
    std::string output;
    // Just Qinit and Qend are read from it; addDotCommand takes the blank and format options off
    // the subcommand.
    MachineOptions machine;
};

std::string graphName(const std::string &path)
{
    // The stem drops the directory and the last extension, so "progs/add.txt" names the graph add.
    // Standard input has no file name to take one from.
    return path == "-" ? std::string("zam")
                       : shownPath(std::filesystem::path(path).stem().string());
}

int writeGraph(const DotOptions &o)
{
    // The empty braces are the tape inputs: this command has no --tape option to name them.
    const ProgramText program = readProgramText(readProgramFileBytes(o.program), {});
    const StateGraph graph =
        buildStateGraph(program, o.machine.qinitBytes(), o.machine.qendBytes());
    const std::string dot = dotOf(graph, graphName(o.program));
    // The dot format skips renderedGraph, so no layout is computed for it.
    const std::string out = o.format == "dot" ? dot : renderedGraph(dot, o.format);
    if (o.output.empty())
        std::cout << out;
    else
        writeFileReplacing(o.output, out, {o.program});
    return 0;
}

constexpr const char *kFooter =
    R"(One node per state that has lines or that a line (or Qinit) leads to; Qinit
has an arrow from nowhere, Qend is a double circle; a next state that is not
three digits (HLT) is a node of its own, named by its text. One edge per pair
of states, labelled with one line per entry: read/write,move, e.g. 1/0,R; a
blank shows as ␣. Notes (lines beginning "999 #"), blank lines and the tape
input line are left out, as check leaves them out; where a state and symbol
are defined twice, the line the loader keeps counts. -T lays the graph out in
ranks (Graphviz's dot) up to 150 edges, with sfdp above, so that any program
renders in a second or two.)";

} // namespace

void addDotCommand(CLI::App &app, Command &chosen)
{
    auto o = std::make_shared<DotOptions>();
    CLI::App *dot = app.add_subcommand(
        "dot", "Write the state graph in Graphviz's DOT language, or render it as SVG, PNG or PDF");
    addProgramArgument(*dot, o->program);
    dot->add_option("-T", o->format, "Output: dot (the default), svg, png or pdf")
        ->check(CLI::IsMember({"dot", "svg", "png", "pdf"}).description(""))
        ->type_name("dot|svg|png|pdf");
    dot->add_option("-o", o->output, "Write to FILE instead of standard output")->type_name("FILE");
    // Has to come before the lines below: get_option throws for an option the subcommand does not
    // hold yet.
    addMachineOptions(*dot, o->machine);
    // The graph has no tape, and -T says what comes out.
    for (const char *unused : {"--blank", "--format"})
        dot->remove_option(dot->get_option(unused));
    dot->get_option("--preset")
        ->description("Fill Qinit and Qend as \"Default T\" (001 000) or \"Default U\" (000 028) "
                      "does; --qinit and --qend still win");
    dot->footer(kFooter);
    dot->final_callback([o, &chosen] { chosen = [o] { return writeGraph(*o); }; });
}

} // namespace zam::cli
