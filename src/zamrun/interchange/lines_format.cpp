// The web simulator's programs: one rule a line, "current-state
// current-symbol new-symbol direction new-state", ";" opening a comment, "_"
// the blank, "*" as the state or symbol read matching any, "*" as the symbol
// written or the new state keeping the one there, directions l, r and *
// (stay); the run starts in state 0 and halts in a state whose name begins
// with "halt". A sixth field "!" (a breakpoint) is allowed.

#include "zamrun/interchange/formats.h"
#include "zamrun/interchange/symbols.h"

#include <map>
#include <set>

namespace zam::interchange {
namespace {

constexpr std::string_view kStart = "0";
constexpr std::string_view kHaltPrefix = "halt";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string> fieldsOf(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t from = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > from)
            fields.emplace_back(line.substr(from, i - from));
    }
    return fields;
}

std::string symbolOf(const std::string &field)
{
    return field == "_" ? std::string() : field;
}

bool isHalting(std::string_view name)
{
    return name.substr(0, kHaltPrefix.size()) == kHaltPrefix;
}

// The comment that zam-run export writes for the tape input.
bool readInputComment(std::string_view comment, int line, ForeignMachine &m)
{
    const std::vector<std::string> fields = fieldsOf(comment);
    if (fields.size() != 2 || fields[0] != kInputComment)
        return false;
    const std::optional<std::u32string> chars = codePointsOfUtf8(fields[1]);
    if (!chars)
        return false;
    m.input.clear();
    for (char32_t u : *chars)
        m.input.push_back(symbolOf(utf8OfCodePoint(u)));
    m.hasInput = true;
    m.inputLine = line;
    return true;
}

} // namespace

ForeignMachine readLines(std::string_view text, Diagnostics &d)
{
    ForeignMachine m;
    m.start = std::string(kStart);
    m.haltingWhy = "the simulator's run ends in a state whose name begins with \"halt\"";
    std::vector<std::pair<std::string, int>> targets;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int number = 0;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, end - from);
        from = end + 1;
        ++number;
        const std::size_t semicolon = line.find(';');
        if (semicolon != std::string_view::npos) {
            const std::string_view before = line.substr(0, semicolon);
            if (fieldsOf(before).empty() && readInputComment(line.substr(semicolon + 1), number, m))
                continue;
            line = before;
        }
        std::vector<std::string> f = fieldsOf(line);
        if (f.empty())
            continue;
        if (f.size() == 6 && f[5] == "!")
            f.pop_back();
        if (f.size() != 5) {
            d.error(number, "expected five fields (current-state current-symbol new-symbol "
                            "direction new-state), found " +
                                std::string(f.size() < 5 ? "fewer" : "more"));
            continue;
        }
        Rule r;
        r.line = number;
        if (f[0] == "*") {
            r.anyState = true;
        } else {
            r.from = f[0];
            m.addState(f[0], number);
        }
        r.read = f[1] == "*" ? Read{Read::Kind::Any, {}} : Read{Read::Kind::Symbol, symbolOf(f[1])};
        if (f[2] != "*")
            r.write = symbolOf(f[2]);
        if (f[3] == "l" || f[3] == "L")
            r.move = Move::Left;
        else if (f[3] == "r" || f[3] == "R")
            r.move = Move::Right;
        else if (f[3] == "*")
            r.move = Move::Stay;
        else {
            d.error(number, "the direction " + quoted(f[3]) + " is not l, r or *");
            continue;
        }
        if (f[4] != "*") {
            r.to = f[4];
            targets.emplace_back(f[4], number);
        }
        m.rules.push_back(std::move(r));
    }
    // States named only as new states come after those that have rules, in
    // the order of their names: an order a file written back keeps.
    std::map<std::string, int> entered;
    for (const auto &[name, line] : targets)
        if (!m.hasState(name))
            entered.try_emplace(name, line);
    for (const auto &[name, line] : entered)
        m.addState(name, line);
    for (const std::string &s : m.states)
        if (isHalting(s))
            m.halting.insert(s);
    if (!m.hasState(m.start))
        d.warning(0, "no rule for state 0, where the simulator's run starts: it stops at once");
    return m;
}

namespace {

// A symbol as the format writes it; "_" for the blank.
std::string linesSymbol(const std::string &symbol, int line, Diagnostics &d)
{
    if (symbol.empty())
        return "_";
    if (symbol == "_" || symbol == "*" || symbol == ";")
        d.error(line, "the symbol " + quoted(symbol) +
                          " cannot be written in the lines format, which reads it as " +
                          (symbol == "_"   ? "the blank"
                           : symbol == "*" ? "a wildcard"
                                           : "a comment"));
    return symbol;
}

const char *direction(Move move)
{
    switch (move) {
    case Move::Left:
        return "l";
    case Move::Right:
        return "r";
    case Move::Stay:
        break;
    }
    return "*";
}

// The names the format can take: the start is 0, the halting states begin
// with "halt", no other does, and none holds a blank, a ";" or is "*".
std::map<std::string, std::string> linesNames(const ForeignMachine &m, Diagnostics &d)
{
    std::map<std::string, std::string> names;
    std::set<std::string> taken;
    // The start and the halting states are renamed by the format's own
    // rule, any other state only when its name cannot stand.
    auto give = [&](const std::string &state, std::string name, bool byRule) {
        for (char &c : name)
            if (isBlank(c) || c == ';')
                c = '_';
        if (name == "*")
            name = "_*";
        while (taken.count(name))
            name += "'";
        if (name != state && !byRule)
            d.warning(0, "state " + quoted(state) + " is called " + quoted(name) +
                             " in the lines format");
        taken.insert(name);
        names[state] = name;
    };
    taken.insert(std::string(kStart));
    names[m.start] = std::string(kStart);
    for (const std::string &s : m.states) {
        if (s == m.start)
            continue;
        if (m.halting.count(s))
            give(s, isHalting(s) ? s : std::string(kHaltPrefix) + "-" + s, true);
        else
            give(s, isHalting(s) || s == kStart ? "s-" + s : s, false);
    }
    return names;
}

} // namespace

std::string writeLines(const ForeignMachine &m, Diagnostics &d)
{
    if (m.halting.count(m.start))
        d.error(0, "the run ends where it starts (Qinit is Qend): in the lines format the start "
                   "state 0 cannot halt");
    const std::map<std::string, std::string> names = linesNames(m, d);
    std::string out = "; " + std::string(kExportedBy) + ".\n";
    if (m.hasInput) {
        std::string input;
        for (const std::string &s : m.input)
            input += linesSymbol(s, m.inputLine, d);
        out += "; " + std::string(kInputComment) + " " + input + "\n";
    }
    for (const Rule &r : m.rules) {
        out += names.at(r.from) + " " + linesSymbol(r.read.symbol, r.line, d) + " " +
               linesSymbol(r.write.value_or(r.read.symbol), r.line, d) + " " + direction(r.move) +
               " " + names.at(r.to.value_or(r.from)) + "\n";
    }
    return out;
}

} // namespace zam::interchange
