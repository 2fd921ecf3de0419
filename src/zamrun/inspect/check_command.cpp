/*
 * Runs the check subcommand. A program file's bytes go through checkProgram and then, when an
 * encoding was chosen, through the checks for that encoding, and the diagnostics are printed in
 * that order. The options are parsed into one shared CheckOptions, and parsing merely stores the
 * command to run, so no file is opened before the caller runs it. Over the list of files two facts
 * are gathered, whether one gave a warning and whether one could not be read, and from them comes
 * the single exit status.
 */
#include "zamrun/inspect/check_command.h"

#include "charset/cp1252.h"
#include "machine/program_source.h"
#include "zamrun/common/command_error.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/file_kind.h"
#include "zamrun/common/input_file.h"
#include "zamrun/common/machine_options.h"
#include "zamrun/common/output.h"
#include "zamrun/common/shown_path.h"
#include "zamrun/inspect/binary_encoding_check.h"
#include "zamrun/inspect/check_output.h"
#include "zamrun/inspect/look_alike.h"
#include "zamrun/inspect/program_check.h"
#include "zamrun/inspect/unary_encoding_check.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>

namespace zam::cli {
namespace {

struct CheckOptions {
    std::vector<std::string> programs;
    std::vector<std::string> tapes;
    MachineOptions machine;
    // Left empty when --encoding is absent, in which case checkFile adds nothing to what
    // checkProgram finds.
    std::string encoding; // "unary", "binary" or none
};

constexpr int kWarningsStatus = kFailedStatus;

// The file's bytes as a run reads them; a UTF-16 file or a word
// processor's document, which hold NULs, is read too, for check to say what
// it is.
Text programBytes(const std::string &path)
{
    Text bytes = readFileBytes(path, kProgramReadLimit, "program file");
    const std::size_t nul = bytes.find('\0');
    // A NUL alone does not refuse the file: bytes that notPlainTextKind recognises go on to
    // checkProgram, which answers them with one diagnostic. The offset in the error counts from 0.
    if (nul != Text::npos && !notPlainTextKind(bytes))
        throw CommandError(
            (path == "-" ? std::string("standard input") : "'" + shownPath(path) + "'") +
            " is not a program file: it holds a NUL byte at offset " + decimal(nul));
    return bytes;
}

// One file's diagnostics on standard output; whether any is a warning.
bool checkFile(const std::string &path, const CheckOptions &o)
{
    const Text bytes = programBytes(path);
    CheckSettings settings;
    settings.fields = {o.machine.qinitBytes(), o.machine.qendBytes(), o.machine.blankBytes()};
    // The --tape values are turned from UTF-8 into the bytes a program file uses, since they are
    // compared with its lines.
    for (const std::string &tape : o.tapes)
        settings.tapeInputs.push_back(bytesFromUtf8(tape));
    std::vector<Diagnostic> diagnostics = checkProgram(bytes, settings);
    const std::vector<Diagnostic> encoded = o.encoding == "unary" ? unaryEncodingDiagnostics(bytes)
                                            : o.encoding == "binary"
                                                ? binaryEncodingDiagnostics(bytes)
                                                : std::vector<Diagnostic>{};
    // Appended without sorting again, so the line numbers in the output start over where the
    // encoding's diagnostics begin.
    diagnostics.insert(diagnostics.end(), encoded.begin(), encoded.end());
    const std::string file = displayName(path);
    const bool colour = o.machine.format == Format::Text && coloursWanted(1);
    for (const Diagnostic &d : diagnostics)
        std::cout << (o.machine.format == Format::Json ? diagnosticAsJson(d, file)
                                                       : diagnosticAsText(d, file, colour))
                  << '\n';
    // Notes do not count here: a file whose one diagnostic is the no-move note still ends with the
    // success status.
    return std::any_of(diagnostics.begin(), diagnostics.end(),
                       [](const Diagnostic &d) { return d.severity == Severity::Warning; });
}

// Every file in turn, one after the other's diagnostics; a file that cannot
// be read is said on standard error and the others are still checked.
int checkFiles(const CheckOptions &o)
{
    // Standard input can be read to its end just once. The test stands before the loop, so a list
    // with two "-" fails before a file is read or a diagnostic printed.
    if (std::count(o.programs.begin(), o.programs.end(), "-") > 1)
        throw CommandError("only one file can be standard input (\"-\")");
    bool warned = false;
    bool failed = false;
    for (const std::string &path : o.programs) {
        try {
            // checkFile stands on the left of the || so that it runs for each file; with warned
            // first, the files after the first warning would be skipped.
            warned = checkFile(path, o) || warned;
        } catch (const CommandError &e) {
            // With a single file there is nothing left to go on with, so the error is passed to
            // the caller.
            if (o.programs.size() == 1)
                throw;
            // Flushed so that the diagnostics of the earlier files come out before this error when
            // both streams go to the same place.
            std::cout.flush();
            std::cerr << "zam-run: " << e.what() << "\n";
            failed = true;
        }
    }
    // An unreadable file outranks warnings: one file with warnings and one that cannot be read
    // give kCommandErrorStatus.
    return failed ? kCommandErrorStatus : warned ? kWarningsStatus : kSuccessStatus;
}

constexpr const char *kFooter =
    R"(Diagnostics go to standard output, one a line, file after file, as
  FILE:LINE:COLUMN: warning: message
with "note:" for the second place of a pair (the line an entry defined twice
was first defined on) and for what may be meant (a move that is neither R nor
L, said once per program). LINE and COLUMN count from 1 in the file as an
editor shows it. With --format json each diagnostic is one JSON object on a
line of its own (JSON Lines) with the keys "file", "line", "column" (both null
for the program as a whole), "severity" ("warning" or "note"), "kind" and
"message".

Not warned about: blank lines; notes, the lines that begin with "999 #"; and
the tape input: a line equal to a --tape value, and the file's last line that
is not blank when it is a single word (no blank or tab before its end, as in
11+1).

With --encoding unary the lines the unary universal machine cannot run from
their ConvertiP encoding are warned about too, after the others: a symbol
other than 0 1 - + X Y, a move other than R L - H N, and a line whose piece
ConvertiP mangles because a state field's three digits are found again across
the line's other columns (001 1 000 0 R gives S100S); the first such line gets
a note with a numbering of the states that encodes every line cleanly, when
one exists; and the lines ConvertiP encodes although they are no program
lines (notes, the tape input) or stops at (a blank line before the last
program line). With --encoding binary, the lines the binary universal machine
cannot read by their places: a line out of its place (001 reading 0, 001
reading 1, 002 reading 0, ...), a state with a missing line, a symbol other
than 0 and 1, a move other than R and L.

Exit status, one for all the files: )";

std::string footer()
{
    return kFooter + decimal(kSuccessStatus) +
           " when no warning is given (notes alone\nincluded), " + decimal(kWarningsStatus) +
           " with warnings, " + decimal(kCommandErrorStatus) +
           " for a usage error or a file that cannot be\nread (the other files are still "
           "checked).";
}

} // namespace

