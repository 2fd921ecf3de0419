/*
 * Finds the lines of a program that the loader does not read as they look. checkProgram answers a
 * file that is not plain text with one diagnostic; otherwise it parses the lines and hands them to
 * a Checker. That first looks at the file's limits, then at each loaded line by itself, and last
 * at the table as a whole: moves, next states and what the initial state can reach. The checks add
 * groups of diagnostics to one list, which is sorted by place at the end.
 */
#include "zamrun/inspect/program_check.h"

#include "charset/cp1252.h"
#include "machine/line_layout.h"
#include "machine/machine.h"
#include "machine/readings.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/file_kind.h"
#include "zamrun/common/utf16_text.h"
#include "zamrun/inspect/look_alike.h"
#include "zamrun/inspect/program_lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <set>

namespace zam::cli {
namespace {

// A warning with the note that names its second place, kept together when
// the diagnostics are put in order.
struct Group {
    // Holds at least one diagnostic, as line() and column() read the first; that one gives the
    // group its place in the order.
    std::vector<Diagnostic> diagnostics;
    int line() const { return diagnostics.front().line; }
    int column() const { return diagnostics.front().column; }
};

Group single(int line, int column, Severity severity, std::string kind, std::string message)
{
    return Group{{Diagnostic{line, column, severity, std::move(kind), std::move(message)}}};
}

// Machine bytes as UTF-8 a reader can see: a TAB as \t, the other control
// characters as \xNN, rather than as nothing or a replacement character.
std::string readable(std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : bytes) {
        // Of the codes 80 to 9F, those whose character is itself a control character are escaped;
        // 80, the euro sign, is printed as it is.
        const unsigned char c = codeOf(ch);
        if (ch == '\t')
            out += "\\t";
        else if (ch == '\r')
            out += "\\r";
        else if (ch == '\n')
            out += "\\n";
        else if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0 && codePointOfCode(c) < 0xa0))
            out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        else
            out += utf8FromBytes(std::string_view(&ch, 1));
    }
    return out;
}

std::string quoted(std::string_view bytes)
{
    return "\"" + readable(bytes) + "\"";
}

std::string describeChar(char c)
{
    if (c == ' ')
        return "a blank";
    if (c == '\t')
        return "a TAB (U+0009)";
    if (codeOf(c) < 0x20 || codeOf(c) == 0x7f)
        return "the control character of code " + decimal(codeOf(c));
    const char32_t u = codePointOfCode(codeOf(c));
    // Look-alikes are named by code point, because printing a no-break space or a soft hyphen
    // between quotes would show the reader nothing of the difference. One byte cannot hold a UTF-8
    // sequence, so just the single characters are found here.
    if (findLookAlike(std::string_view(&c, 1), 0))
        return codePointName(u);
    return "'" + utf8FromBytes(std::string_view(&c, 1)) + "'";
}

