/*
 * Turns the lines of a Zam program into a ForeignMachine by following its transitions from Qinit.
 * The constructor settles Qinit, Qend and the blank and fills a table keyed by row and symbol
 * code; run() walks that table for states and rules, then adds the tape input. Rules carry Zam's
 * own state texts until walk() has sorted them, and only then take the outside names. The blank
 * travels as the empty string. Faults in symbols go to the Diagnostics while the work goes on, so
 * a result alone does not show that all went well.
 */
#include "zamrun/interchange/zam_export.h"

#include "charset/cp1252.h"
#include "machine/fields.h"
#include "machine/line_layout.h"
#include "machine/machine.h"
#include "zamrun/common/decimal.h"
#include "zamrun/inspect/program_lines.h"
#include "zamrun/interchange/import_notes.h"
#include "zamrun/interchange/symbols.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace zam::interchange {
namespace {

using cli::LineKind;
using cli::ProgramLine;
using cli::ProgramText;

struct Entry {
    Text action;
    int line = 0;
};

using Table = std::map<std::pair<int, int>, Entry>;

// Assignment lets a later line for the same row and symbol replace an earlier one, its line number
// included. The row is dereferenced only after stores() has said yes.
Table programEntries(const ProgramText &program)
{
    Table table;
    for (const ProgramLine &l : program.lines)
        if (l.kind == LineKind::Program && l.stores())
            table[{*l.row, l.code}] = {Text(l.action()), l.number};
    return table;
}

// A given field wins even when it is empty, whereas an empty text from the notes counts as absent.
// An empty blank on the command line therefore reaches run() and fails the one-character test
// there.
Text chosen(const std::optional<Text> &given, const Text &fromNotes, const Text &byDefault)
{
    return given ? *given : !fromNotes.empty() ? fromNotes : byDefault;
}

class Exporter {
public:
    Exporter(const ProgramText &program, const ExportFields &fields, Diagnostics &d)
        : program_(program), d_(d)
    {
        std::vector<std::string_view> notes;
        for (const ProgramLine &l : program.lines)
            if (l.kind == LineKind::Note)
                notes.push_back(l.text);
        notes_ = readNotes(notes);
        qinit_ = chosen(fields.qinit, notes_.qinit, kDefaultT.qinit);
        qend_ = chosen(fields.qend, notes_.qend, kDefaultT.qend);
        blank_ = chosen(fields.blank, notes_.blank, kDefaultT.blank);
        table_ = programEntries(program);
    }

    // Good for one call, as the machine is moved out at the end. The blank is tested first because
    // symbolOf() takes its front character, which an empty text does not have.
    ForeignMachine run()
    {
        if (blank_.size() != 1) {
            d_.error(0, "the blank " + quoted(utf8FromBytes(blank_)) +
                            " is not one character: the other simulators' blank is one cell");
            return {};
        }
        if (notes_.blankSpelling && notes_.blankSpelling->size() == 1)
            m_.blankSpelling = utf8FromBytes(*notes_.blankSpelling);
        else
            m_.blankSpelling = utf8FromBytes(blank_);
        walk();
        readInput();
        return std::move(m_);
    }

private:
    // For a symbol that cannot be written the error is recorded and the text returned all the
    // same, so that the walk can report faults on further lines too.
    std::string symbolOf(unsigned char code, int line)
    {
        if (code == codeOf(blank_.front()))
            return {};
        const std::string utf8 = utf8Of(code);
        const SymbolCode c = zamSymbol(utf8);
        if (!c.problem.empty())
            d_.error(line, "the symbol of code " + cli::decimal(int{code}) +
                               " cannot be written for another simulator: " + c.problem);
        return utf8;
    }

    std::string nameOf(const Text &state)
    {
        const std::optional<Text> original = originalName(notes_, state);
        return utf8FromBytes(original ? *original : state);
    }

    // The states in the order the formats list them: Qinit, then the others
    // by their number, Qend last.
    void order(std::vector<Text> &states) const
    {
        // With Qinit 005 and Qend 000, the states 000, 012, 005, 002 come out as 005, 002, 012,
        // 000. A text that is no row number takes kStates as its row, and the text settles ties.
        auto key = [&](const Text &s) {
            const std::optional<int> row = rowOfStateText(s);
            const int rank = s == qinit_ ? 0 : s == qend_ ? 2 : 1;
            return std::make_tuple(rank, row.value_or(TransitionTable::kStates), s);
        };
        std::sort(states.begin(), states.end(),
                  [&](const Text &a, const Text &b) { return key(a) < key(b); });
    }

