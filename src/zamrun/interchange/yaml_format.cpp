// The web visualiser's machines: input:, blank:, start state: and a table:
// mapping each state to its symbols (a symbol, or a list of them), each
// with a bare direction (L or R: move and stay in the state) or a map of
// write: and L: or R: naming the next state (none: the same state). A state
// without entries halts. The visualiser has no move that stays: zam-run
// writes one as a move right into a state "NEXT~stay" that moves left into
// NEXT whatever it reads, and reads such a pair back as the one move.

#include "zamrun/interchange/formats.h"
#include "zamrun/interchange/symbols.h"
#include "zamrun/interchange/yaml_reader.h"

#include <algorithm>
#include <map>
#include <set>

namespace zam::interchange {
namespace {

// Shared by foldStayStates and writeYaml, which must agree on it: a file written with another
// suffix would keep its helper states when read back.
constexpr std::string_view kStaySuffix = "~stay";

// Null nodes are refused along with lists and maps, so a state or symbol spelled ~ or null has to
// be in quotes.
std::string scalarText(const YamlNode &n, const std::string &what)
{
    if (n.kind != YamlNode::Kind::Scalar)
        throw FormatError{n.line, what + " must be a single value (a text in quotes)"};
    return n.text;
}

// A symbol of the table: the file's blank becomes "".
std::string symbolOf(const YamlNode &n, const std::string &blank)
{
    // The comparison needs the file's blank, which is why readYaml reads blank: before it goes
    // through the table.
    const std::string text = scalarText(n, "a symbol");
    return text == blank ? std::string() : text;
}

// Builds one rule from the instruction and then copies it for each symbol of the key. Next states
// are only noted in targets, with their lines, because the table may define them further down;
// readYaml checks them once the whole table is read.
void readInstruction(const std::string &state, const YamlNode &symbols, const YamlNode &value,
                     const std::string &blank, ForeignMachine &m,
                     std::vector<std::pair<std::string, int>> &targets)
{
    Rule r;
    r.from = state;
    r.line = symbols.line;
    // A bare direction leaves write and to unset, which the rest of this code takes as "keep the
    // symbol" and "stay in the state".
    if (value.kind == YamlNode::Kind::Scalar && (value.text == "L" || value.text == "R")) {
        r.move = value.text == "L" ? Move::Left : Move::Right;
    } else if (value.kind == YamlNode::Kind::Mapping) {
        bool moved = false;
        for (const auto &[key, v] : value.entries) {
            const std::string k = scalarText(key, "a key of an instruction");
            if (k == "write") {
                r.write = symbolOf(v, blank);
            } else if (k == "L" || k == "R") {
                // A second direction is refused whether it is the other one or the same one again.
                if (moved)
                    throw FormatError{key.line, "an instruction moves both L and R"};
                moved = true;
                r.move = k == "L" ? Move::Left : Move::Right;
                // {write: '1', L} and {write: '1', L: } both arrive here with a null value, so to
                // stays unset and the machine remains in its state.
                if (v.kind != YamlNode::Kind::Null) {
                    r.to = scalarText(v, "the next state");
                    targets.emplace_back(*r.to, v.line);
                }
            } else {
                throw FormatError{key.line,
                                  "an instruction holds write:, L: or R:, not " + quoted(k)};
            }
        }
        if (!moved)
            throw FormatError{value.line, "an instruction must move: L or R"};
    } else {
        throw FormatError{value.line, "an instruction is L, R or {write: ..., L: ...} / {R: ...}"};
    }
    // A key such as ['0', '1'] gives two rules that differ only in the symbol they read, both
    // carrying the line of the key.
    std::vector<const YamlNode *> keys;
    if (symbols.kind == YamlNode::Kind::Sequence)
        for (const YamlNode &item : symbols.items)
            keys.push_back(&item);
    else
        keys.push_back(&symbols);
    for (const YamlNode *key : keys) {
        Rule each = r;
        each.read = {Read::Kind::Symbol, symbolOf(*key, blank)};
        m.rules.push_back(std::move(each));
    }
}

// Every symbol the machine reads, writes or holds in its input, the blank
// last.
std::vector<std::string> alphabetOf(const ForeignMachine &m)
{
    std::vector<std::string> symbols;
    std::set<std::string> seen;
    // The blank, held as "", is left out here and appended once at the end. The set drops repeats
    // while the vector keeps the order of first appearance, so the same machine gives the same
    // list each time.
    auto add = [&](const std::string &s) {
        if (!s.empty() && seen.insert(s).second)
            symbols.push_back(s);
    };
    for (const Rule &r : m.rules) {
        add(r.read.symbol);
        // A rule without a write leaves the symbol it read on the tape.
        add(r.write.value_or(r.read.symbol));
    }
    for (const std::string &s : m.input)
        add(s);
    symbols.push_back({});
    return symbols;
}

// The moves right into a "NEXT~stay" state that moves left into NEXT on
// every symbol of the machine, read back as moves that stay.
void foldStayStates(ForeignMachine &m)
{
    // Taken once, before any fold removes rules, so that each helper is held against the full set
    // of symbols.
    const std::vector<std::string> alphabet = alphabetOf(m);
    // The index moves on only when nothing was folded: after removeState(i) the same index stands
    // for the next state. The name is copied because it is still needed once the state is gone.
    for (std::size_t i = 0; i < m.states.size();) {
        const std::string helper = m.states[i];
        // The name must be longer than the suffix, so a state called just "~stay" is an ordinary
        // state. "q1~stay" has 7 characters, of which the last 5 are cut, leaving "q1".
        const bool named = helper.size() > kStaySuffix.size() &&
                           helper.compare(helper.size() - kStaySuffix.size(), kStaySuffix.size(),
                                          kStaySuffix) == 0;
        const std::string next = named ? helper.substr(0, helper.size() - kStaySuffix.size()) : "";
        // out picks the helper's own rules; in picks the rules of other states that lead into it.
        // An unset to counts as the rule's own state.
        auto out = [&](const Rule &r) { return !r.anyState && r.from == helper; };
        auto in = [&](const Rule &r) { return r.to.value_or(r.from) == helper && !out(r); };
        // A fold must not change what the machine does. The start state is kept, as a run
        // beginning there makes the left move without a right move before it. Each rule out must
        // only step left into next, and each rule in must step right, so that the two cancel out.
        // A symbol without a rule would make the helper halt, hence the test against the whole
        // alphabet.
        const bool folds =
            named && m.hasState(next) && helper != m.start &&
            std::any_of(m.rules.begin(), m.rules.end(), out) &&
            std::all_of(m.rules.begin(), m.rules.end(),
                        [&](const Rule &r) {
                            return !out(r) || (r.move == Move::Left && !r.write && r.to == next);
                        }) &&
            std::all_of(m.rules.begin(), m.rules.end(),
                        [&](const Rule &r) { return !in(r) || r.move == Move::Right; }) &&
            std::all_of(alphabet.begin(), alphabet.end(), [&](const std::string &symbol) {
                return std::any_of(m.rules.begin(), m.rules.end(), [&](const Rule &r) {
                    return out(r) && r.read.symbol == symbol;
                });
            });
        if (!folds) {
            ++i;
            continue;
        }
        // For example, q0 reading 'a' with R: 'q1~stay' becomes a move that stays and goes to q1.
        // What the rule writes is left as it was.
        for (Rule &r : m.rules)
            if (in(r)) {
                r.move = Move::Stay;
                r.to = next;
            }
        m.rules.erase(std::remove_if(m.rules.begin(), m.rules.end(), out), m.rules.end());
        m.removeState(i);
        m.halting.erase(helper);
    }
}

} // namespace

// Turns the text into a machine in a fixed order: blank, start state, input, table, then the next
// states that the table lacks, and the folding last. Faults that leave no usable structure throw a
// FormatError, while the others go to d and reading goes on.
ForeignMachine readYaml(std::string_view text, Diagnostics &d)
{
    ForeignMachine m;
    // The overload with one argument is the general YAML reader, which gives the tree of nodes.
    const YamlNode doc = readYaml(text);
    if (doc.kind != YamlNode::Kind::Mapping)
        throw FormatError{doc.line, "expected a machine: keys input:, blank:, start state: and "
                                    "table:"};
    for (const auto &[key, value] : doc.entries) {
        // A key that is a list, a map or null becomes "" here, and so gets the same warning as an
        // unknown key.
        const std::string k = key.kind == YamlNode::Kind::Scalar ? key.text : std::string();
        if (k != "input" && k != "blank" && k != "start state" && k != "table")
            d.warning(key.line, "the key " + quoted(k) + " is not read");
    }
    const YamlNode *blank = doc.value("blank");
    if (!blank)
        throw FormatError{doc.line, "no blank: (the blank symbol)"};
    m.blankSpelling = scalarText(*blank, "blank:");
    // Code points are counted, not bytes, so a blank such as '□', three bytes in UTF-8, is one
    // character. A space has to be quoted, since a bare one is read as null and refused above.
    if (const std::optional<std::u32string> chars = codePointsOfUtf8(*m.blankSpelling);
        !chars || chars->size() != 1)
        throw FormatError{blank->line, "blank: must be one character"};
    const YamlNode *start = doc.value("start state");
    if (!start)
        throw FormatError{doc.line, "no start state:"};
    m.start = scalarText(*start, "start state:");
    const YamlNode *table = doc.value("table");
    if (!table || table->kind != YamlNode::Kind::Mapping)
        throw FormatError{table ? table->line : doc.line,
                          "no table: mapping each state to its symbols"};
    // A bare input: means no input at all, whereas input: '' is an empty one and sets hasInput.
    if (const YamlNode *input = doc.value("input"); input && input->kind != YamlNode::Kind::Null) {
        const std::optional<std::u32string> chars = codePointsOfUtf8(scalarText(*input, "input:"));
        if (!chars)
            throw FormatError{input->line, "input: is not valid UTF-8"};
        // Each code point fills one cell. With the blank '_' the input 1_1 becomes "1", "", "1".
        // The reader keeps plain scalars as text, so the zeros in front of 0011 survive.
        for (char32_t u : *chars) {
            const std::string s = utf8OfCodePoint(u);
            m.input.push_back(s == *m.blankSpelling ? std::string() : s);
        }
        m.hasInput = true;
        m.inputLine = input->line;
    }
    std::vector<std::pair<std::string, int>> targets;
    for (const auto &[key, value] : table->entries) {
        const std::string state = scalarText(key, "a state's name");
        m.addState(state, key.line);
        // A state with nothing after its colon and one with {} both halt.
        if (value.kind == YamlNode::Kind::Null ||
            (value.kind == YamlNode::Kind::Mapping && value.entries.empty())) {
            m.halting.insert(state);
            continue;
        }
        if (value.kind != YamlNode::Kind::Mapping)
            throw FormatError{value.line,
                              "state " + quoted(state) + " must map its symbols to instructions"};
        for (const auto &[symbols, instruction] : value.entries)
            readInstruction(state, symbols, instruction, *m.blankSpelling, m, targets);
    }
    if (!m.hasState(m.start))
        d.error(start->line, "the start state " + quoted(m.start) + " is not in the table");
    // This has to wait until the whole table is read, or a state defined below its first use would
    // be taken as missing. A name is added on its first turn, so it is warned about once however
    // many rules lead to it.
    for (const auto &[name, line] : targets)
        if (m.addState(name, line)) {
            d.warning(line, "state " + quoted(name) +
                                " is not in the table: it has no entries, so it halts");
            m.halting.insert(name);
        }
    // Comes last because it weighs all the rules and symbols of the machine; a part of them could
    // make a helper look complete when it is not.
    foldStayStates(m);
    return m;
}

namespace {

// In single quotes the only character with a meaning is the quote itself, written twice: it's
// becomes 'it''s'. Quoting everything also keeps names such as ~ or null from being read as null.
std::string yamlQuoted(const std::string &text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// The reverse of symbolOf: the inner "" becomes the file's spelling of the blank.
std::string yamlSymbol(const std::string &symbol, const std::string &blank)
{
    return yamlQuoted(symbol.empty() ? blank : symbol);
}

} // namespace

// Writes one line for each rule under its state, then the helper states for the moves that stay.
// The text is returned even when errors went to d, so a caller has to look there before using it.
std::string writeYaml(const ForeignMachine &m, Diagnostics &d)
{
    const std::string blank = m.blankSpelling.value_or("-");
    std::string out = "# " + std::string(kExportedBy) + ".\n";
    if (m.hasInput) {
        std::string input;
        for (const std::string &s : m.input)
            input += s.empty() ? blank : s;
        out += "input: " + yamlQuoted(input) + "\n";
    }
    out += "blank: " + yamlQuoted(blank) + "\nstart state: " + yamlQuoted(m.start) + "\ntable:\n";
    std::set<std::string> names(m.states.begin(), m.states.end());
    for (const Rule &r : m.rules) {
        // Inside the machine the blank is "", so a real symbol spelled like the blank would be
        // read back as the blank. With the blank '-', a rule that writes "-" is such a case.
        const std::string &symbol = r.write.value_or(r.read.symbol);
        if (symbol == blank || r.read.symbol == blank)
            d.error(r.line, "the symbol " + quoted(blank) +
                                " is the blank in the YAML file: the machine cannot also write "
                                "or read it as a symbol");
    }
    // One helper serves all the rules that stay and go on in the same next state, so each target
    // is listed once.
    std::vector<std::string> stayTargets;
    for (const std::string &state : m.states) {
        out += "  " + yamlQuoted(state) + ":\n";
        bool any = false;
        for (const Rule &r : m.rules) {
            if (r.from != state)
                continue;
            any = true;
            // A rule that reads 'a', writes 'b' and stays on the way to q1 becomes 'a': {write:
            // 'b', R: 'q1~stay'}. Its move is already "R", as only Left gives "L", and the helper
            // makes up for it.
            std::string next = r.to.value_or(r.from);
            std::string move = r.move == Move::Left ? "L" : "R";
            if (r.move == Move::Stay) {
                if (std::find(stayTargets.begin(), stayTargets.end(), next) == stayTargets.end())
                    stayTargets.push_back(next);
                next += kStaySuffix;
            }
            out += "    " + yamlSymbol(r.read.symbol, blank) +
                   ": {write: " + yamlSymbol(r.write.value_or(r.read.symbol), blank) + ", " + move +
                   ": " + yamlQuoted(next) + "}\n";
        }
        if (!any && !m.halting.count(state))
            d.warning(0, "state " + quoted(state) +
                             " has no lines: in the visualiser a run that gets there halts, in "
                             "Zam it goes on in the empty state");
    }
    // The helpers come after the states because the list of targets is complete only now. After
    // the step right the head may stand on any symbol, so the helper lists them all, blank
    // included: ['a', 'b', '-']: {L: 'q1'}. One left out would halt the run there.
    if (!stayTargets.empty()) {
        std::string symbols;
        for (const std::string &s : alphabetOf(m))
            symbols += (symbols.empty() ? "" : ", ") + yamlSymbol(s, blank);
        for (const std::string &next : stayTargets) {
            const std::string helper = next + std::string(kStaySuffix);
            // A state of that name would put the same key into the table twice, which the reader
            // refuses.
            if (names.count(helper))
                d.error(0, "state " + quoted(helper) +
                               " is taken: it would stand for a move that stays");
            out += "  " + yamlQuoted(helper) + ":\n    [" + symbols + "]: {L: " + yamlQuoted(next) +
                   "}\n";
        }
    }
    return out;
}

} // namespace zam::interchange
