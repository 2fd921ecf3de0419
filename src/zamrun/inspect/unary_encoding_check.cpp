/*
 * Checks whether a program's lines survive the ConvertiP encoding into runs of S and symbols. A
 * loaded program line is parsed into Fields, and the piece unaryPiece gives for its text is
 * compared with the one cleanPiece builds from the fields; a difference is reported as a
 * collision. The fields gathered on the way feed Renumbering, a backtracking search run once after
 * the loop, when some line collided. Its answer becomes a note placed right behind the first
 * collision, so the diagnostics stay in line order.
 */
#include "zamrun/inspect/unary_encoding_check.h"

#include "encoders/unary_encoding.h"
#include "machine/line_layout.h"
#include "zamrun/inspect/program_lines.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>

namespace zam::cli {
namespace {

constexpr std::string_view kSymbols = "01-+XY"; // the symbols the machine keeps apart
constexpr std::string_view kMoves = "RL-HN";
// The line checks the search for a numbering may make: about a second of
// work, whatever the program, before it gives up.
constexpr long kLineChecksBudget = 1'000'000;

// A line in the program's columns: two states, two symbols and a move.
struct Fields {
    int state = 0;
    char read = ' ';
    int next = 0;
    char written = ' ';
    char move = ' ';
};

// Reads the first three characters as a number from 0 to 999 and ignores what follows them: "042"
// gives 42, while a shorter text or one such as HLT gives nothing.
std::optional<int> threeDigits(std::string_view t)
{
    if (t.size() < 3 ||
        !std::all_of(t.begin(), t.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return (t[0] - '0') * 100 + (t[1] - '0') * 10 + (t[2] - '0');
}

// The column after c.
Columns after(Columns c)
{
    return {c.first + c.count, 1};
}

// The blank columns between the fields and after the move.
bool laidOut(std::string_view editorLine)
{
    const Columns move = inLine(kEntryMoveColumns);
    for (const Columns c :
         {kStateColumns, kReadColumns, inLine(kEntryNextColumns), inLine(kEntryWrittenColumns)})
        if (columnsOf(editorLine, after(c)) != " ")
            return false;
    // find_first_not_of also gives npos when it starts past the end, so without the size test a
    // line that ends before the move would pass.
    return editorLine.size() >= move.first &&
           editorLine.find_first_not_of(' ', move.first) == std::string_view::npos;
}

std::optional<Fields> fieldsOf(std::string_view editorLine)
{
    const LineFields line(editorLine);
    const EntryFields entry(line.action());
    const std::optional<int> state = threeDigits(line.state());
    const std::optional<int> next = threeDigits(entry.nextState());
    // This test must come before the front() calls, which need fields that are not empty: laidOut
    // turns away a line too short to reach the move.
    if (!state || !next || !laidOut(editorLine))
        return std::nullopt;
    return Fields{*state, line.read().front(), *next, entry.written().front(),
                  entry.move().front()};
}

std::string number(int state)
{
    return stateName(state);
}

// Rebuilds a line from its fields with single blanks between them, padded to 80 characters, so
// that unaryPiece can be tried on state numbers that stand in no real line.
Text lineText(const Fields &f)
{
    Text t = number(f.state) + ' ' + f.read + ' ' + number(f.next) + ' ' + f.written + ' ' + f.move;
    t.resize(80, ' ');
    return t;
}

char coded(char symbol)
{
    return symbol == '-' ? 'N' : symbol;
}

// The piece the machine reads: the runs and the symbols, nothing found twice.
Text cleanPiece(const Fields &f)
{
    // Moves other than R and L all become N, so -, H and N cannot be told apart in a piece.
    const char move = f.move == 'R' ? '1' : f.move == 'L' ? '0' : f.move == 'N' ? 'N' : 'N';
    // State 2 reading 1, going to state 3, writing - and moving R gives SS1SSSN1. State 0 gives an
    // empty run.
    return Text(static_cast<std::size_t>(f.state), 'S') + coded(f.read) +
           Text(static_cast<std::size_t>(f.next), 'S') + coded(f.written) + move;
}

bool encodesCleanly(const Fields &f)
{
    return unaryPiece(lineText(f)) == cleanPiece(f);
}

// New numbers for the states other than 001 and 000 under which every line
// encodes cleanly: small numbers first, so that they stay within what the
// machine keeps when they can. A number given to a state is checked on the
// lines of that state alone, and the work is bounded by the line checks it
// makes, so that any program gets an answer soon.
class Renumbering {
public:
    // Keeps a reference to lines, so the vector must outlive this object.
    explicit Renumbering(const std::vector<Fields> &lines) : lines_(lines)
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (int s : {lines[i].state, lines[i].next})
                if (s > 1 && (linesOf_[s].empty() || linesOf_[s].back() != i))
                    linesOf_[s].push_back(i);
        for (const auto &[state, _] : linesOf_)
            order_.push_back(state);
        // With 3 states the candidates run from 2 to 24: three numbers would be enough to keep the
        // states distinct, and the other 20 leave room to avoid collisions.
        highest_ = static_cast<int>(order_.size()) + 1 + 20;
    }

    std::optional<std::map<int, int>> find()
    {
        // Lines between the fixed states are in no list of linesOf_, so search never looks at
        // them. They are tested here first, since one that collides rules out every numbering.
        if (linesOfFixedStatesClean() && search(0))
            return chosen_;
        return std::nullopt;
    }

private:
    int mapped(int s) const
    {
        if (s <= 1)
            return s;
        // -1 marks a state that search has not reached yet.
        auto it = chosen_.find(s);
        return it == chosen_.end() ? -1 : it->second;
    }

    // Whether line i encodes cleanly as far as its states are numbered.
    bool lineClean(std::size_t i)
    {
        Fields g = lines_[i];
        g.state = mapped(g.state);
        g.next = mapped(g.next);
        // Passing a half-numbered line loses nothing: it is listed under both its states, so it is
        // checked when the second one gets its number. Such a pass does not count against the
        // budget.
        if (g.state < 0 || g.next < 0)
            return true;
        ++lineChecks_;
        return encodesCleanly(g);
    }

    // The lines between 001 and 000 alone, which no numbering changes.
    bool linesOfFixedStatesClean()
    {
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].state <= 1 && lines_[i].next <= 1 && !lineClean(i))
                return false;
        return true;
    }

