#pragma once

#include "machine/text.h"
#include "zamrun/interchange/diagnostics.h"
#include "zamrun/interchange/foreign_machine.h"

#include <vector>

namespace zam::interchange {

// A machine of another simulator as a Zam program, for the fields of
// "Default T" (Qinit 001, Qend 000) and the blank chosen.
struct ZamProgram {
    std::vector<Text> lines; // machine bytes, without line ends
    Text blank;              // the Blank field to set: "-" unless that is a symbol
    Text tapeInput;          // the tape input (the last line or a note), if any
};

// The start state becomes 001, every halting state 000, the others 002,
// 003... in the machine's order; wildcards become one line for each symbol
// of the machine and the blank, the more specific rule winning as in those
// simulators; notes at the top keep the names and the fields. Errors
// (symbols and names Zam cannot hold, too many states, a program longer
// than the editor keeps) and warnings (what Zam reads differently) go to
// diagnostics; the program is meant only when there is no error.
ZamProgram zamProgramOf(const ForeignMachine &machine, const Text &origin,
                        Diagnostics &diagnostics);

// The program's bytes as File > Save writes them: CR LF after every line.
Text programFileBytes(const ZamProgram &program);

} // namespace zam::interchange
