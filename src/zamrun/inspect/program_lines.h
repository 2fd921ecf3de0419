#pragma once

// A program file as the window reads it, line by line: what the editor keeps
// of it, which lines are program lines and which are notes, blank lines or
// the tape input, and what each line stores in the transition table when
// "Load Prog" loads it. Shared by check and dot, so that both read a file
// exactly as the loader does.

#include "machine/line_layout.h"
#include "machine/text.h"

#include <optional>
#include <string_view>
#include <vector>

namespace zam::cli {

// A 1-based line and column of the file as the user sees it.
struct Place {
    int line = 0;
    int column = 0;
};

enum class LineKind {
    Program,   // a transition, or meant as one
    Blank,     // empty, or blanks only
    Note,      // begins with "999 #"
    TapeInput, // the tape input typed after the program
    PastLimit, // any other line beyond the 10001 lines the loader reads
};

struct ProgramLine {
    int number = 0;  // 1-based line of the file
    Text text;       // the line as the editor holds it
    Text editorLine; // the 80 characters the loader reads
    LineKind kind = LineKind::Program;
    std::optional<int> row; // the table row of columns 1-3, if inside 0..10000
    int code = 0;           // the table column of column 5
    // The last earlier line that stored at the same row and code, and the
    // last earlier program line that did; -1 for none.
    int replaces = -1;
    int replacesProgramLine = -1;
    bool wins = false;   // its entry is the one the table keeps
    bool loaded = false; // within the lines the loader reads

    bool stores() const { return loaded && row.has_value(); }
    // The fields of editorLine, which always holds its 80 characters.
    char read() const { return LineFields(editorLine).read().front(); }
    std::string_view action() const { return LineFields(editorLine).action(); }
    std::string_view nextState() const { return EntryFields(action()).nextState(); }
    char written() const { return EntryFields(action()).written().front(); }
    char move() const { return EntryFields(action()).move().front(); }
};

struct ProgramText {
    Text kept; // what the editor keeps of the file (CR LF line breaks)
    std::vector<ProgramLine> lines;
    // The first character of the file the editor does not keep, if any.
    std::optional<Place> cut;
};

// A line is the tape input when it equals one of tapeInputs, or when it is the
// file's last line that is not blank and holds no blank or tab before its
// trailing blanks (a single word such as 11+1).
ProgramText readProgramText(std::string_view fileBytes, const std::vector<Text> &tapeInputs);

// A state number written as the program writes states: three digits at
// least.
std::string stateName(int row);

} // namespace zam::cli