void addCheckCommand(CLI::App &app, Command &chosen)
{
    // Shared, because the parser writes into the options and the stored command reads them after
    // this function has returned; the lambdas keep them alive.
    auto o = std::make_shared<CheckOptions>();
    CLI::App *check = app.add_subcommand(
        "check", "Tell why lines of the program are not read as they look, in the GCC format");
    check->add_option("PROGRAM", o->programs, "Program files (\"-\" for standard input)")
        ->required();
    // A vector option of CLI11 goes on taking the words after it. With allow_extra_args(false)
    // each --tape takes one, so in "--tape 11+1 prog" the word prog stays a PROGRAM.
    check
        ->add_option("--tape", o->tapes,
                     "A tape input: lines equal to it are not warned about (repeatable)")
        ->type_name("TEXT")
        ->allow_extra_args(false);
    addMachineOptions(*check, o->machine);
    // The empty description keeps IsMember from printing its own list in the help, where type_name
    // already shows the two words.
    check
        ->add_option("--encoding", o->encoding,
                     "Also warn about lines the universal machine for this encoding cannot run")
        ->check(CLI::IsMember({"unary", "binary"}).description(""))
        ->type_name("unary|binary");
    check->footer(footer());
    check->final_callback([o, &chosen] { chosen = [o] { return checkFiles(*o); }; });
}

} // namespace zam::cli
