/*
 * Registers the import and export subcommands with CLI11 and carries out both conversions. Parsing
 * fills an options struct; the final callback then stores a closure in the caller's Command, and
 * the conversion runs when that closure is called. Both directions pass through a ForeignMachine:
 * import goes from file bytes to machine to Zam program, export from program bytes to machine to
 * text. Errors and warnings gather in one Diagnostics object, which is printed before any output,
 * so a conversion with an error writes nothing.
 */
#include "zamrun/interchange/interchange_command.h"

#include "charset/cp1252.h"
#include "zamrun/common/command_error.h"
#include "zamrun/common/input_file.h"
#include "zamrun/common/output_file.h"
#include "zamrun/common/program_argument.h"
#include "zamrun/interchange/formats.h"
#include "zamrun/interchange/zam_export.h"
#include "zamrun/interchange/zam_import.h"

#include <iostream>
#include <limits>
#include <memory>

namespace zam::cli {
namespace {

using interchange::Diagnostic;
using interchange::Diagnostics;
using interchange::Format;

// CLI11 writes into these members by reference while it parses. An empty output means standard
// output, and an empty from leaves the format to the file's extension or content.
struct ImportOptions {
    std::string file;
    std::string output;
    std::string from;
};

// An empty qinit, qend or blank does not tell whether the option was given; the callback in
// addExportCommand asks the option's count for that.
struct ExportOptions {
    std::string program;
    std::string output;
    std::string to;
    std::string qinit, qend, blank;
};

// The keys must match the IsMember lists of --from and --to below: the lookups use at(), which
// throws std::out_of_range for a name that is not here.
const std::map<std::string, Format> kFormatNames{
    {"jff", Format::Jff}, {"lines", Format::Lines}, {"yaml", Format::Yaml}};

// Every diagnostic on standard error; the exit status they call for.
int reported(const Diagnostics &d, const std::string &path)
{
    for (const Diagnostic &each : d.all())
        std::cerr << formatted(each, displayName(path)) << "\n";
    // Warnings alone leave the status 0, so the callers go on to write their output after printing
    // them.
    return d.hasErrors() ? kCommandErrorStatus : 0;
}

// The program's lines in UTF-8, each ended by a line feed.
std::string forTerminal(const interchange::ZamProgram &program)
{
    std::string out;
    for (const Text &line : program.lines)
        (out += utf8FromBytes(line)) += '\n';
    return out;
}

// The order is read, convert, report, write. Nothing is opened for writing until the status is
// known to be 0, so an existing output file survives a failed import.
int importFile(const ImportOptions &o)
{
    const Text bytes =
        readFileBytes(o.file, std::numeric_limits<std::size_t>::max(), "machine file");
    // --from wins over the extension, and the extension over the content: "--from yaml a.jff" is
    // read as YAML. The argument of value_or is evaluated in any case, so the content is examined
    // even where the extension settles the format.
    const Format format =
        !o.from.empty()
            ? kFormatNames.at(o.from)
            : interchange::formatOfPath(o.file).value_or(interchange::formatOfContent(bytes));
    Diagnostics d;
    interchange::ZamProgram program;
    // A reader has two ways to fail. It throws FormatError where it cannot go on, as readJff does
    // without an <automaton>, or it records errors in d and continues, so that several can be
    // shown in one run.
    try {
        const interchange::ForeignMachine machine = readFormat(format, bytes, d);
        // A machine read with errors may lack states or rules that the reader skipped, so no
        // program is made from it.
        if (!d.hasErrors())
            program = zamProgramOf(machine, interchange::titleOf(format), d);
    } catch (const interchange::FormatError &e) {
        // The exception becomes an ordinary diagnostic, printed after those already gathered and
        // leading to the same exit status.
        d.error(e.line, e.message);
    }
    // Asked only now because zamProgramOf is handed d as well and can add errors of its own.
    const int status = reported(d, o.file);
    if (status != 0)
        return status;
    if (o.output.empty())
        std::cout << forTerminal(program);
    else
        writeFileReplacing(o.output, interchange::programFileBytes(program), {o.file});
    return 0;
}

// Keeps an option that was not given (nullopt) apart from one given as empty text (a Text of
// length 0), which the string alone cannot show.
std::optional<Text> given(const std::string &utf8, bool isGiven)
{
    return isGiven ? std::optional<Text>(bytesFromUtf8(utf8)) : std::nullopt;
}

int exportFile(const ExportOptions &o, const interchange::ExportFields &fields)
{
    // Without --to the extension of -o decides. Unlike import there is no content to fall back on,
    // so writing to standard output needs --to.
    std::optional<Format> format = !o.to.empty() ? std::optional<Format>(kFormatNames.at(o.to))
                                                 : interchange::formatOfPath(o.output);
    // Checked before the program is read, so this mistake is reported first.
    if (!format)
        throw CommandError("export needs --to jff, lines or yaml (or -o FILE ending in .jff, "
                           ".txt or .yaml)");
    const Text bytes = readProgramFileBytes(o.program);
    Diagnostics d;
    const interchange::ForeignMachine machine = machineOfProgram(bytes, fields, d);
    std::string text;
    // The writer reports symbols its format cannot hold, such as "~" in jff, through d too; the
    // text it returns in that case is dropped below.
    if (!d.hasErrors())
        text = writeFormat(*format, machine, d);
    const int status = reported(d, o.program);
    if (status != 0)
        return status;
    if (o.output.empty())
        std::cout << text;
    else
        writeFileReplacing(o.output, text, {o.program});
    return 0;
}

// A raw string: line breaks and indentation reach the user as they stand. The limits it lists for
// symbols and names are those of zamSymbol and nameProblem, so a change there needs one here.
constexpr const char *kImportFooter =
    R"(FILE (UTF-8; "-" for standard input) is a Turing machine of one of:
  jff    JFLAP's XML (.jff): <structure><type>turing</type><automaton> with
         <state id name> (<initial/>, <final/>) and <transition> (<from>,
         <to>, <read>, <write>, <move> R, L or S); an empty <read/> or
         <write/> is the blank, "~" reads any symbol or writes the one read,
         "!a" reads any symbol but a. One tape only; building blocks refused.
  lines  the web simulator's "state symbol new-symbol direction new-state"
         (.txt): ";" starts a comment, "_" is the blank, "*" as the state or
         symbol read matches any, "*" as the symbol written or the new state
         keeps the one there, directions l, r and * (stay); the run starts in
         state 0 and halts in a state whose name begins with "halt".
  yaml   the web visualiser's YAML (.yaml, .yml): input:, blank:, start
         state: and table: mapping each state to its symbols (a symbol or a
         list of them), each with L or R, or {write: S, L: NEXT} /
         {R: NEXT}; a state without entries halts.
The format is --from, else the file's extension, else its content.
The Zam program: the start state is 001 and every halting state 000 (the
fields of "Default T"); the other states are 002, 003... in the order the file
lists them (the lines format: as current states, then those only entered, by
name); notes at the top ("999 # Stati: 001=q0 000=halt ...") keep each
original name.
The blank is "-", or, when "-" is a symbol of the machine, the first of
_ . # ~ ^ = : / | % that is not: the note "Campi:" says which Blank to set.
A wildcard becomes one line for each symbol of the machine and the blank; a
rule for the state and the symbol wins over one for the state and any
symbol, which wins over one for any state. The YAML input: becomes the
tape-input line at the end (a note "Nastro=" when it is longer than 80
characters or would load over a transition).
Errors, at their line, with exit status 2 and nothing written: a symbol that
is not one character of Windows-1252 (a blank, a control character and the
character of code 255 included), a state name outside Windows-1252, more
states than 002 to 998 hold, a program longer than the editor's 32000
characters, and what the format itself forbids. Warnings, with status 0: two
transitions for one state and symbol (the later one is kept), a transition
out of a halting state (left out: Zam's run ends on entering 000), a start
state that halts.
On standard output the program is UTF-8, one line feed a line; -o writes it
as File > Save does (Windows-1252, CR LF).)";

// The renamings described here are made by the format writers. In the lines format, for example, a
// halting state 000 becomes halt-000, the prefix "halt" and a hyphen being put before its name.
constexpr const char *kExportFooter =
    R"(PROGRAM is a Zam program file, read as File > Load reads it. Its machine is
what a run from Qinit meets: the states it reaches, each with the entries its
table row holds from the program's lines (notes, blank lines and the tape
input left out), Qend the halting state; the lines of states no run reaches
are left out, with a warning. Qinit, Qend and Blank are the options, else the
program's note "Campi: Qinit=... Qend=... Blank=...", else "Default T". The names in a note "Stati:" (as import writes them) are given
back to the states; other states keep their text (001). The tape input is
the program's tape-input line, else a note's "Nastro=".
  jff    a state a circle on a grid, Qinit initial, Qend final; the blank is
         an empty <read/> or <write/>, a move other than R and L is S.
  lines  Qinit is named 0 and Qend halt-NAME (halt-000), unless its name
         begins with "halt" already; "_" is the blank, a move other than R
         and L is *.
  yaml   the blank: is the one the program was imported with, else Blank; a
         move that stays becomes a move right into a state "NEXT~stay" that
         moves left into NEXT (import reads the pair back as one move).
The tape input goes into jff and lines as a comment "input: ..." that
import reads back, and into yaml as input:. A symbol the format reserves
("_", "*", ";" in lines; "~", "!" in jff) is an error at its line, exit
status 2; so is a blank that is not one character. A state and symbol
without a line sends a Zam run to the empty state; in the other simulators
the run stops there. The format is --to, else the extension of -o. The
text is UTF-8, on standard output or into -o FILE (replaced whole).)";

} // namespace