    void walk()
    {
        // The vector is both the queue and the list of states found; seen keeps a state from being
        // queued twice, so loops in the program end.
        std::vector<Text> states{qinit_};
        std::set<Text> seen{qinit_};
        std::vector<Rule> rules;
        for (std::size_t i = 0; i < states.size(); ++i) {
            // A copy, since the push_back below may move the vector's elements while this state is
            // still in use.
            const Text state = states[i];
            if (state == qend_)
                continue;
            const std::optional<int> row = rowOfStateText(state);
            if (!row)
                continue;
            // The table is sorted by row and then by code, so the entries of one row lie together.
            for (auto it = table_.lower_bound({*row, 0});
                 it != table_.end() && it->first.first == *row; ++it) {
                const int code = it->first.second;
                if (code == 255)
                    continue; // never fetched: the lookup finds no symbol of code 255
                const EntryFields e(it->second.action);
                const Text next(e.nextState());
                Rule r;
                r.line = it->second.line;
                r.from = state;
                r.read = {Read::Kind::Symbol, symbolOf(static_cast<unsigned char>(code), r.line)};
                r.write = symbolOf(codeOf(e.written().front()), r.line);
                r.move = e.move() == "R" ? Move::Right : e.move() == "L" ? Move::Left : Move::Stay;
                r.to = next;
                rules.push_back(std::move(r));
                if (seen.insert(next).second)
                    states.push_back(next);
            }
        }
        warnUnreached(states);
        if (table_.lower_bound({0, 0}) != table_.end() &&
            table_.lower_bound({0, 0})->first.first == 0)
            d_.warning(0, "row 000 has lines: in Zam a state with no line for the symbol read "
                          "goes on in the empty state, which reads row 000; the other "
                          "simulators' run stops there");
        order(states);
        // Two states may get the same name from the notes. Primes are added until it is free: of
        // two states called q, the first in the order stays q and the other becomes q'.
        std::map<Text, std::string> names;
        std::set<std::string> taken;
        for (const Text &s : states) {
            std::string name = nameOf(s);
            while (taken.count(name))
                name += "'";
            taken.insert(name);
            names[s] = name;
            m_.addState(name, 0);
        }
        std::map<Text, std::size_t> place;
        for (std::size_t i = 0; i < states.size(); ++i)
            place[states[i]] = i;
        // place is keyed by the Zam state texts, so this sort must come before the renaming below.
        std::stable_sort(rules.begin(), rules.end(), [&](const Rule &a, const Rule &b) {
            return std::make_pair(place[a.from], a.line) < std::make_pair(place[b.from], b.line);
        });
        for (Rule &r : rules) {
            r.from = names[r.from];
            r.to = names[*r.to];
        }
        m_.rules = std::move(rules);
        m_.start = names[qinit_];
        // Qend halts the machine only if the walk met it; otherwise no halting state is declared.
        if (seen.count(qend_))
            m_.halting.insert(names[qend_]);
    }

    // The rows with lines that no state a run reaches reads: left out.
    void warnUnreached(const std::vector<Text> &states)
    {
        std::set<int> rows;
        for (const Text &s : states)
            if (s != qend_)
                if (const std::optional<int> row = rowOfStateText(s))
                    rows.insert(*row);
        // Entries of one row are neighbours in the table, so remembering the last row reported
        // gives one warning a row.
        int last = -1;
        for (const auto &[at, entry] : table_) {
            if (at.first == last || rows.count(at.first))
                continue;
            last = at.first;
            d_.warning(entry.line, "a run from Qinit " + quoted(utf8FromBytes(qinit_)) +
                                       " never reaches state " + cli::stateName(at.first) +
                                       ": its lines are left out");
        }
    }

    void readInput()
    {
        Text input;
        int line = 0;
        for (const ProgramLine &l : program_.lines)
            if (l.kind == LineKind::TapeInput) {
                input = l.text;
                line = l.number;
            }
        if (line == 0 && notes_.tape)
            input = *notes_.tape;
        while (!input.empty() && (input.back() == ' ' || input.back() == '\t'))
            input.pop_back();
        if (input.empty())
            return;
        m_.hasInput = true;
        m_.inputLine = line;
        for (char c : input)
            m_.input.push_back(symbolOf(codeOf(c), line));
    }

    const ProgramText &program_;
    Diagnostics &d_;
    ImportNotes notes_;
    Text qinit_, qend_, blank_;
    Table table_;
    ForeignMachine m_;
};

} // namespace

ForeignMachine machineOfProgram(std::string_view fileBytes, const ExportFields &fields,
                                Diagnostics &diagnostics)
{
    // Held in a local because the Exporter keeps a reference to it while it runs.
    const ProgramText program = cli::readProgramText(fileBytes, {});
    return Exporter(program, fields, diagnostics).run();
}

} // namespace zam::interchange
