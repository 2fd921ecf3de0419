/*
 * Turns a ForeignMachine into the lines of a Zam program, and such lines into the bytes of a file.
 * The Importer gathers the symbols in use, which settles the character for the blank, expands
 * wildcard rules into one choice for a state and symbol, numbers the states, and then writes
 * notes, transitions and tape input in that order. The steps fill members that later ones read, so
 * the calls in run() depend on their order. Faults are collected in the Diagnostics, and run()
 * gives an empty program if there are errors before the lines are written.
 */
#include "zamrun/interchange/zam_import.h"

#include "charset/cp1252.h"
#include "machine/editor_access.h"
#include "machine/editor_line.h"
#include "machine/fields.h"
#include "machine/line_layout.h"
#include "machine/machine.h"
#include "zamrun/common/decimal.h"
#include "zamrun/interchange/import_notes.h"
#include "zamrun/interchange/symbols.h"

#include <algorithm>
#include <map>
#include <set>

namespace zam::interchange {
namespace {

// 999 holds the notes; 000 and 001 are the halting and the start state.
constexpr int kLastState = 998;
// Where the blank goes when "-" is a symbol: the first of these that is not.
constexpr std::string_view kBlankChoices = "_.#~^=:/|%";

// Pads with zeros: 7 gives 007 and 42 gives 042. The min keeps the unsigned subtraction from
// wrapping, so 1000 comes out whole with four digits.
Text threeDigits(int n)
{
    Text s = cli::decimal(n);
    return Text(3 - std::min<std::size_t>(3, s.size()), '0') + s;
}

// Holds pointers to the rules of the machine it is given, which must outlive it and stay
// unchanged. It serves one run(), since its members gather and are not reset.
class Importer {
public:
    Importer(const ForeignMachine &m, Diagnostics &d) : m_(m), d_(d) {}

    ZamProgram run(const Text &origin)
    {
        collectSymbols();
        chooseBlank();
        indexRules();
        chooseRules();
        numberStates();
        // The steps above report faults without stopping, so that one pass shows them together.
        // Going on after an error could write code 0 for a failed symbol or lose the states beyond
        // the limit.
        if (d_.hasErrors())
            return {};
        std::vector<Text> body = transitionLines();
        ZamProgram p;
        p.blank = Text(1, static_cast<char>(blank_));
        ImportNotes notes;
        notes.origin = origin;
        notes.qinit = kDefaultT.qinit;
        notes.qend = kDefaultT.qend;
        notes.blank = p.blank;
        notes.blankMoved = p.blank != kDefaultT.blank;
        notes.names = names_;
        if (m_.blankSpelling)
            notes.blankSpelling = bytesFromUtf8(*m_.blankSpelling);
        const std::optional<Text> input = tapeInput();
        bool inputAsLine = false;
        if (input) {
            p.tapeInput = *input;
            // This is settled before the notes are written, because an input that does not fit has
            // to go into them. p.tapeInput holds the input either way.
            inputAsLine = fitsAsLastLine(*input, body);
            if (!inputAsLine)
                notes.tape = *input;
        }
        p.lines = noteLines(notes);
        p.lines.insert(p.lines.end(), body.begin(), body.end());
        if (inputAsLine)
            p.lines.push_back(*input);
        // Needs the whole program, notes included. An error here does not empty the program that
        // is returned.
        checkLength(p);
        return p;
    }

private:
    // The code of a symbol of the file, an error at its line when Zam
    // cannot hold it; the blank is the blank's code.
    unsigned char codeOf(const std::string &symbol, int line)
    {
        // Right only once chooseBlank() has run; before that, addSymbol() turns empty symbols away
        // without asking here.
        if (symbol.empty())
            return blank_;
        const auto known = codes_.find(symbol);
        if (known != codes_.end())
            return known->second;
        const SymbolCode c = zamSymbol(symbol);
        if (!c.problem.empty()) {
            // A symbol gets one error a line, however often it is asked for. It stays out of
            // codes_, and addSymbol() takes that absence as the sign of failure.
            if (reported_.insert({line, symbol}).second)
                d_.error(line,
                         "the symbol " + quoted(symbol) + " cannot be a Zam symbol: " + c.problem);
            return 0;
        }
        codes_[symbol] = c.code;
        return c.code;
    }