void addImportCommand(CLI::App &app, Command &chosen)
{
    // Shared ownership keeps the options alive after this function returns: CLI11 holds references
    // into them, and both the callback and the chosen closure hold a copy of the pointer.
    auto o = std::make_shared<ImportOptions>();
    CLI::App *command = app.add_subcommand(
        "import", "Turn a JFLAP, lines or YAML Turing machine into a Zam program");
    command->add_option("FILE", o->file, "Machine file (\"-\" for standard input)")->required();
    command->add_option("-o", o->output, "Write the program to FILE as Save writes one")
        ->type_name("OUT.zam");
    // Any other name is refused during parsing, so the lookup in importFile finds its key.
    command->add_option("--from", o->from, "The file's format: jff, lines or yaml")
        ->check(CLI::IsMember({"jff", "lines", "yaml"}))
        ->type_name("FORMAT");
    command->footer(kImportFooter);
    // The callback captures chosen by reference, so the caller's Command must outlive the parse.
    // The conversion is stored here, not run.
    command->final_callback([o, &chosen] { chosen = [o] { return importFile(*o); }; });
}

void addExportCommand(CLI::App &app, Command &chosen)
{
    auto o = std::make_shared<ExportOptions>();
    CLI::App *command = app.add_subcommand(
        "export", "Write a Zam program as a JFLAP, lines or YAML Turing machine");
    command->add_option("--to", o->to, "The format to write: jff, lines or yaml")
        ->check(CLI::IsMember({"jff", "lines", "yaml"}))
        ->type_name("FORMAT");
    addProgramArgument(*command, o->program);
    command->add_option("-o", o->output, "Write to FILE instead of standard output")
        ->type_name("OUT");
    // The option pointers are kept for their count() in the callback; the options themselves
    // belong to the subcommand.
    CLI::Option *qinit =
        command->add_option("--qinit", o->qinit, "Initial state (default: the note, else 001)")
            ->type_name("TEXT");
    CLI::Option *qend =
        command->add_option("--qend", o->qend, "Final state (default: the note, else 000)")
            ->type_name("TEXT");
    CLI::Option *blank =
        command->add_option("--blank", o->blank, "Blank symbol (default: the note, else -)")
            ->type_name("TEXT");
    command->footer(kExportFooter);
    // The counts are known only after parsing, so the fields are built inside the callback and
    // then copied into the closure.
    command->final_callback([o, qinit, qend, blank, &chosen] {
        const interchange::ExportFields fields{given(o->qinit, qinit->count() > 0),
                                               given(o->qend, qend->count() > 0),
                                               given(o->blank, blank->count() > 0)};
        chosen = [o, fields] { return exportFile(*o, fields); };
    });
}

} // namespace zam::cli
