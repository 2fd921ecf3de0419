/*
 * Warns where a program does not fit the layout of the binary encoding, in which the program lines
 * stand in turn for state 001 reading 0, 001 reading 1, 002 reading 0 and so on. BinaryChecker
 * walks the lines once, checking each against its place and recording the states met, then uses
 * those records to find missing lines and states past kMostStates. The warnings come back sorted
 * by line and column.
 */
#include "zamrun/inspect/binary_encoding_check.h"

#include "machine/line_layout.h"
#include "machine/machine.h"
#include "resources/universal_facts.h"
#include "zamrun/common/output.h"
#include "zamrun/inspect/program_lines.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace zam::cli {
namespace {

std::string symbolText(char c)
{
    return c == ' ' ? std::string("a blank") : "\"" + printable(std::string_view(&c, 1)) + "\"";
}

// The states of P that the shipped binary universal machine keeps apart, from
// 001 up. A higher one leaves the machine in a trap state of its own.
constexpr int kMostStates = universal_facts::kBinaryMostStatesInControl;

bool isBinary(char c)
{
    return c == '0' || c == '1';
}

// Made for a single run: the records and diagnostics_ build up and are not reset. It keeps a
// reference to the program, which must outlive it.
class BinaryChecker {
public:
    explicit BinaryChecker(const ProgramText &program) : program_(program) {}

    std::vector<Diagnostic> run()
    {
        int place = 0;
        for (const ProgramLine &line : program_.lines) {
            if (line.kind == LineKind::Note || line.kind == LineKind::TapeInput) {
                warn(line.number, kStateColumn, "binary-not-program",
                     "Convertib encodes this line as well: leave it out of the program to "
                     "encode");
                continue;
            }
            if (line.kind != LineKind::Program)
                continue;
            // Only program lines advance place, so a note or a tape input does not push the lines
            // after it out of their places.
            checkLine(line, place++);
        }
        // Both checks need the whole program read first, since a later line can raise highest_ or
        // supply a line that seemed missing.
        checkMissingLines();
        checkStateCount();
        // Warnings at the same line and column stay in the order in which they were found; those
        // without a line, given as 0, come first.
        std::stable_sort(diagnostics_.begin(), diagnostics_.end(),
                         [](const Diagnostic &a, const Diagnostic &b) {
                             return a.line != b.line ? a.line < b.line : a.column < b.column;
                         });
        return diagnostics_;
    }

private:
    void warn(int line, int column, const char *kind, std::string message)
    {
        diagnostics_.push_back(
            Diagnostic{line, column, Severity::Warning, kind, std::move(message)});
    }

    void checkLine(const ProgramLine &line, int place)
    {
        // Places count from 0, two to a state: place 5 gives 5 / 2 + 1 = state 3, and 5 % 2 = 1
        // gives the symbol 1.
        const int expectedState = place / 2 + 1;
        const char expectedSymbol = place % 2 ? '1' : '0';
        const char symbol = line.read();
        if (line.row) {
            statesWithLines_[*line.row].insert(symbol);
            // emplace keeps an entry already there, so with repeated lines for a state the first
            // one is remembered.
            firstLineOf_.emplace(*line.row, line.number);
        }
        // In the right state, a symbol other than 0 and 1 is not reported as out of place; it gets
        // the binary-symbol warning below instead.
        if (line.row != expectedState || (isBinary(symbol) && symbol != expectedSymbol))
            warn(line.number, kStateColumn, "binary-place",
                 "line out of its place: the encoding stands for state " +
                     stateName(expectedState) + " reading " + expectedSymbol +
                     " here, and this line is " + readingOf(line));
        if (!isBinary(symbol))
            warn(line.number, kReadColumn, "binary-symbol",
                 "the binary encoding has the symbols 0 and 1 only, not " + symbolText(symbol));
        if (!isBinary(line.written()))
            warn(line.number, kWrittenColumn, "binary-symbol",
                 "the binary encoding writes 0 or 1 only, not " + symbolText(line.written()));
        if (line.move() != 'R' && line.move() != 'L')
            warn(line.number, kMoveColumn, "binary-move",
                 "the binary encoding has the moves R and L only, not " + symbolText(line.move()));
        if (line.row && *line.row > kMostStates)
            notePastTheMost(line.number, kStateColumn);
        // A next state counts towards highest_ even if it has no line of its own, so that
        // checkMissingLines asks for its lines. Row 0 is left out and needs none.
        if (std::optional<int> next = rowOfStateText(line.nextState()); next && *next > 0) {
            highest_ = std::max(highest_, *next);
            firstGoingTo_.emplace(*next, line.number);
            if (*next > kMostStates)
                notePastTheMost(line.number, kNextColumn);
        }
        if (line.row)
            highest_ = std::max(highest_, *line.row);
    }

    void notePastTheMost(int line, int column)
    {
        // Only the first place is kept, so the program gets one binary-states warning, put there
        // but naming the highest state.
        if (!firstPastTheMost_)
            firstPastTheMost_ = std::pair{line, column};
    }

    void checkStateCount()
    {
        if (!firstPastTheMost_)
            return;
        warn(firstPastTheMost_->first, firstPastTheMost_->second, "binary-states",
             "state " + stateName(highest_) +
                 " is past the states the binary universal machine keeps, 001 to " +
                 stateName(kMostStates) + ": it stays in its state " +
                 std::string(universal_facts::kBinaryTooManyStatesState));
    }

    static std::string readingOf(const ProgramLine &line)
    {
        return "state " + stateName(*line.row) + " reading " + symbolText(line.read());
    }

    void checkMissingLines()
    {
        // If the only line is state 1 reading 0 and going to 3, highest_ is 3 and five warnings
        // follow: one for state 1, two for state 2 and two for state 3.
        for (int state = 1; state <= highest_; ++state) {
            const auto lines = statesWithLines_.find(state);
            for (char symbol : {'0', '1'}) {
                if (lines != statesWithLines_.end() && lines->second.count(symbol))
                    continue;
                const std::string message = "state " + stateName(state) + " has no line for " +
                                            symbolText(symbol) +
                                            ": the encoding needs both lines of every state "
                                            "from 001 up to the highest";
                if (const auto own = firstLineOf_.find(state); own != firstLineOf_.end())
                    warn(own->second, kStateColumn, "binary-missing-line", message);
                else if (const auto to = firstGoingTo_.find(state); to != firstGoingTo_.end())
                    warn(to->second, kNextColumn, "binary-missing-line", message);
                else
                    warn(0, 0, "binary-missing-line", message);
            }
        }
    }

    const ProgramText &program_;
    std::vector<Diagnostic> diagnostics_;
    std::map<int, std::set<char>> statesWithLines_;
    std::map<int, int> firstLineOf_;  // state -> its first line
    std::map<int, int> firstGoingTo_; // state -> first line whose next state it is
    int highest_ = 0;
    std::optional<std::pair<int, int>> firstPastTheMost_; // line and column
};

} // namespace

std::vector<Diagnostic> binaryEncodingDiagnostics(std::string_view fileBytes)
{
    // The program text is a temporary that lives until the end of this full expression, which
    // covers the whole run; a checker kept in a variable would be left with a dangling reference.
    return BinaryChecker(readProgramText(fileBytes, {})).run();
}

} // namespace zam::cli
