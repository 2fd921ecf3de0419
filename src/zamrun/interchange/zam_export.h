#pragma once

#include "machine/text.h"
#include "zamrun/interchange/diagnostics.h"
#include "zamrun/interchange/foreign_machine.h"

#include <optional>
#include <string_view>

namespace zam::interchange {

// The fields a run of the program takes, as the command line gives them
// (machine bytes); those not given come from the program's Campi: note, or
// else from "Default T".
struct ExportFields {
    std::optional<Text> qinit;
    std::optional<Text> qend;
    std::optional<Text> blank;
};

// A program file's machine as a run from Qinit meets it: the states it can
// reach, each with the entries the program's lines give its table row
// (notes, blank lines and the tape input left out; of an entry given twice,
// the later line), Qend the one halting state. States take the names the
// import notes give them, else their own text; the tape input is the
// program's tape-input line, else the Nastro= of a note. Symbols and entries
// no format can hold are errors at their line of the program.
ForeignMachine machineOfProgram(std::string_view fileBytes, const ExportFields &fields,
                                Diagnostics &diagnostics);

} // namespace zam::interchange
