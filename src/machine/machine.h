#pragma once

#include "machine/tape.h"
#include "machine/text.h"
#include "machine/transition_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zam {

// The machine state: the one record the main window owns for its whole life.
// Field names are the system's own; every procedure reads and writes them
// directly.
struct Machine {
    static constexpr int kProgLines = 10001; // lines 0..10000
    static constexpr int kSymbols = 256;

    TapeText Tape;               // one character a cell, positions 1-based
    std::int32_t StepDelay = 0;  // the busy count before each step: Lento, Veloce
    std::int16_t HeadPos = 0;    // the head's position on Tape (kHeadPosition)
    Text WriteSymbol;            // what the current step writes under the head
    Text CurState;               // the state the run is in
    Text NextState;              // the state the current step goes to
    Text TapeInput;              // the editor line captured with Enter
    bool Running = false;        // a run goes on while this holds
    std::int16_t RunToggle = 0;  // 0 False, -1 True: Command2 shows "Stop"
    TransitionTable Transitions; // the loaded program, filled by LEGGIPROG
    // The editor's lines as 80-character editor lines, kept by its Change
    // handler.
    std::vector<Text> ProgLines = std::vector<Text>(kProgLines);
    std::array<Text, kSymbols> Symbols; // entry i: the character of code i (0-254)
    std::int32_t LineCount = 0;         // the editor's number of lines
    std::int32_t CaretLine = 0;         // the line the editor's caret is on
    Text PrintLine;                     // the line PrintP prints
    double StateNo = 0;                 // the reading of the last state looked up
    std::int16_t SymbolCode = 0;        // the code of the last symbol looked up
    Text Qend;                          // the final state, from the Qend field
    Text Blank;                         // the blank, from the Blank field
    std::int16_t StepCount = 0;         // the transitions of the current run
};

inline constexpr std::int16_t kTrue16 = -1;
inline constexpr std::int16_t kFalse16 = 0;

// The window's Load event: run flags off, the head at 5000, the symbol table.
void startUp(Machine &m);

// Symbol lookup: SymbolCode := the code of the one-character text t whose
// entry in Symbols equals it; when none does (empty text, two or more
// characters, code 255) SymbolCode keeps its value.
void lookUpSymbol(Machine &m, std::string_view t);

// The row of Transitions for a state text: its numeric reading rounded halves
// to even, or nothing when that lies outside 0..10000. Sets StateNo.
std::optional<int> stateRow(Machine &m, std::string_view stateText);
// The same row, for a reader that keeps no record.
std::optional<int> rowOfStateText(std::string_view stateText);

// The program loader: columns 7-13 of every cached line into the table at the
// row of columns 1-3 and the column of column 5. A line whose row lies
// outside the table stores nothing; lines past 10000 have no cached copy.
void LEGGIPROG(Machine &m);

// The table side of the New command: states 0..LineCount (at most 10000),
// symbol codes 0..3, emptied.
void clearForNew(Machine &m);

// The head never moves: a move rolls the tape under it (see TapeText).
// ROLLASINISTRA, "roll to the left": the move "R" and the "<" button; the
// head then reads what lay to its right. The cell at 10001 stays.
void ROLLASINISTRA(Machine &m);
// ROLLADESTRA, "roll to the right": the move "L" and the ">" button; the
// head then reads what lay to its left. The cell at 1 stays.
void ROLLADESTRA(Machine &m);
// PULISCINASTRO, "clean the tape", for "Clear Type": the rolled cells
// 1..10001 set to Blank's first character; nothing when Blank is empty.
void PULISCINASTRO(Machine &m);
// LEGGINASTRO, "read the tape": it reads TapeInput and writes the tape, one
// character a cell from the head on; what passes the tape's end is lost.
void LEGGINASTRO(Machine &m);

// "Load Type" without its display: run flags off, Blank and Qend from the
// fields, a fresh tape of 10002 blanks, the tape input written at the head.
// An empty blank builds an empty tape.
void loadTape(Machine &m, std::string_view blankField, std::string_view qendField);

} // namespace zam