    void addSymbol(const std::string &symbol, int line)
    {
        if (symbol.empty())
            return;
        const unsigned char code = codeOf(symbol, line);
        // The alphabet keeps the order of first appearance, which later orders the lines that one
        // wildcard expands to.
        if (std::find(alphabet_.begin(), alphabet_.end(), symbol) == alphabet_.end() &&
            codes_.count(symbol)) {
            alphabet_.push_back(symbol);
            used_.insert(code);
        }
    }

    // A rule out of a halting state is left out (with a warning).
    bool leftOut(const Rule &r) const
    {
        // A halting start state is excepted, because transitionLines() gives it lines of its own.
        // Rules for any state stay too, as states that do not halt may take them.
        return !r.anyState && m_.halting.count(r.from) && r.from != m_.start;
    }

    void collectSymbols()
    {
        for (const Rule &r : m_.rules) {
            if (leftOut(r))
                continue;
            // The symbol a wildcard excludes is gathered too: it must be in the alphabet to be
            // told apart from the others.
            addSymbol(r.read.symbol, r.line);
            if (r.write)
                addSymbol(*r.write, r.line);
        }
        for (const std::string &s : m_.input)
            addSymbol(s, m_.inputLine);
    }

    void chooseBlank()
    {
        blank_ = static_cast<unsigned char>(kDefaultT.blank.front());
        if (!used_.count(blank_))
            return;
        // With both - and _ in use, the blank becomes the full stop.
        for (char c : kBlankChoices)
            if (!used_.count(static_cast<unsigned char>(c))) {
                blank_ = static_cast<unsigned char>(c);
                return;
            }
        // Stops before 255, the code a Zam run finds no symbol for. If nothing is free here
        // either, the error below makes run() give up before any line is written.
        for (int c = 33; c < 255; ++c)
            if (zamSymbol(utf8Of(static_cast<unsigned char>(c))).problem.empty() &&
                !used_.count(static_cast<unsigned char>(c))) {
                blank_ = static_cast<unsigned char>(c);
                return;
            }
        d_.error(0, "the machine uses every character Zam has: none is left for the blank");
    }

    // The rule each state takes on each symbol, and the states the program
    // holds: the start, those with a rule and those a rule enters (a state
    // named only by a rule that another one overrides has no place).
    void chooseRules()
    {
        symbols_ = alphabet_;
        symbols_.push_back({}); // the blank, last
        usedStates_.insert(m_.start);
        for (const std::string &state : m_.states) {
            if (m_.halting.count(state))
                continue;
            // Asking symbol by symbol is what expands wildcards: with the symbols a and b, a lone
            // rule for any symbol is chosen three times, for a, for b and for the blank.
            for (std::size_t k = 0; k < symbols_.size(); ++k)
                if (const Rule *r = ruleFor(state, symbols_[k])) {
                    chosen_[state].emplace_back(k, r);
                    usedStates_.insert(state);
                    // A rule without a target stays in its state. Counting the target gives a
                    // number to a state that is entered but has no rules.
                    usedStates_.insert(r->to.value_or(state));
                }
        }
    }

    void numberStates()
    {
        int next = 2;
        for (std::size_t i = 0; i < m_.states.size(); ++i) {
            const std::string &s = m_.states[i];
            const std::string problem = nameProblem(s);
            if (!problem.empty())
                d_.error(m_.stateLines[i],
                         "the state " + quoted(s) + " cannot be kept in a Zam note: " + problem);
            if (!usedStates_.count(s))
                continue;
            Text number;
            // The start is tested first, so that a start state which also halts is still 001. The
            // other halting states all share 000.
            if (s == m_.start)
                number = kDefaultT.qinit;
            else if (m_.halting.count(s))
                number = kDefaultT.qend;
            else if (next > kLastState) {
                // Reports only the first state past the limit: next is then 999, and the increment
                // takes it to 1000, so the test fails from there on.
                if (next++ == kLastState + 1)
                    d_.error(m_.stateLines[i],
                             "more states than Zam's three digits number (002 to " +
                                 threeDigits(kLastState) +
                                 " besides 001 and 000; 999 holds the notes)");
                continue;
            } else {
                number = threeDigits(next++);
            }
            numbers_[s] = number;
            named_.push_back(s);
        }
        // The start first, then the halting state, then the others.
        auto rank = [&](const std::string &s) {
            return numbers_[s] == kDefaultT.qinit ? 0 : numbers_[s] == kDefaultT.qend ? 1 : 2;
        };
        // Stable, so states of equal rank keep the file's order; the notes and the transitions
        // both follow it.
        std::stable_sort(
            named_.begin(), named_.end(),
            [&](const std::string &a, const std::string &b) { return rank(a) < rank(b); });
        for (const std::string &s : named_)
            names_.emplace_back(numbers_[s], bytesFromUtf8(s));
    }