    bool linesOfStateClean(int state)
    {
        for (std::size_t i : linesOf_.at(state))
            if (!lineClean(i))
                return false;
        return true;
    }

    // Gives numbers to the states from order_[i] on, with those before it already placed. On
    // success chosen_ holds the whole numbering; on failure chosen_ and taken_ are left as they
    // were on entry.
    bool search(std::size_t i)
    {
        if (i == order_.size())
            return true;
        // The budget is looked at between candidates, so the count can run over it by the lines of
        // one state. Once it is spent, the loops of the outer levels end too.
        for (int n = 2; n <= highest_ && lineChecks_ <= kLineChecksBudget; ++n) {
            if (taken_.count(n))
                continue;
            // The number has to be in chosen_ before the check, because lineClean reads it through
            // mapped.
            chosen_[order_[i]] = n;
            taken_.insert(n);
            if (linesOfStateClean(order_[i]) && search(i + 1))
                return true;
            // Frees the number for later states before the next candidate is tried.
            taken_.erase(n);
            chosen_.erase(order_[i]);
        }
        return false;
    }

    const std::vector<Fields> &lines_;
    std::map<int, std::vector<std::size_t>> linesOf_; // the lines naming each state
    std::vector<int> order_;
    int highest_ = 0;
    std::map<int, int> chosen_;
    std::set<int> taken_;
    long lineChecks_ = 0;
};

Diagnostic warning(int line, int column, std::string kind, std::string message)
{
    return Diagnostic{line, column, Severity::Warning, std::move(kind), std::move(message)};
}

std::string suggestion(const std::vector<Fields> &lines)
{
    const std::optional<std::map<int, int>> numbers = Renumbering(lines).find();
    if (!numbers)
        return "no numbering of the states other than 001 and 000 encodes every line cleanly; "
               "change the written symbol or the move of the lines that collide";
    std::string changes;
    // States that keep their number are left out: 2 to 4 and 5 to 5 gives only the change of state
    // 2.
    for (const auto &[from, to] : *numbers)
        if (from != to)
            changes += (changes.empty() ? "" : ", ") + number(from) + " as " + number(to);
    if (changes.empty())
        return "every line encodes cleanly as it is numbered";
    return "numbering the states " + changes + " encodes every line cleanly";
}

} // namespace

