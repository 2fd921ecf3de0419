/*
 * Runs a machine in two independent ways and brings both to an Outcome that can be compared:
 * referenceRun interprets the text of the lines format directly, and zamRunOf puts the program's
 * bytes through Zam's engine. Cells are keyed by their distance from the start of the input and
 * blanks are left out, so differing blank characters and tape layouts do not matter. The import
 * and export helpers pass text from step to step while no error has been reported, and listed
 * turns diagnostics into the strings that the tests match.
 */
#include "interchange_support.h"

#include "charset/cp1252.h"
#include "machine/engine.h"
#include "machine/program_source.h"
#include "zamrun/common/decimal.h"
#include "zamrun/interchange/zam_export.h"

#include <ostream>
#include <sstream>

namespace zam::interchange {

// Stands in the namespace of Format, outside testing, because GoogleTest looks it up through the
// argument's type.
void PrintTo(Format format, std::ostream *out)
{
    *out << nameOf(format);
}

} // namespace zam::interchange

namespace zam::interchange::testing {

using namespace std::string_literals;

// The state is left out on purpose: one side gives the name from the rules and the other Zam's
// three digits, such as halt against 000. operator<< still prints it.
bool operator==(const Outcome &a, const Outcome &b)
{
    return a.cells == b.cells && a.head == b.head && a.transitions == b.transitions &&
           a.halted == b.halted;
}

std::ostream &operator<<(std::ostream &out, const Outcome &o)
{
    out << "{cells:";
    for (const auto &[at, s] : o.cells)
        out << " " << at << "=" << s;
    return out << ", head " << o.head << ", " << o.transitions << " transitions, "
               << (o.halted ? "halted" : "running") << " " << o.state << "}";
}

namespace {

struct ReferenceRule {
    std::string write, move, next;
};

std::vector<std::string> words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

} // namespace

Outcome referenceRun(const std::string &rules, const std::string &start,
                     const std::set<std::string> &halting, const std::string &input,
                     std::uint64_t limit)
{
    std::map<std::pair<std::string, std::string>, ReferenceRule> table;
    std::istringstream lines(rules);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> w = words(line.substr(0, line.find(';')));
        // Lines with fewer than five words, comments and empty lines among them, are passed over.
        // try_emplace keeps the first rule for a state and symbol, while import keeps the later
        // one, so duplicates can make the two runs differ.
        if (w.size() >= 5)
            table.try_emplace({w[0], w[1]}, ReferenceRule{w[2], w[3], w[4]});
    }
    std::map<std::int64_t, std::string> tape;
    for (std::size_t i = 0; i < input.size(); ++i)
        tape[static_cast<std::int64_t>(i)] = std::string(1, input[i]);
    auto at = [&](std::int64_t p) {
        const auto it = tape.find(p);
        return it == tape.end() ? std::string("_") : it->second;
    };
    Outcome o;
    o.state = start;
    for (;;) {
        // Tested ahead of the limit, so a run whose last allowed transition enters a halting state
        // counts as halted. A run that stops for want of a rule does not.
        o.halted = o.state.rfind("halt", 0) == 0 || halting.count(o.state) > 0;
        if (o.halted || o.transitions == limit)
            break;
        const std::string read = at(o.head);
        const ReferenceRule *rule = nullptr;
        // From the most specific to the least: the exact state and symbol, then the state with any
        // symbol, then any state with the symbol, then any of both.
        for (const auto &key : {std::make_pair(o.state, read), std::make_pair(o.state, "*"s),
                                std::make_pair("*"s, read), std::make_pair("*"s, "*"s)}) {
            if (const auto it = table.find(key); it != table.end()) {
                rule = &it->second;
                break;
            }
        }
        if (!rule)
            break;
        tape[o.head] = rule->write == "*" ? read : rule->write;
        if (rule->next != "*")
            o.state = rule->next;
        o.head += rule->move == "r" ? 1 : rule->move == "l" ? -1 : 0;
        ++o.transitions;
    }
    for (const auto &[p, s] : tape)
        if (s != "_")
            o.cells[p] = s;
    return o;
}

Outcome zamRunOf(const std::string &fileBytes, const std::string &qinit, const std::string &qend,
                 const std::string &blank, const std::string &tapeInput, std::uint64_t limit)
{
    const auto m = machineWithProgram(fileBytes);
    const CompiledProgram program(m->Transitions, qinit, qend);
    EngineRun run(program, blank, tapeInput, 0, TapeCells::Unbounded);
    run.run(limit);
    Outcome o;
    const EngineRun::Visited v = run.visited();
    const std::string_view cells = run.cells();
    // The index of position 0 within cells. With the head at index 5 and position -2 it is 7, and
    // cell 5 then maps back to -2.
    const std::int64_t origin = static_cast<std::int64_t>(run.headIndex()) - v.head;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] != blank.front())
            o.cells[static_cast<std::int64_t>(i) - origin] = utf8FromBytes(cells.substr(i, 1));
    o.head = v.head;
    o.transitions = run.transitions();
    o.halted = run.atFinal();
    o.state = utf8FromBytes(run.stateText());
    return o;
}

Outcome zamRun(const ZamProgram &program, const std::string &input, std::uint64_t limit)
{
    Text tape = bytesFromUtf8(input);
    // Test inputs write the blank as "_", which has to become the program's own. The conversion to
    // bytes comes first, so each character is one cell.
    for (char &c : tape)
        if (c == '_')
            c = program.blank.front();
    return zamRunOf(programFileBytes(program), "001", "000", program.blank, tape, limit);
}

Imported importText(Format format, const std::string &text)
{
    Imported i;
    // A format error thrown by the reader ends up among the other diagnostics, so callers check
    // one place. On any error in reading, the program stays empty.
    try {
        const ForeignMachine m = readFormat(format, text, i.diagnostics);
        if (!i.diagnostics.hasErrors())
            i.program = zamProgramOf(m, titleOf(format), i.diagnostics);
    } catch (const FormatError &e) {
        i.diagnostics.error(e.line, e.message);
    }
    return i;
}

RoundTrip exportAndImport(const std::string &programBytes, Format format)
{
    RoundTrip t;
    const ForeignMachine m = machineOfProgram(programBytes, {}, t.exportDiagnostics);
    // After a failed export, back stays as constructed, so look at exportDiagnostics before
    // trusting it.
    if (!t.exportDiagnostics.hasErrors())
        t.exported = writeFormat(format, m, t.exportDiagnostics);
    if (!t.exportDiagnostics.hasErrors())
        t.back = importText(format, t.exported);
    return t;
}

std::vector<std::string> listed(const Diagnostics &d)
{
    std::vector<std::string> out;
    for (const Diagnostic &each : d.all())
        out.push_back(cli::decimal(each.line) +
                      (each.severity == Diagnostic::Severity::Error ? ": error: " : ": warning: ") +
                      each.message);
    return out;
}

} // namespace zam::interchange::testing