    // The rules by the state they are for (or any state), those for one
    // symbol apart from the wildcards, in the file's order.
    struct Bucket {
        std::map<std::string, std::vector<const Rule *>> bySymbol;
        std::vector<const Rule *> wildcards;
    };

    // Each list keeps the file's order, which is what lets ruleFor() take the last of a level as
    // the later rule.
    void indexRules()
    {
        for (const Rule &r : m_.rules) {
            Bucket &b = r.anyState ? anyState_ : byState_[r.from];
            if (r.read.kind == Read::Kind::Symbol)
                b.bySymbol[r.read.symbol].push_back(&r);
            else
                b.wildcards.push_back(&r);
        }
    }

    // A wildcard that is not Any skips the symbol it names: one naming a applies to b and to the
    // blank, but not to a.
    static std::vector<const Rule *> matching(const std::vector<const Rule *> &wildcards,
                                              const std::string &symbol)
    {
        std::vector<const Rule *> out;
        for (const Rule *r : wildcards)
            if (r->read.kind == Read::Kind::Any || r->read.symbol != symbol)
                out.push_back(r);
        return out;
    }

    // The rule a run in state takes on symbol, by the simulators' rule:
    // a rule for the state and the symbol, then one for the state and any
    // symbol, then one for any state and the symbol, then any and any. Of
    // two at one level the later is kept, and said.
    const Rule *ruleFor(const std::string &state, const std::string &symbol)
    {
        // Stands in for a state with no rules of its own, so that b can be a reference in both
        // cases.
        static const Bucket kNone;
        const auto own = byState_.find(state);
        const Bucket &b = own == byState_.end() ? kNone : own->second;
        auto forSymbol = [&](const Bucket &bucket) {
            const auto it = bucket.bySymbol.find(symbol);
            return it == bucket.bySymbol.end() ? std::vector<const Rule *>() : it->second;
        };
        for (const std::vector<const Rule *> &level :
             {forSymbol(b), matching(b.wildcards, symbol), forSymbol(anyState_),
              matching(anyState_.wildcards, symbol)}) {
            if (level.empty())
                continue;
            for (std::size_t k = 1; k < level.size(); ++k)
                if (warnedPairs_.insert({level[k - 1]->line, level[k]->line}).second)
                    d_.warning(level[k]->line,
                               "state " + quoted(state) +
                                   " has two transitions for one symbol (lines " +
                                   cli::decimal(level[k - 1]->line) + " and " +
                                   cli::decimal(level[k]->line) +
                                   "): Zam keeps one a state and symbol, this later one");
            // The first level that has a rule decides, so a rule overridden by a stronger level
            // brings no warning.
            return level.back();
        }
        return nullptr;
    }

    // Gives a line such as 001 a 002 b R, with single spaces between the fields.
    Text line(const Text &state, unsigned char read, const Text &next, unsigned char write,
              Move move)
    {
        const char m = move == Move::Left ? 'L' : move == Move::Right ? 'R' : 'N';
        return state + " " + Text(1, static_cast<char>(read)) + " " + next + " " +
               Text(1, static_cast<char>(write)) + " " + Text(1, m);
    }

    std::vector<Text> transitionLines()
    {
        for (const Rule &r : m_.rules) {
            if (leftOut(r))
                d_.warning(r.line, "a transition out of " + quoted(r.from) + ", where " +
                                       m_.haltingWhy +
                                       ": Zam's run ends there too (in 000), "
                                       "so it is left out");
        }
        std::vector<Text> lines;
        for (const std::string &state : named_) {
            if (m_.halting.count(state)) {
                if (state == m_.start) {
                    d_.warning(0,
                               "the start state " + quoted(state) +
                                   " halts: 001 goes to 000 in one transition, whatever it reads");
                    // Each line writes back what it read and stays in place, so the tape reaches
                    // 000 unchanged. symbols_ includes the blank, so an empty tape halts as well.
                    for (const std::string &s : symbols_)
                        lines.push_back(line(kDefaultT.qinit, codeOf(s, 0), kDefaultT.qend,
                                             codeOf(s, 0), Move::Stay));
                }
                continue;
            }
            // One line a symbol, in the order of the rules that give them.
            std::vector<std::pair<int, Text>> ordered;
            for (const auto &[k, r] : chosen_[state]) {
                // A rule without a write puts back the symbol read, which for an expanded wildcard
                // differs from line to line.
                const std::string written = r->write.value_or(symbols_[k]);
                const auto number = numbers_.find(r->to.value_or(state));
                if (number == numbers_.end())
                    continue;
                ordered.emplace_back(r->line,
                                     line(numbers_[state], codeOf(symbols_[k], r->line),
                                          number->second, codeOf(written, r->line), r->move));
            }
            // The choices come in symbol order; this restores the order of the file's rules and,
            // being stable, keeps symbol order among the lines of one wildcard.
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (auto &[at, text] : ordered)
                lines.push_back(std::move(text));
        }
        return lines;
    }

