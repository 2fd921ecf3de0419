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

    TapeText Tape;
    std::int32_t StepDelay = 0;
    std::int16_t HeadPos = 0;
    Text WriteSymbol;
    Text CurState;
    Text NextState;
    Text TapeInput;
    bool Running = false;
    std::int16_t RunToggle = 0; // 0 False, -1 True
    TransitionTable Transitions;
    std::vector<Text> ProgLines = std::vector<Text>(kProgLines);
    std::array<Text, kSymbols> Symbols;
    std::int32_t LineCount = 0;
    std::int32_t CaretLine = 0;
    Text PrintLine;
    double StateNo = 0;
    std::int16_t SymbolCode = 0;
    Text Qend;
    Text Blank;
    std::int16_t StepCount = 0;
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

void ROLLASINISTRA(Machine &m);
void ROLLADESTRA(Machine &m);
void PULISCINASTRO(Machine &m);
void LEGGINASTRO(Machine &m);

// "Load Type" without its display: run flags off, Blank and Qend from the
// fields, a fresh tape of 10002 blanks, the tape input written at the head.
// An empty blank builds an empty tape.
void loadTape(Machine &m, std::string_view blankField, std::string_view qendField);

} // namespace zam
