#pragma once

// What the interchange tests share: a machine file imported, a Zam program
// run on the tape without ends, and a small reference of the web
// simulator's rules that the other formats' machines are written in too.

#include "zamrun/interchange/diagnostics.h"
#include "zamrun/interchange/formats.h"
#include "zamrun/interchange/zam_import.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zam::interchange {

// A format by the name --to gives it, in test names.
void PrintTo(Format format, std::ostream *out);

} // namespace zam::interchange

namespace zam::interchange::testing {

// Where a run ended: the cells that are not blank by their offset from the
// cell the head began on, the head's offset, the transitions, and whether it
// halted (in the reference, the state it ended in).
struct Outcome {
    std::map<std::int64_t, std::string> cells;
    std::int64_t head = 0;
    std::uint64_t transitions = 0;
    bool halted = false;
    std::string state;
};

bool operator==(const Outcome &a, const Outcome &b);
std::ostream &operator<<(std::ostream &out, const Outcome &o);

// The web simulator's rules run directly: "state read write move next"
// lines, "_" the blank, "*" any (read, state) or unchanged (written, next),
// the rule for the state and symbol before the state's "*", before "*" as
// the state; the run stops in a state named "halt..." or one of halting, or
// when no rule applies, or after limit transitions. input: "_" a blank.
Outcome referenceRun(const std::string &rules, const std::string &start,
                     const std::set<std::string> &halting, const std::string &input,
                     std::uint64_t limit);

// A Zam program from Qinit 001 to Qend 000 with its Blank, on the tape
// without ends; input is UTF-8 with "_" for the blank.
Outcome zamRun(const ZamProgram &program, const std::string &input, std::uint64_t limit);
// The same for a program file's bytes and its fields.
Outcome zamRunOf(const std::string &fileBytes, const std::string &qinit, const std::string &qend,
                 const std::string &blank, const std::string &tapeInput, std::uint64_t limit);

struct Imported {
    ZamProgram program;
    Diagnostics diagnostics;
};
Imported importText(Format format, const std::string &text);

// The program exported to format and the text imported back; the exported
// text too.
struct RoundTrip {
    std::string exported;
    Imported back;
    Diagnostics exportDiagnostics;
};
RoundTrip exportAndImport(const std::string &programBytes, Format format);

// The diagnostics as "LINE: error|warning: message" lines.
std::vector<std::string> listed(const Diagnostics &d);

} // namespace zam::interchange::testing
