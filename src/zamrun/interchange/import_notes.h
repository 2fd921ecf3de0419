#pragma once

// The notes (lines "999 # ...") at the top of an imported program, which
// keep what a Zam program has no place for: the fields to set, each state's
// original name, how the file wrote its blank, the tape input when it cannot
// be the program's last line. Export reads them back. Texts are machine
// bytes (Windows-1252).

#include "machine/text.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zam::interchange {

struct ImportNotes {
    Text origin; // where the program came from, said in the first note
    Text qinit;
    Text qend;
    Text blank;
    bool blankMoved = false; // "-" is a symbol of the machine: Blank is another
    // Each Zam state with its original name; a state may have several (the
    // halting states all become one).
    std::vector<std::pair<Text, Text>> names;
    std::optional<Text> blankSpelling;
    std::optional<Text> tape;
};

// The note lines, each beginning "999 #".
std::vector<Text> noteLines(const ImportNotes &notes);

// What the notes of a program say: Campi: (Qinit=, Qend=, Blank=), Stati:,
// Blank nel file: and Nastro=, wherever they stand among the notes; fields
// left empty when no note gives them.
ImportNotes readNotes(const std::vector<std::string_view> &notes);

// The first name a state has in the notes, if any.
std::optional<Text> originalName(const ImportNotes &notes, std::string_view state);

} // namespace zam::interchange
