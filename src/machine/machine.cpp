/*
 * Fills the transition table from the cached program lines and the tape from its input, and looks
 * up symbols and states. The lookups answer partly through the record: stateRow leaves its reading
 * in StateNo, while lookUpSymbol sets SymbolCode or keeps the old one. startUp has to come first,
 * since symbols are matched against the entries it sets.
 */
#include "machine/machine.h"

#include "machine/line_layout.h"
#include "machine/readings.h"

#include <algorithm>

namespace zam {

void startUp(Machine &m)
{
    m.RunToggle = kFalse16;
    m.Running = false;
    m.HeadPos = kHeadPosition;
    for (int i = 0; i <= 254; ++i)
        m.Symbols[i] = Text(1, static_cast<char>(i));
}

void lookUpSymbol(Machine &m, std::string_view t)
{
    // The entries 0..254 hold the single characters of those codes, so the
    // scan of the table comes down to indexing it by the character's code.
    if (t.size() != 1)
        return;
    int code = codeOf(t.front());
    if (code <= 254 && m.Symbols[code] == t)
        m.SymbolCode = static_cast<std::int16_t>(code);
}

namespace {

std::optional<int> rowOfReading(double stateNo)
{
    // Rounding comes before the range check, so "2.5" gives row 2, "3.5" row 4, and "-.5" is
    // accepted as row 0.
    std::optional<std::int32_t> row = roundHalfEven32(stateNo);
    if (!row || *row < 0 || *row >= TransitionTable::kStates)
        return std::nullopt;
    return *row;
}

} // namespace

std::optional<int> stateRow(Machine &m, std::string_view stateText)
{
    m.StateNo = numericValue(stateText);
    return rowOfReading(m.StateNo);
}

std::optional<int> rowOfStateText(std::string_view stateText)
{
    return rowOfReading(numericValue(stateText));
}

void LEGGIPROG(Machine &m)
{
    const int n = std::min(m.LineCount, Machine::kProgLines);
    for (int j = 0; j < n; ++j) {
        const LineFields line(m.ProgLines[j]);
        std::optional<int> row = stateRow(m, line.state());
        lookUpSymbol(m, line.read());
        if (row)
            m.Transitions.set(*row, m.SymbolCode, line.action());
        // lookUpSymbol keeps the old code when nothing matches; without this reset, a line whose
        // column 5 has no entry would be stored under the previous line's symbol instead of code
        // 0.
        m.StateNo = 0;
        m.SymbolCode = 0;
    }
}

void clearForNew(Machine &m)
{
    const int last = std::min(m.LineCount, TransitionTable::kStates - 1);
    for (int j = 0; j <= last; ++j)
        for (int c = 0; c <= 3; ++c)
            m.Transitions.clear(j, c);
}

void ROLLASINISTRA(Machine &m)
{
    m.Tape.rollLeft();
}

void ROLLADESTRA(Machine &m)
{
    m.Tape.rollRight();
}

void PULISCINASTRO(Machine &m)
{
    if (!m.Blank.empty())
        m.Tape.fillRolled(m.Blank.front());
}

void LEGGINASTRO(Machine &m)
{
    // mid counts from 1, hence i + 1: with the head at 5000, the third character goes to 5002.
    for (std::size_t i = 0; i < m.TapeInput.size(); ++i)
        m.Tape.replace(static_cast<std::size_t>(m.HeadPos) + i, mid(m.TapeInput, i + 1, 1));
}

void loadTape(Machine &m, std::string_view blankField, std::string_view qendField)
{
    m.Running = false;
    m.RunToggle = kFalse16;
    m.Blank = blankField;
    // Has to precede LEGGINASTRO, because build discards every cell written before it.
    m.Tape.build(m.Blank, kLoadedTapeCopies);
    m.Qend = qendField;
    LEGGINASTRO(m);
}

} // namespace zam