std::vector<Diagnostic> unaryEncodingDiagnostics(std::string_view fileBytes)
{
    std::vector<Diagnostic> out;
    std::vector<Fields> program;
    std::optional<std::size_t> firstCollision;
    const std::vector<ProgramLine> lines = readProgramText(fileBytes, {}).lines;
    const auto lastProgramLine =
        std::find_if(lines.rbegin(), lines.rend(),
                     [](const ProgramLine &l) { return l.kind == LineKind::Program; });
    // With no program line this is 0, so no blank line counts as a stop; blank lines after the
    // last program line are passed over as well.
    const int last = lastProgramLine == lines.rend() ? 0 : lastProgramLine->number;
    bool stopped = false;
    for (const ProgramLine &line : lines) {
        // Only the first such blank line is reported, but the lines after it are still checked.
        if (line.kind == LineKind::Blank && line.number < last && !stopped) {
            stopped = true;
            out.push_back(warning(line.number, 1, "unary-stop",
                                  "ConvertiP stops at this blank line: the program lines after "
                                  "it are left out of the encoding; remove the line"));
        }
        if (line.kind == LineKind::Note || line.kind == LineKind::TapeInput)
            out.push_back(warning(line.number, 1, "unary-not-program",
                                  "ConvertiP encodes this line as well: leave it out of the "
                                  "program to encode"));
        if (line.kind != LineKind::Program || !line.loaded)
            continue;
        const std::optional<Fields> f = fieldsOf(line.editorLine);
        if (!f) {
            out.push_back(warning(line.number, kStateColumn, "unary-form",
                                  "not in the columns the unary universal machine reads "
                                  "(state, symbol, next state, symbol, move)"));
            continue;
        }
        // Stored before the symbol and move checks, so the numbering search also covers lines that
        // those checks warn about.
        program.push_back(*f);
        bool known = true;
        for (const auto &[symbol, column] :
             {std::pair{f->read, kReadColumn}, std::pair{f->written, kWrittenColumn}})
            if (kSymbols.find(symbol) == std::string_view::npos) {
                known = false;
                out.push_back(warning(line.number, column, "unary-symbol",
                                      std::string("symbol \"") + symbol +
                                          "\" is not one the unary universal machine keeps "
                                          "apart (0 1 - + X Y)"));
            }
        if (kMoves.find(f->move) == std::string_view::npos) {
            known = false;
            out.push_back(warning(line.number, kMoveColumn, "unary-move",
                                  std::string("move \"") + f->move +
                                      "\" is not one the unary universal machine reads "
                                      "(R, L, - or H, N)"));
        }
        // The collision check is skipped for a symbol or move outside the known sets, which
        // already has its own warning.
        if (!known)
            continue;
        // Encodes the line as it stands in the program, not the text lineText would rebuild.
        const Text piece = unaryPiece(line.editorLine);
        if (piece != cleanPiece(*f)) {
            out.push_back(warning(line.number, kStateColumn, "unary-collision",
                                  "ConvertiP writes this line as " + piece + ", not " +
                                      cleanPiece(*f) +
                                      ": a state field is found again across its other "
                                      "columns, and the machine cannot read the piece"));
            // Taken after the push, this is the position just behind the warning: a warning at
            // index 4 gives 5, where the note is later inserted.
            if (!firstCollision)
                firstCollision = out.size();
        }
    }
    if (firstCollision) {
        // The reference is valid only until the insert moves the elements; the note's line and
        // column are copied from it before that happens.
        const Diagnostic &first = out[*firstCollision - 1];
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(*firstCollision),
                   Diagnostic{first.line, first.column, Severity::Note, "unary-numbering",
                              suggestion(program)});
    }
    return out;
}

} // namespace zam::cli
