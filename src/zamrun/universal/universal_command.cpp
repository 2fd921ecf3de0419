/*
 * Adds the universal subcommand, which runs a program on a universal machine and directly, then
 * prints how the two runs compare. addUniversalCommand binds the command line to one shared
 * UniversalOptions and stores runBoth as the chosen command, so nothing runs while parsing.
 * runBoth reads both program files, calls runUniversal for each tape input, and hands each result
 * to asText or asJson. The exit status sums up the verdicts.
 */
#include "zamrun/universal/universal_command.h"

#include "charset/cp1252.h"
#include "zamrun/common/command_error.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/input_file.h"
#include "zamrun/common/machine_options.h"
#include "zamrun/common/output.h"
#include "zamrun/common/program_argument.h"
#include "zamrun/common/step_limit.h"
#include "zamrun/common/tape_cells_option.h"
#include "zamrun/inspect/encoding_argument.h"
#include "zamrun/run/run_output.h"
#include "zamrun/universal/universal_run.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#ifndef ZAM_BUILD_TOP_FROM_BINARY
#define ZAM_BUILD_TOP_FROM_BINARY ""
#endif

namespace zam::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kDisagreeStatus = kFailedStatus;

struct UniversalOptions {
    UniversalEncoding encoding = UniversalEncoding::Unary;
    std::string program;
    std::vector<std::string> tapes;
    std::string machine;
    std::uint64_t maxSteps = kUniversalStepLimit;
    TapeCells tapeCells = TapeCells::Window;
    std::uint64_t mostTapeCells = kDefaultTapeCellLimit;
    Format format = Format::Text;
};

const char *machineName(UniversalEncoding e)
{
    return e == UniversalEncoding::Unary ? "universale_unaria.zam" : "universale_binaria.zam";
}

// The shipped machine: in the installed data beside the program
// (BIN/../share/zam/examples), else, for the program in a build tree, in the
// build's share folder, found from the program's own place (a build tree's
// top holds CMakeCache.txt), so that no build's path is built in.
std::string defaultMachine(UniversalEncoding e)
{
    // The error_code overloads report failure without throwing. If the link cannot be read, places
    // stays empty and the search ends in the CommandError below.
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    std::vector<fs::path> places;
    if (!error) {
        // Two parent steps drop the program's name and its folder: /opt/z/bin/zam-run gives
        // /opt/z/share/zam/examples. This place goes in first, so an installed file wins over the
        // build's.
        places.push_back(exe.parent_path().parent_path() / "share" / "zam" / "examples");
        const fs::path buildTop = exe.parent_path() / ZAM_BUILD_TOP_FROM_BINARY;
        if (*ZAM_BUILD_TOP_FROM_BINARY && fs::is_regular_file(buildTop / "CMakeCache.txt", error))
            places.push_back(buildTop / "share" / "examples");
    }
    for (const fs::path &place : places)
        if (fs::is_regular_file(place / machineName(e), error))
            return (place / machineName(e)).string();
    throw CommandError(std::string("cannot find ") + machineName(e) + " (give it with --machine)");
}

// Counts compare only runs that both ended as the program ends, not one cut
// off at a limit.
bool countsCompare(const UniversalResult &r)
{
    // The test for zero also guards the division in ratioText.
    return r.direct.transitions != 0 && !cutOff(r.direct.end) && !cutOff(r.universal.end);
}

std::string ratioText(const UniversalResult &r)
{
    if (!countsCompare(r))
        return "none";
    // Dividing as double keeps the fraction: 1000 universal transitions against 3 direct ones give
    // 333.3, where integers would give 333.
    const double ratio =
        static_cast<double>(r.universal.transitions) / static_cast<double>(r.direct.transitions);
    // A 64-bit count over 1 needs at most 20 digits, the point and one decimal, 22 characters in
    // all. to_chars writes no terminating null, hence end.ptr, and ignores the locale, so the
    // result is also a valid JSON number.
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, ratio, std::chars_format::fixed, 1);
    return std::string(digits, end.ptr);
}

std::string howItEnded(const RunReport &r, bool stuck)
{
    if (stuck)
        return "no line for its state and symbol";
    return endText(r.end);
}

// The empty state, where a missing line sends a run, shows as "".
std::string stateText(const Text &state)
{
    return state.empty() ? "\"\"" : printable(state);
}

std::string asText(const UniversalResult &r, const std::string &input)
{
    std::string out = "input: " + input + "\n";
    out += "  direct:    " + printable(r.directResult) + "  (" + decimal(r.direct.transitions) +
           " transitions, state " + stateText(r.direct.state) + ", " +
           howItEnded(r.direct, r.directStuck) + ")\n";
    out += "  universal: " + printable(r.result) + "  (" + decimal(r.universal.transitions) +
           " transitions, state " + stateText(r.universal.state) + ", " +
           howItEnded(r.universal, r.universalStuck) + ")\n";
    if (!r.fault.empty())
        out += "  fault:     the universal machine stopped in state " +
               printable(r.universal.state) + ": " + printable(r.fault) + "\n";
    out += "  universal transitions per transition: " + ratioText(r) + "\n";
    out += r.agree ? "  agree\n" : "  DO NOT AGREE\n";
    return out;
}

// A run's members, its end named "stuck" when it stopped for a missing line.
std::string members(const RunReport &r, bool stuck)
{
    return runJsonMembers(r, stuck ? "stuck" : endName(r.end));
}