std::string numberText(double v)
{
    // to_chars writes the shortest text that reads back as the same double, whatever the locale:
    // 12000.0 gives "12000". On failure the message shows "?".
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

// The last column the loader's fields take.
constexpr int kLastReadColumn = kMoveColumn;

bool isThreeDigits(std::string_view t)
{
    return t.size() == 3 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Column n of the line as the user sees it; nothing past its end.
std::optional<char> columnOf(const ProgramLine &line, int n)
{
    if (n < 1 || static_cast<std::size_t>(n) > line.text.size())
        return std::nullopt;
    return line.text[static_cast<std::size_t>(n - 1)];
}

bool isEmptyColumn(const ProgramLine &line, int n)
{
    // A column past the end of the line counts as blank, so a line without its trailing blanks is
    // judged like one that has them.
    const std::optional<char> c = columnOf(line, n);
    return !c || *c == ' ';
}

std::string symbolOfCode(int code)
{
    return describeChar(static_cast<char>(code));
}

// The line's words, as blanks and TABs part them.
std::vector<std::string_view> wordsOf(std::string_view text)
{
    // The words are views into text, so it has to outlive them.
    std::vector<std::string_view> words;
    std::size_t from = text.find_first_not_of(" \t");
    while (from != std::string_view::npos) {
        // find_first_of gives npos for a word that runs to the end; min turns that into the size,
        // so the length stays right and the next search finds nothing.
        const std::size_t to = std::min(text.find_first_of(" \t", from), text.size());
        words.push_back(text.substr(from, to - from));
        from = text.find_first_not_of(" \t", to);
    }
    return words;
}

bool isDigits(std::string_view t)
{
    return !t.empty() && t.size() <= 3 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string threeDigitsOf(std::string_view digits)
{
    // Takes at most three digits, which isDigits has to confirm first: with a longer text the
    // unsigned 3 - size would wrap. "1" gives "001".
    return std::string(3 - digits.size(), '0') + std::string(digits);
}

// The line with its five words in the loader's columns, one blank apart and
// the states written with three digits, when its words are five such.
std::optional<Text> laidOutLine(std::string_view text)
{
    const std::vector<std::string_view> w = wordsOf(text);
    // "1 0 2 1 R" comes out as "001 0 002 1 R". A line whose symbol is a blank has fewer than five
    // words, so no layout is offered for it.
    if (w.size() != 5 || !isDigits(w[0]) || w[1].size() != 1 || !isDigits(w[2]) ||
        w[3].size() != 1 || w[4].size() != 1)
        return std::nullopt;
    return threeDigitsOf(w[0]) + " " + std::string(w[1]) + " " + threeDigitsOf(w[2]) + " " +
           std::string(w[3]) + " " + std::string(w[4]);
}

// The first TAB among the columns the loader reads, if any.
std::optional<std::size_t> tabInFields(std::string_view text)
{
    // substr stops at the end of a shorter line, and the result counts from 0, so callers add 1
    // for the column.
    const std::size_t at = text.substr(0, kLastReadColumn).find('\t');
    return at == std::string_view::npos ? std::nullopt : std::optional<std::size_t>(at);
}

// How the loader reads the line, for the messages about its columns.
std::string readingOf(const ProgramLine &line)
{
    // The line must have a row. checkLine drops program lines without one before it calls the
    // checks that use this text.
    return "the loader reads state " + stateName(*line.row) + ", symbol " +
           symbolOfCode(line.code) + " and action " + quoted(line.action());
}

// Made for a single run: it keeps references to the program and the settings, which must outlive
// it, and ordered() moves the messages out of groups_.
class Checker {
public:
    Checker(const ProgramText &program, const CheckSettings &settings)
        : program_(program), settings_(settings)
    {}

    std::vector<Diagnostic> run()
    {
        checkEditorCut();
        checkLinesPastLimit();
        checkHasProgramLine();
        for (const ProgramLine &line : program_.lines)
            checkLine(line);
        checkMoves();
        checkStates();
        return ordered();
    }

private:
    void add(Group g) { groups_.push_back(std::move(g)); }

    void checkEditorCut()
    {
        if (!program_.cut)
            return;
        add(single(program_.cut->line, program_.cut->column, Severity::Warning, "editor-limit",
                   "the editor keeps only the first 32000 characters (a line break counting "
                   "two): the text from here on is not loaded"));
    }

    void checkHasProgramLine()
    {
        // Program lines past the limit have a kind of their own, so a file with no others is
        // reported here as well.
        if (std::any_of(program_.lines.begin(), program_.lines.end(),
                        [](const ProgramLine &l) { return l.kind == LineKind::Program; }))
            return;
        add(single(0, 0, Severity::Warning, "no-program",
                   "the file holds no transition line: \"Load Prog\" loads no entry, and a "
                   "run goes on with empty entries until its step limit"));
    }

    void checkLinesPastLimit()
    {
        auto first =
            std::find_if(program_.lines.begin(), program_.lines.end(),
                         [](const ProgramLine &l) { return l.kind == LineKind::PastLimit; });
        if (first == program_.lines.end())
            return;
        // Counts from the line after the first, so three such lines give "this line and 2 more",
        // and a single one gives 0 and the singular wording.
        const auto more = std::count_if(first + 1, program_.lines.end(), [](const ProgramLine &l) {
            return l.kind == LineKind::PastLimit;
        });
        add(single(first->number, 1, Severity::Warning, "past-line-limit",
                   "\"Load Prog\" loads only the first 10001 lines: this line" +
                       (more ? " and " + decimal(more) + " more program lines after it are"
                             : std::string(" is")) +
                       " not loaded"));
    }

    void checkLine(const ProgramLine &line)
    {
        // A line that is not loaded can neither be misread nor replace an entry, so its columns
        // are not judged.
        if (!line.loaded)
            return;
        if (line.kind != LineKind::Program) {
            checkInertLineStore(line);
            return;
        }
        // Without a row the line makes no entry, so the column and duplicate checks, which name
        // the row, must not run. The number comes from editorLine, while the quoted field comes
        // from text, the line as the user sees it.
        if (!line.row) {
            const double reading = numericValue(LineFields(line.editorLine).state());
            add(single(line.number, kStateColumn, Severity::Warning, "state-range",
                       "state " + quoted(LineFields(line.text).state()) + " reads as " +
                           numberText(reading) + ", outside 0 to 10000: the line is not loaded"));
            return;
        }
        // The single TAB warning stands in for the column checks. Other look-alikes are still
        // reported, with TABs left out, and the duplicate check still runs because the line is
        // loaded in spite of its layout.
        if (const std::optional<Group> tabs = tabLayoutProblem(line)) {
            checkLookAlikes(line, 0, true);
            add(*tabs);
            checkDuplicate(line);
            return;
        }
        // Found before the look-alikes are checked, since they need its column to avoid naming the
        // same character twice. The order of the two in the output comes from the sort in
        // ordered().
        std::optional<Group> g = columnProblem(line);
        checkLookAlikes(line, g ? g->column() : 0);
        if (g)
            add(std::move(*g));
        checkDuplicate(line);
    }

    // The characters of the columns the loader reads that pass for others;
    // one the column warning at `warned` already names is not said again.
    void checkLookAlikes(const ProgramLine &line, int warned, bool tabsSaid = false)
    {
        const std::string_view read = LineFields(line.text).transition();
        // The search goes on after the whole find, so the later bytes of a UTF-8 sequence are not
        // reported again as characters of their own.
        for (auto found = findLookAlike(read, 0); found;
             found = findLookAlike(read, found->at + found->length)) {
            // Columns count from 1: a find at index 4 of 3 bytes is reported as columns 5-7.
            const int column = static_cast<int>(found->at) + 1;
            const int last = column + static_cast<int>(found->length) - 1;
            // Just a one-byte find is dropped in favour of the column warning. A UTF-8 sequence
            // starting at that column is still reported, because the column warning speaks of its
            // first byte alone.
            if ((column == warned && found->length == 1) || (tabsSaid && read[found->at] == '\t'))
                continue;
            add(single(line.number, column, Severity::Warning, "look-alike",
                       (last > column
                            ? "columns " + decimal(column) + "-" + decimal(last) + " hold "
                            : "column " + decimal(column) + " is ") +
                           found->message));
        }
    }

    // A line indented or parted with TABs, one warning for all of them: the
    // loader counts a TAB as one column, where an editor shows it wider.
    std::optional<Group> tabLayoutProblem(const ProgramLine &line) const
    {
        const std::optional<std::size_t> tab = tabInFields(line.text);
        const std::optional<Text> laidOut = laidOutLine(line.text);
        // Without a TAB in the read columns, or without five clear words to lay out anew, the line
        // is left to columnProblem, which reports a TAB as it would any wrong character.
        if (!tab || !laidOut)
            return std::nullopt;
        // The columns are tried again on a copy with blanks for TABs. "001", "0", "002", "1" and
        // "R" parted by one TAB each still stand in columns 1-3, 5, 7-9, 11 and 13, and the
        // warning then says so; one more TAB in front moves them all.
        ProgramLine spaced = line;
        std::replace(spaced.text.begin(), spaced.text.end(), '\t', ' ');
        const bool asMeant = !columnProblem(spaced);
        const int column = static_cast<int>(*tab) + 1;
        return single(line.number, column, Severity::Warning, "separator",
                      "column " + decimal(column) +
                          " is a TAB: the line is indented or parted with TABs, and the loader "
                          "counts each TAB as one column, where an editor shows it wider" +
                          (asMeant ? std::string(" (here the fields still fall in their columns)")
                                   : ", so the fields leave their columns (state 1-3, symbol 5, "
                                     "next state 7-9, written 11, move 13): " +
                                         readingOf(line)) +
                          "; write one blank between the fields: " + quoted(*laidOut));
    }

    // A state of fewer than three digits moves the fields after it to the
    // left of their columns.
    std::optional<std::string> shiftedFields(const ProgramLine &line) const
    {
        const std::optional<Text> laidOut = laidOutLine(line.text);
        const std::vector<std::string_view> words = wordsOf(line.text);
        // laidOut is tested first because it proves that there are words: front() on an empty list
        // would be undefined. Lines with a TAB are left out, as a TAB may have caused the shift.
        if (!laidOut || words.front().size() >= 3 || line.text.find('\t') != Text::npos)
            return std::nullopt;
        // Compares columns 5 to 13 with the laid-out line. "1   0 002 1 R" has its symbol in
        // column 5 in spite of the short state, so nothing is shifted, while in "1 0 002 1 R" the
        // symbol stands in column 3. Five words take at least nine characters, so substr starts
        // inside the line.
        const std::size_t from = static_cast<std::size_t>(kReadColumn - 1);
        if (std::string_view(line.text).substr(from, 9) == std::string_view(*laidOut).substr(from))
            return std::nullopt;
        return "state " + quoted(words.front()) + " has " + decimal(words.front().size()) +
               (words.front().size() == 1 ? " digit" : " digits") +
               " where columns 1-3 hold three, which shifts the fields after it to the left of "
               "their columns: " +
               readingOf(line) + "; write " + quoted(*laidOut);
    }

    // The first column of the line that does not read as it looks; later
    // columns of a misaligned line would only repeat the same fault.
    std::optional<Group> columnProblem(const ProgramLine &line) const
    {
        auto warn = [&](int column, const char *kind, std::string message) {
            return single(line.number, column, Severity::Warning, kind, std::move(message));
        };
        const std::string_view state = LineFields(line.text).state();
        // Tried before the plain message below, because the short state explains the later columns
        // too and the corrected line can be shown.
        if (!isThreeDigits(state))
            if (std::optional<std::string> shifted = shiftedFields(line))
                return warn(kStateColumn, "state-column", std::move(*shifted));
        if (!isThreeDigits(state))
            return warn(kStateColumn, "state-column",
                        "state (columns 1-3) " + quoted(state) +
                            " is not three digits: the loader files the line under state " +
                            stateName(*line.row));
        // The fields and the blank column after each.
        for (int column : {lastColumn(kStateColumns) + 1, kReadColumn, kReadColumn + 1, kNextColumn,
                           lastColumn(inLine(kEntryNextColumns)) + 1, kWrittenColumn,
                           kWrittenColumn + 1, kMoveColumn}) {
            // The columns are visited from left to right: 4, 5, 6, 7, 10, 11, 12 and 13. The four
            // that begin a field have a test of their own, and the other four must be blank. The
            // first problem ends the search.
            std::optional<Group> g;
            switch (column) {
            case kReadColumn:
                g = symbolProblem(line);
                break;
            case kNextColumn:
                g = nextStateProblem(line);
                break;
            case kWrittenColumn:
                g = writtenProblem(line);
                break;
            case kMoveColumn:
                g = moveCaseProblem(line);
                break;
            default:
                if (!isEmptyColumn(line, column))
                    g = warn(column, "separator",
                             "column " + decimal(column) + " is " +
                                 describeChar(*columnOf(line, column)) +
                                 ", not a blank: " + readingOf(line));
            }
            if (g)
                return g;
        }
        // Reached just when columns 1 to 13 gave no problem, so text after them does not hide a
        // misplaced field.
        return trailingTextProblem(line);
    }

    bool blankIsSpace() const
    {
        // An empty Blank is not a space; it is tested first because front() needs a character.
        return !settings_.fields.blank.empty() && settings_.fields.blank.front() == ' ';
    }

    std::string blankNamed() const
    {
        return settings_.fields.blank.empty() ? std::string("empty")
                                              : quoted(settings_.fields.blank);
    }

    std::optional<Group> symbolProblem(const ProgramLine &line) const
    {
        // An empty column is a fair way to write a blank symbol when the tape's Blank is a space,
        // so it is reported just for another Blank. A line that ends before column 5 counts as
        // empty too.
        if (isEmptyColumn(line, kReadColumn) && !blankIsSpace())
            return single(line.number, kReadColumn, Severity::Warning, "empty-symbol",
                          "symbol (column 5) is empty: the line is the entry for reading a "
                          "blank character, but the tape's Blank is " +
                              blankNamed());
        if (codeOf(line.read()) == 255)
            return single(line.number, kReadColumn, Severity::Warning, "symbol-code",
                          "symbol " + describeChar(line.read()) +
                              " (code 255) is not in the symbol table: the loader files the "
                              "line under the character of code 0");
        return std::nullopt;
    }

    std::optional<Group> nextStateProblem(const ProgramLine &line) const
    {
        const std::string_view next = line.nextState();
        // Compared with Qend as text, so a next state such as HLT passes when Qend is HLT.
        if (isThreeDigits(next) || next == settings_.fields.qend)
            return std::nullopt;
        // The next state serves as text against Qend and as a number for the table. "28 " differs
        // from a Qend of "028" as text, even if the table finds a row for it, so the message tells
        // the two cases apart.
        const std::optional<int> row = rowOfStateText(next);
        return single(line.number, kNextColumn, Severity::Warning, "next-state-column",
                      "next state (columns 7-9) " + quoted(next) +
                          " is not three digits: the run's state becomes that text" +
                          (row ? ", which the table reads as state " + stateName(*row) +
                                     " but which never equals a state written with three digits"
                               : std::string(", which reads outside 0 to 10000")));
    }

    std::optional<Group> writtenProblem(const ProgramLine &line) const
    {
        // As with the symbol, an empty column does what it seems to when the tape's Blank is a
        // space.
        if (!isEmptyColumn(line, kWrittenColumn) || blankIsSpace())
            return std::nullopt;
        return single(line.number, kWrittenColumn, Severity::Warning, "empty-written",
                      "written symbol (column 11) is empty: the run writes a blank character, "
                      "but the tape's Blank is " +
                          blankNamed());
    }

    std::optional<Group> moveCaseProblem(const ProgramLine &line) const
    {
        const char move = line.move();
        // Other characters that make no move are left to checkMoves, which sums them up in a
        // single note.
        if (move != 'r' && move != 'l')
            return std::nullopt;
        return single(line.number, kMoveColumn, Severity::Warning, "move-case",
                      std::string("move '") + move +
                          "' is lower case: the run makes no move (only " +
                          static_cast<char>(move - 'a' + 'A') + " moves)");
    }

    std::optional<Group> trailingTextProblem(const ProgramLine &line) const
    {
        if (line.text.size() <= kLastReadColumn)
            return std::nullopt;
        // Trailing TABs are as harmless as trailing blanks.
        const std::size_t from = line.text.find_first_not_of(" \t", kLastReadColumn);
        // npos means that nothing but blanks and TABs follows column 13. Otherwise from is an
        // index counted from 0, hence the 1 added for the column.
        if (from == Text::npos)
            return std::nullopt;
        return single(line.number, static_cast<int>(from + 1), Severity::Warning, "trailing-text",
                      "text after column 13 is not read: " +
                          quoted(std::string_view(line.text).substr(from)));
    }

    std::string entryName(const ProgramLine &line) const
    {
        return "state " + stateName(*line.row) + " reading " + symbolOfCode(line.code);
    }

    void checkDuplicate(const ProgramLine &line)
    {
        // A negative value means that no program line is replaced; otherwise it is an index into
        // lines, not a line number.
        if (line.replacesProgramLine < 0)
            return;
        const ProgramLine &earlier =
            program_.lines[static_cast<std::size_t>(line.replacesProgramLine)];
        // A repeat with the same action changes nothing in a run but is still reported, with words
        // that say so.
        const bool same = earlier.action() == line.action();
        add(Group{{
            Diagnostic{line.number, 1, Severity::Warning, "duplicate",
                       "the entry for " + entryName(line) + " is defined again" +
                           (same ? " (with the same action)" : "") + ": this line replaces line " +
                           decimal(earlier.number)},
            Diagnostic{earlier.number, 1, Severity::Note, "duplicate",
                       "the entry first defined here is replaced by line " + decimal(line.number)},
        }});
    }

    static const char *inertLineName(LineKind kind)
    {
        switch (kind) {
        case LineKind::Note:
            return "note line";
        case LineKind::TapeInput:
            return "tape input line";
        default:
            return "blank line";
        }
    }

    // Notes, blank lines and the tape input are loaded too: harmless unless
    // they land on an entry of the program.
    void checkInertLineStore(const ProgramLine &line)
    {
        // The line matters when it is stored and lands on an entry that an earlier line filled; a
        // negative replaces means there was none.
        if (!line.stores() || line.replaces < 0)
            return;
        const ProgramLine &earlier = program_.lines[static_cast<std::size_t>(line.replaces)];
        // What it replaces may be another note or a blank line, and then no part of the program is
        // lost.
        if (earlier.kind != LineKind::Program)
            return;
        add(Group{{
            Diagnostic{line.number, 1, Severity::Warning, "duplicate",
                       std::string("this ") + inertLineName(line.kind) +
                           " is loaded too, as the entry for " + entryName(line) +
                           ": it replaces line " + decimal(earlier.number)},
            Diagnostic{earlier.number, 1, Severity::Note, "duplicate",
                       "the entry defined here is replaced by line " + decimal(line.number)},
        }});
    }

    bool isProgramEntry(const ProgramLine &line) const
    {
        // Program lines that store nothing, such as those with a state out of range, are kept out
        // of the checks on the whole table.
        return line.kind == LineKind::Program && line.stores();
    }

    void checkMoves()
    {
        const ProgramLine *first = nullptr;
        int count = 0;
        for (const ProgramLine &line : program_.lines) {
            const char move = line.move();
            // Lower-case r and l are passed over because moveCaseProblem has a warning for them.
            if (!isProgramEntry(line) || move == 'R' || move == 'L' || move == 'r' || move == 'l')
                continue;
            if (!first)
                first = &line;
            ++count;
        }
        if (!first)
            return;
        // A note and not a warning, since such a move can be meant: by itself it leaves the exit
        // status at success.
        add(single(first->number, kMoveColumn, Severity::Note, "no-move",
                   "move (column 13) is " + describeChar(first->move()) +
                       ", neither R nor L: the head stays where it is (" + decimal(count) +
                       (count == 1 ? " line makes" : " lines make") + " no move; said once)"));
    }

    // The winning program entries of each state, in line order.
    using EntriesOfState = std::map<int, std::vector<const ProgramLine *>>;

    void checkStates()
    {
        EntriesOfState states;
        // Lines that lost their entry to a later one are left out, so neither their state nor
        // their next state counts below. The pointers lead into program_.lines, which is not
        // changed while they are in use.
        for (const ProgramLine &line : program_.lines)
            if (isProgramEntry(line) && line.wins)
                states[*line.row].push_back(&line);
        checkNextStates(states);
        checkReachable(states);
    }

    void checkNextStates(const EntriesOfState &states)
    {
        for (const auto &[row, lines] : states)
            for (const ProgramLine *line : lines) {
                // Qend needs no lines, as the run ends there; it is compared as text before the
                // number is looked up.
                if (line->nextState() == settings_.fields.qend)
                    continue;
                const std::optional<int> next = rowOfStateText(line->nextState());
                // A next state that reads as no row at all falls through to the warning, like one
                // whose row has no entries.
                if (next && states.count(*next))
                    continue;
                add(single(line->number, kNextColumn, Severity::Warning, "undefined-state",
                           "next state " + quoted(line->nextState()) +
                               " has no lines and is not Qend " + quoted(settings_.fields.qend) +
                               ": a run that gets there goes on with empty entries"));
            }
    }

    void checkReachable(const EntriesOfState &states)
    {
        // Without this a file with no program line would get an initial-state warning on top of
        // the no-program one.
        if (states.empty())
            return;
        // The run would end at once, so asking what it can reach has no sense; one warning is
        // given and the search is skipped.
        if (settings_.fields.qinit == settings_.fields.qend) {
            add(single(0, 0, Severity::Warning, "initial-state",
                       "Qinit equals Qend " + quoted(settings_.fields.qend) +
                           ": every run ends before its first transition"));
            return;
        }
        const std::optional<int> start = rowOfStateText(settings_.fields.qinit);
        // Stopping here avoids a flood: a search from a state without entries would report the
        // program's states one after another as unreachable.
        if (!start || !states.count(*start)) {
            add(single(0, 0, Severity::Warning, "initial-state",
                       "the initial state " + quoted(settings_.fields.qinit) +
                           " has no lines: a run goes on with empty entries"));
            return;
        }
        std::set<int> reached{*start};
        std::vector<int> todo{*start};
        auto reach = [&](int row) {
            if (states.count(row) && reached.insert(row).second)
                todo.push_back(row);
        };
        while (!todo.empty()) {
            const int row = todo.back();
            todo.pop_back();
            // A symbol without a line sends the run to the empty state, which
            // reads row 0 (unless the empty state is Qend).
            if (states.at(row).size() < static_cast<std::size_t>(TransitionTable::kSymbols) &&
                !settings_.fields.qend.empty())
                reach(0);
            for (const ProgramLine *line : states.at(row)) {
                // A next state equal to Qend ends the run, so this line does not lead on to
                // entries that state may have.
                if (line->nextState() == settings_.fields.qend)
                    continue;
                if (const std::optional<int> next = rowOfStateText(line->nextState()))
                    reach(*next);
            }
        }
        // One warning for each state, at its first entry: the lists were filled in file order, and
        // none is empty.
        for (const auto &[row, lines] : states)
            if (!reached.count(row))
                add(single(lines.front()->number, 1, Severity::Warning, "unreachable",
                           "state " + stateName(row) +
                               " cannot be reached from the initial state " +
                               quoted(settings_.fields.qinit)));
    }

    std::vector<Diagnostic> ordered()
    {
        // The sort is stable, so groups at the same place keep the order in which run() added
        // them, and those for the whole program, at 0:0, come first. Comparing whole groups keeps
        // a duplicate's note right after its warning, though the note names an earlier line.
        std::stable_sort(groups_.begin(), groups_.end(), [](const Group &a, const Group &b) {
            return std::pair(a.line(), a.column()) < std::pair(b.line(), b.column());
        });
        std::vector<Diagnostic> all;
        for (Group &g : groups_)
            for (Diagnostic &d : g.diagnostics)
                all.push_back(std::move(d));
        return all;
    }

    const ProgramText &program_;
    const CheckSettings &settings_;
    std::vector<Group> groups_;
};

} // namespace

std::vector<Diagnostic> checkProgram(std::string_view fileBytes, const CheckSettings &settings)
{
    // Asked before the other kinds so that UTF-16 text gets this message. Both answers return
    // alone: diagnostics on single lines would speak of text the user did not write.
    if (looksUtf16(fileBytes))
        return {Diagnostic{1, 1, Severity::Warning, "utf-16",
                           "the file is UTF-16 text: the loader reads each of its bytes as a "
                           "Windows-1252 character, a NUL beside every letter, and keeps only "
                           "what comes before the first NUL; save it as Windows-1252"}};
    if (const std::optional<std::string> kind = notPlainTextKind(fileBytes))
        return {Diagnostic{1, 1, Severity::Warning, "word-processor", "the file is " + *kind}};
    // The Checker refers to this local value, so the run has to finish before the function
    // returns; the diagnostics it gives back hold their own strings.
    const ProgramText program = readProgramText(fileBytes, settings.tapeInputs);
    return Checker(program, settings).run();
}

} // namespace zam::cli
