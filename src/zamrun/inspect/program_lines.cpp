/*
 * Turns the bytes of a program file into one record per line the editor keeps, then works out what
 * those lines do to the transition table. Each line first gets its kind by itself; a second pass
 * over the end of the file may turn the last word into tape input; only then are the stores
 * replayed in file order, because that step depends on the final kinds. Table rows and symbol
 * codes come from the machine's own lookups on a scratch Machine.
 */
#include "zamrun/inspect/program_lines.h"

#include "machine/editor_access.h"
#include "machine/editor_line.h"
#include "machine/line_layout.h"
#include "machine/machine.h"
#include "machine/program_source.h"
#include "machine/text_lines.h"
#include "zamrun/common/decimal.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace zam::cli {
namespace {

// The note convention of the shipped examples.
bool isNoteLine(std::string_view line)
{
    return line.substr(0, 5) == "999 #";
}

// The file's lines as a text editor shows them.
std::vector<std::string_view> fileLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    TextLines file(bytes);
    for (std::string_view line; file.next(line);)
        lines.push_back(line);
    return lines;
}

std::optional<Place> cutPlace(std::string_view fileBytes,
                              const std::vector<std::string_view> &keptLines)
{
    const std::vector<std::string_view> file = fileLines(fileBytes);
    const std::size_t last = keptLines.size() - 1;
    if (file.size() == keptLines.size() && file[last].size() == keptLines[last].size())
        return std::nullopt;
    return Place{static_cast<int>(last + 1), static_cast<int>(keptLines[last].size() + 1)};
}

std::string_view withoutTrailingBlanks(std::string_view t)
{
    const std::size_t end = t.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : t.substr(0, end + 1);
}

bool isBlankLine(std::string_view line)
{
    return withoutTrailingBlanks(line).empty();
}

// Only trailing blanks are forgiven: a leading blank or any tab makes the answer false.
bool isSingleWord(std::string_view line)
{
    const std::string_view word = withoutTrailingBlanks(line);
    return !word.empty() && word.find_first_of(" \t") == std::string_view::npos;
}

// The order of the tests decides: a blank line or a note beyond the limit keeps that kind and does
// not become PastLimit.
LineKind kindOf(std::string_view line, std::size_t index, const std::vector<Text> &tapeInputs)
{
    if (isBlankLine(line))
        return LineKind::Blank;
    if (isNoteLine(line))
        return LineKind::Note;
    if (std::find(tapeInputs.begin(), tapeInputs.end(), line) != tapeInputs.end())
        return LineKind::TapeInput;
    if (index >= static_cast<std::size_t>(Machine::kProgLines))
        return LineKind::PastLimit;
    return LineKind::Program;
}

// The last line that is not blank, when it is a single word.
void markLastWordAsTapeInput(std::vector<ProgramLine> &lines)
{
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (it->kind == LineKind::Blank)
            continue;
        if ((it->kind == LineKind::Program || it->kind == LineKind::PastLimit) &&
            isSingleWord(it->text))
            it->kind = LineKind::TapeInput;
        // Only the last line that is not blank is considered, so a note there ends the search
        // unchanged.
        return;
    }
}

// Where each line stores, read by the loader's own lookups, and which line's
// entry the table keeps at the end.
void readStores(std::vector<ProgramLine> &lines)
{
    auto m = std::make_unique<Machine>();
    startUp(*m);
    std::unordered_map<int, int> lastStore, lastProgramStore;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ProgramLine &line = lines[i];
        if (!line.loaded)
            continue;
        line.row = stateRow(*m, LineFields(line.editorLine).state());
        // Reset so that no line can inherit the symbol code of the line before.
        m->SymbolCode = 0;
        lookUpSymbol(*m, LineFields(line.editorLine).read());
        line.code = m->SymbolCode;
        if (!line.row)
            continue;
        // One number per table cell, distinct as long as code stays below kSymbols.
        const int key = *line.row * Machine::kSymbols + line.code;
        if (auto found = lastStore.find(key); found != lastStore.end()) {
            // An index into lines, counted from 0, unlike number. If indices 0, 3 and 7 share a
            // cell, 3 replaces 0, 7 replaces 3, and only 7 still wins. Were 3 a note, 7 would have
            // replaces 3 but replacesProgramLine 0.
            line.replaces = found->second;
            lines[static_cast<std::size_t>(found->second)].wins = false;
        }
        if (auto found = lastProgramStore.find(key); found != lastProgramStore.end())
            line.replacesProgramLine = found->second;
        line.wins = true;
        lastStore[key] = static_cast<int>(i);
        if (line.kind == LineKind::Program)
            lastProgramStore[key] = static_cast<int>(i);
    }
}

} // namespace

ProgramText readProgramText(std::string_view fileBytes, const std::vector<Text> &tapeInputs)
{
    fileBytes = fileBytes.substr(0, kProgramReadLimit);
    ProgramText program;
    program.kept = editorTextOf(fileBytes);
    const std::vector<std::string_view> kept = splitEditorLines(program.kept);
    // The comparison ends at the first NUL, so what follows one does not count as cut; without a
    // NUL, find gives npos and the whole text is compared.
    program.cut = cutPlace(fileBytes.substr(0, fileBytes.find('\0')), kept);
    program.lines.resize(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        ProgramLine &line = program.lines[i];
        line.number = static_cast<int>(i + 1);
        line.text = Text(kept[i]);
        line.editorLine = editorLine(kept[i]);
        line.kind = kindOf(kept[i], i, tapeInputs);
        line.loaded = i < static_cast<std::size_t>(Machine::kProgLines);
    }
    markLastWordAsTapeInput(program.lines);
    readStores(program.lines);
    return program;
}

std::string stateName(int row)
{
    const std::string digits = decimal(row);
    // 7 becomes "007" and 10000 stays as it is; the size test keeps the unsigned subtraction from
    // wrapping.
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

} // namespace zam::cli