std::string asJson(const UniversalResult &r, const std::string &input)
{
    // The ratio is written without quotes, so it must be a number or null; testing countsCompare
    // here keeps the word none out of the JSON. An empty fault leaves its member out altogether.
    return "{\"input\":" + jsonUtf8String(input) + ",\"agree\":" + (r.agree ? "true" : "false") +
           ",\"ratio\":" + (countsCompare(r) ? ratioText(r) : "null") +
           ",\"direct\":{\"result\":" + jsonString(r.directResult) +
           ",\"stuck\":" + (r.directStuck ? "true" : "false") + "," +
           members(r.direct, r.directStuck) +
           "},\"universal\":{\"result\":" + jsonString(r.result) +
           ",\"stuck\":" + (r.universalStuck ? "true" : "false") + "," +
           members(r.universal, r.universalStuck) +
           (r.fault.empty() ? std::string() : ",\"fault\":" + jsonString(r.fault)) + "}}";
}

int runBoth(const UniversalOptions &o)
{
    // Both files are read once, ahead of the loop, so every input meets the same program and
    // machine even if a file changes meanwhile.
    const Text program = readProgramFileBytes(o.program);
    const std::string machinePath = o.machine.empty() ? defaultMachine(o.encoding) : o.machine;
    const Text machine = readProgramFileBytes(machinePath);
    const std::vector<std::string> inputs =
        o.tapes.empty() ? std::vector<std::string>{""} : o.tapes;
    bool allAgree = true;
    for (const std::string &input : inputs) {
        const UniversalResult r = runUniversal(machine, program, o.encoding, bytesFromUtf8(input),
                                               o.maxSteps, o.tapeCells, o.mostTapeCells);
        // Each result is printed before the next input runs. asText ends its own last line, asJson
        // does not, so the line end is added here.
        std::cout << (o.format == Format::Json ? asJson(r, input) + "\n" : asText(r, input));
        // The run is already done when this is worked out, so one disagreement does not stop later
        // inputs; it only settles the exit status.
        allAgree = allAgree && r.agree;
    }
    return allAgree ? kSuccessStatus : kDisagreeStatus;
}

// The help text is cut where a state name or exit status goes in. The pieces carry the spaces and
// line breaks at the cuts, so edits must keep them.
constexpr const char *kFooter =
    R"(PROGRAM's program lines (its notes, blank lines and tape input left out),
each ended by a line end, are encoded as Tool > ConvertiP (unary) or
Tool > Convertib (binary) encode them. The universal machine runs with the
"Default U" fields (Qinit 000, Qend 028, Blank "-") on the encoding followed
by the tape input; PROGRAM runs by itself with Qinit 001, Qend 000 and the
Blank "-" (unary) or "0" (binary). The machine file is --machine FILE, or
else universale_unaria.zam or universale_binaria.zam from the installed
data (BIN/../share/zam/examples beside zam-run) or from the build's share
folder.

They agree when both reach their final state and P's tape is the same:
unary: what stands after the encoding's IT, trimmed of "-", equals PROGRAM's
final tape trimmed of "-"; binary: what stands after the encoding's closing
111, with "-" read as 0 and trimmed of 0s, equals PROGRAM's final tape
trimmed of 0s. They also agree when PROGRAM meets a state and symbol with no
line and the unary machine stops in its state )";

constexpr const char *kFooterMid = R"( with the same tape.

The universal machine stops at its trap states: the unary machine's )";
constexpr const char *kFooterTraps = R"( and
the binary machine's )";
constexpr const char *kFooterFault = R"( (a missing line) and )";
constexpr const char *kFooterEnd = R"( (a state past those it
holds); the fault is named ("fault" in JSON): the state and symbol of P with
no line, or P's state that is too large.

With --format json each input gives one JSON object on a line (JSON Lines).
Exit status: )";

std::string footer()
{
    // The state names come from the same constants that runUniversal stops at, so the help follows
    // them if they change.
    return kFooter + std::string(kUnaryStuckState) + kFooterMid + std::string(kUnaryStuckState) +
           kFooterTraps + std::string(kBinaryMissingLineState) + kFooterFault +
           std::string(kBinaryTooManyStatesState) + kFooterEnd + decimal(kSuccessStatus) +
           " when every input agrees, " + decimal(kDisagreeStatus) + " when one does not, " +
           decimal(kCommandErrorStatus) + " for a usage\nor file error.";
}

} // namespace

void addUniversalCommand(CLI::App &app, Command &chosen)
{
    // Shared ownership keeps the options alive after this function returns: CLI11 writes into them
    // while parsing, and the stored command reads them later.
    auto o = std::make_shared<UniversalOptions>();
    CLI::App *universal = app.add_subcommand(
        "universal", "Run the program on the shipped universal machine and by itself, and compare");
    addEncodingArgument(*universal, o->encoding, UniversalEncoding::Unary,
                        UniversalEncoding::Binary);
    addProgramArgument(*universal, o->program);
    // One --tape takes one value, so --tape 11 --tape 101 gives two runs, and a word after the
    // value is still free to be PROGRAM.
    universal
        ->add_option("--tape", o->tapes,
                     "PROGRAM's tape input; repeat for several runs (default: one empty input)")
        ->type_name("TEXT")
        ->allow_extra_args(false);
    universal->add_option("--machine", o->machine, "The universal machine's program file")
        ->type_name("FILE");
    addStepLimitOption(*universal, o->maxSteps);
    // get_option throws for an unknown name, so this must follow addStepLimitOption, which adds
    // --max-steps. The new description states this command's own default.
    universal->get_option("--max-steps")
        ->description("Most transitions for each run (default " + decimal(kUniversalStepLimit) +
                      ")");
    addTapeCellsOption(*universal, o->tapeCells, o->mostTapeCells);
    addFormatOption(*universal, o->format);
    universal->footer(footer());
    // The callback only stores the work. It holds chosen by reference, so chosen must outlive
    // parsing, while the stored command keeps its own share of the options.
    universal->final_callback([o, &chosen] { chosen = [o] { return runBoth(*o); }; });
}

} // namespace zam::cli
