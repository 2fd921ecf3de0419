// JFLAP's Turing machine files: <structure><type>turing</type><automaton>
// with <state id name> (<initial/>, <final/>) and <transition> (<from>,
// <to>, <read>, <write>, <move>). An empty <read/> or <write/> is the blank;
// JFLAP 7's "~" reads any symbol or writes back the one read, and "!a" reads
// any symbol but a.

#include "zamrun/interchange/formats.h"
#include "zamrun/interchange/symbols.h"
#include "zamrun/interchange/xml_reader.h"

#include "zamrun/common/decimal.h"
#include "zamrun/common/xml_text.h"

#include <algorithm>
#include <map>

namespace zam::interchange {
namespace {

// Strips the four characters XML counts as white space from both ends: "\n 3 \n" gives "3".
std::string trimmed(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    // Text of white space alone ends here; going on would call substr with npos, which throws.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// A missing child and an empty one both give "", so a transition without <read> reads the blank
// just as <read/> does. The text is not trimmed here; callers trim where white space carries no
// meaning.
std::string childText(const XmlElement &e, std::string_view name)
{
    const XmlElement *c = e.child(name);
    return c ? c->text : std::string();
}

// These faults throw instead of going into Diagnostics, because nothing after them could be read
// as a machine Zam can run.
void checkStructure(const XmlElement &root)
{
    if (root.name != "structure")
        throw FormatError{root.line,
                          "not a JFLAP file: its root is <" + root.name + ">, not <structure>"};
    const std::string type = trimmed(childText(root, "type"));
    if (type != "turing")
        throw FormatError{root.line, "not a Turing machine: JFLAP's <type> is \"" + type +
                                         "\", not \"turing\""};
    // The element is optional: a file without <tapes> is taken to have a single tape.
    if (const XmlElement *tapes = root.child("tapes"); tapes && trimmed(tapes->text) != "1")
        throw FormatError{tapes->line, "a machine of " + trimmed(tapes->text) +
                                           " tapes: Zam's machine has a single tape"};
}

// A comment's text with the references zam-run export writes in it read,
// as character data's are; as it stands where it is no character data.
std::string referencesRead(const std::string &comment)
{
    if (comment.find('&') == std::string::npos)
        return comment;
    // The wrapper element gives the XML reader a root, so that "input: a&#45;b" comes back as
    // "input: a-b".
    try {
        return readXml("<input>" + comment + "</input>").text;
    } catch (const FormatError &) {
        return comment;
    }
}

// The input that zam-run export keeps in a comment.
void readInputComment(const XmlElement &e, ForeignMachine &m)
{
    for (const std::string &comment : e.comments) {
        const std::string text = trimmed(referencesRead(comment));
        // rfind with position 0 matches at the start only, which makes it a prefix test.
        if (text.rfind(kInputComment, 0) != 0)
            continue;
        const std::optional<std::u32string> chars =
            codePointsOfUtf8(trimmed(text.substr(kInputComment.size())));
        if (!chars)
            continue;
        // A later matching comment replaces an earlier one instead of adding to it.
        m.input.clear();
        // Each code point becomes one tape cell, so "ab1" fills three.
        for (char32_t u : *chars)
            m.input.push_back(utf8OfCodePoint(u));
        m.hasInput = true;
        // This is the line of the element that holds the comment, not of the comment itself.
        m.inputLine = e.line;
    }
}

// "!a" gives AnyBut with "a", and "!" alone gives AnyBut with the empty symbol, the blank. Other
// text, the empty one included, is a plain symbol.
Read readOf(const std::string &text)
{
    if (text == "~")
        return {Read::Kind::Any, {}};
    if (!text.empty() && text[0] == '!')
        return {Read::Kind::AnyBut, text.substr(1)};
    return {Read::Kind::Symbol, text};
}

} // namespace

// States are read before transitions, since a transition names its states by id and can be
// resolved only once the ids are known. A fault in one state or transition is recorded and that
// element skipped, so the rest is still checked.
ForeignMachine readJff(std::string_view text, Diagnostics &d)
{
    ForeignMachine m;
    m.haltingWhy = "JFLAP's run ends when it enters a final state";
    const XmlElement root = readXml(text);
    checkStructure(root);
    const XmlElement *automaton = root.child("automaton");
    if (!automaton)
        throw FormatError{root.line, "no <automaton> in the <structure>"};
    if (const XmlElement *block = automaton->child("block"))
        throw FormatError{block->line, "a machine of building blocks (<block>): Zam reads "
                                       "plain Turing machines of <state> elements only"};
    // The comments of <automaton> are read second, so an input there wins over one directly under
    // <structure>.
    readInputComment(root, m);
    readInputComment(*automaton, m);

    // The file links states by id, while the machine's rules use names; this map translates.
    std::map<std::string, std::string> nameOfId;
    std::map<std::string, int> idCount;
    for (const XmlElement *state : automaton->childrenNamed("state")) {
        const std::optional<std::string> id = state->attribute("id");
        if (!id) {
            d.error(state->line, "a <state> without an id");
            continue;
        }
        if (nameOfId.count(*id)) {
            d.error(state->line, "a second <state> with the id " + quoted(*id));
            continue;
        }
        // A state without a name is called after its id: id 3 gives "q3".
        std::string name = state->attribute("name").value_or("q" + *id);
        // Rules refer to states by name, so two states sharing one would merge. A second "q1" with
        // the id 4 becomes "q1#4".
        if (m.hasState(name)) {
            const std::string unique = name + "#" + *id;
            d.warning(state->line, "a second state named " + quoted(name) + ": it is called " +
                                       quoted(unique) + " in the note");
            name = unique;
        }
        nameOfId[*id] = name;
        m.addState(name, state->line);
        if (state->child("initial")) {
            // The first initial state is kept; a further one is an error.
            if (!m.start.empty())
                d.error(state->line, "a second initial state, " + quoted(name) + " (the first is " +
                                         quoted(m.start) + ")");
            else
                m.start = name;
        }
        if (state->child("final"))
            m.halting.insert(name);
    }
    if (m.start.empty())
        d.error(automaton->line, "no initial state (<initial/> in one <state>)");

    for (const XmlElement *t : automaton->childrenNamed("transition")) {
        Rule r;
        r.line = t->line;
        const std::string from = trimmed(childText(*t, "from"));
        const std::string to = trimmed(childText(*t, "to"));
        const auto fromName = nameOfId.find(from);
        const auto toName = nameOfId.find(to);
        if (fromName == nameOfId.end() || toName == nameOfId.end()) {
            d.error(t->line, "a transition between states that are not there (<from>" + from +
                                 "</from>, <to>" + to + "</to>)");
            continue;
        }
        // A <read> without the tape attribute is taken to mean the only tape.
        if (t->child("read") && t->child("read")->attribute("tape")) {
            const std::string tape = *t->child("read")->attribute("tape");
            if (tape != "1") {
                d.error(t->line, "a transition on tape " + tape + ": Zam's machine has one tape");
                continue;
            }
        }
        r.from = fromName->second;
        r.to = toName->second;
        // Symbols are not trimmed, unlike ids and moves: a space inside <read> is kept as a symbol
        // and not turned into the blank.
        r.read = readOf(childText(*t, "read"));
        const std::string write = childText(*t, "write");
        // For "~" the write stays unset, which stands for keeping the symbol that was read.
        if (write != "~")
            r.write = write;
        const std::string move = trimmed(childText(*t, "move"));
        if (move == "R")
            r.move = Move::Right;
        else if (move == "L")
            r.move = Move::Left;
        else if (move == "S")
            r.move = Move::Stay;
        else {
            d.error(t->line, "the move " + quoted(move) + " is not R, L or S");
            continue;
        }
        m.rules.push_back(std::move(r));
    }
    return m;
}

namespace {

// The tape input in zam-run's comment: as character data, each "-" a
// reference too, since a comment may hold no "--" nor end with "-"; the
// reader takes the references back.
std::string inputCommentText(std::string_view input)
{
    // xmlText must run before the hyphens are replaced, or it would escape the "&" of each new
    // reference. "a--b" becomes "a&#45;&#45;b".
    std::string out;
    for (char c : cli::xmlText(input))
        out += c == '-' ? std::string("&#45;") : std::string(1, c);
    return out;
}

// A name or symbol as the file holds it; a control character XML 1.0
// cannot hold is an error at the line (symbols are refused before).
std::string xmlOf(const std::string &text, int line, Diagnostics &d)
{
    // The error is only recorded and the text still returned, so the writer can go on and find
    // further ones.
    if (!cli::xmlHoldsWhole(text))
        d.error(line, "a state's name holds a control character, which a .jff file (XML 1.0) "
                      "cannot hold");
    return cli::xmlText(text);
}

// A symbol as <read> or <write> holds it; "" for the blank.
std::string jffSymbol(const std::string &symbol, int line, Diagnostics &d)
{
    // readOf would take either symbol, standing alone, for a wildcard, so the file would not read
    // back as the same machine.
    if (symbol == "~" || symbol == "!")
        d.error(line, "the symbol " + quoted(symbol) +
                          " cannot be written in a .jff file: JFLAP reads it as a wildcard");
    return xmlOf(symbol, line, d);
}

const char *moveLetter(Move move)
{
    switch (move) {
    case Move::Left:
        return "L";
    case Move::Right:
        return "R";
    case Move::Stay:
        break;
    }
    return "S";
}

// JFLAP draws each state where the file puts it: a grid, eight a row.
std::string coordinate(std::size_t index)
{
    // State 10 has column 2 and row 1, which gives x 400.0 and y 250.0.
    return cli::decimal(100 + 150 * index) + ".0";
}

} // namespace

// Each rule is written from its from state and its read symbol alone; the kind of read and
// anyState are not looked at, so wildcards have to be expanded beforehand.
std::string writeJff(const ForeignMachine &m, Diagnostics &d)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"
                      "<!--" +
                      std::string(kExportedBy) +
                      ".-->\n<structure>\n\t<type>turing</type>\n"
                      "\t<automaton>\n";
    if (m.hasInput) {
        std::string input;
        for (const std::string &s : m.input)
            input += s;
        // A blank cell is an empty string and would vanish when the cells are joined: "a", blank,
        // "b" would read back as "ab". The whole input is therefore left out, with a warning.
        if (std::find(m.input.begin(), m.input.end(), std::string()) != m.input.end())
            d.warning(m.inputLine, "the tape input holds the blank, which a .jff file cannot "
                                   "write: it is left out");
        else
            out +=
                "\t\t<!--" + std::string(kInputComment) + " " + inputCommentText(input) + "-->\n";
    }
    // A state's id is its index in m.states, and the transitions below look it up by name.
    std::map<std::string, std::size_t> ids;
    for (std::size_t i = 0; i < m.states.size(); ++i) {
        const std::string &name = m.states[i];
        ids[name] = i;
        out += "\t\t<state id=\"" + cli::decimal(i) + "\" name=\"" +
               xmlOf(name, m.stateLines[i], d) + "\">\n";
        out += "\t\t\t<x>" + coordinate(i % 8) + "</x>\n\t\t\t<y>" + coordinate(i / 8) + "</y>\n";
        if (name == m.start)
            out += "\t\t\t<initial/>\n";
        if (m.halting.count(name))
            out += "\t\t\t<final/>\n";
        out += "\t\t</state>\n";
    }
    for (const Rule &r : m.rules) {
        // A rule without a new state stays in its own. at() throws if a rule names a state missing
        // from m.states.
        out += "\t\t<transition>\n\t\t\t<from>" + cli::decimal(ids.at(r.from)) +
               "</from>\n\t\t\t<to>" + cli::decimal(ids.at(r.to.value_or(r.from))) + "</to>\n";
        const std::string read = jffSymbol(r.read.symbol, r.line, d);
        // An unset write puts back the symbol read, so a rule that reads "a" and keeps it gets
        // <write>a</write>.
        const std::string write = jffSymbol(r.write.value_or(r.read.symbol), r.line, d);
        out += read.empty() ? "\t\t\t<read/>\n" : "\t\t\t<read>" + read + "</read>\n";
        out += write.empty() ? "\t\t\t<write/>\n" : "\t\t\t<write>" + write + "</write>\n";
        out += "\t\t\t<move>" + std::string(moveLetter(r.move)) + "</move>\n\t\t</transition>\n";
    }
    out += "\t</automaton>\n</structure>\n";
    return out;
}

} // namespace zam::interchange