    std::optional<Text> tapeInput()
    {
        if (!m_.hasInput)
            return std::nullopt;
        Text input;
        for (const std::string &s : m_.input)
            input += static_cast<char>(codeOf(s, m_.inputLine));
        // Blanks at the ends are what the fresh tape holds anyway.
        const std::size_t last = input.find_last_not_of(static_cast<char>(blank_));
        // With - as the blank, ab-- has its last symbol at 1 and is cut to ab; blanks alone give
        // npos and leave nothing. Blanks in front stay, since removing them would shift the
        // symbols after them.
        input.erase(last == Text::npos ? 0 : last + 1);
        if (input.empty())
            return std::nullopt;
        return input;
    }

    // The tape input as the program's last line: the editor line the
    // window captures holds 80 characters, and the loader stores the line
    // as a transition, which must not land on one of the program's.
    bool fitsAsLastLine(const Text &input, const std::vector<Text> &body)
    {
        if (input.size() > kEditorLineLength) {
            d_.warning(m_.inputLine, "the tape input is " + cli::decimal(input.size()) +
                                         " characters, more than the window's 80-character "
                                         "line: it is kept in a note (Nastro=)");
            return false;
        }
        const Text inputLine = editorLine(input);
        const LineFields fields(inputLine);
        const std::optional<int> row = rowOfStateText(fields.state());
        for (const Text &l : body) {
            const Text bodyLine = editorLine(l);
            const LineFields program(bodyLine);
            if (row && rowOfStateText(program.state()) == row && program.read() == fields.read()) {
                d_.warning(m_.inputLine,
                           "the tape input, as the program's last line, would load over the "
                           "line " +
                               utf8FromBytes(l) + ": it is kept in a note (Nastro=)");
                return false;
            }
        }
        return true;
    }

    void checkLength(const ZamProgram &p)
    {
        std::size_t characters = 0;
        // The 2 is the line end that programFileBytes() adds: a hundred transitions of 13
        // characters count as 1500.
        for (const Text &l : p.lines)
            characters += l.size() + 2;
        if (characters > kEditorCapacity)
            d_.error(0, "the Zam program would be " + cli::decimal(characters) +
                            " characters, more than the " + cli::decimal(kEditorCapacity) +
                            " the window's editor keeps");
    }

    const ForeignMachine &m_;
    Diagnostics &d_;
    // Accepted symbols only; the blank and the failed ones have no entry.
    std::map<std::string, unsigned char> codes_;
    std::set<std::pair<int, std::string>> reported_;
    std::set<std::pair<int, int>> warnedPairs_;
    std::map<std::string, Bucket> byState_;
    // chosen_ refers to this list by index, so it must not change once chooseRules() has filled
    // both.
    std::vector<std::string> symbols_;
    std::map<std::string, std::vector<std::pair<std::size_t, const Rule *>>> chosen_;
    std::set<std::string> usedStates_;
    Bucket anyState_;
    std::vector<std::string> alphabet_;
    std::set<unsigned char> used_;
    unsigned char blank_ = '-';
    // Several halting states may share one number, so a number does not always lead back to a
    // single state.
    std::map<std::string, Text> numbers_;
    std::vector<std::string> named_;
    std::vector<std::pair<Text, Text>> names_;
};

} // namespace

ZamProgram zamProgramOf(const ForeignMachine &machine, const Text &origin, Diagnostics &diagnostics)
{
    return Importer(machine, diagnostics).run(origin);
}

// The last line gets its line end too, and a program without lines gives no bytes.
Text programFileBytes(const ZamProgram &program)
{
    Text out;
    for (const Text &line : program.lines)
        out += line + "\r\n";
    return out;
}

} // namespace zam::interchange
