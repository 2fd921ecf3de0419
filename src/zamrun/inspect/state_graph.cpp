#include "zamrun/inspect/state_graph.h"

#include "machine/machine.h"
#include "zamrun/common/decimal.h"
#include "zamrun/common/output.h"

#include <algorithm>
#include <map>
#include <optional>

namespace zam::cli {
namespace {

// A symbol as an edge label shows it: a blank as "␣", a control character as
// "�", any other as its UTF-8 character.
std::string symbolLabel(char c)
{
    if (c == ' ')
        return "\u2423";
    return printable(std::string_view(&c, 1));
}

const char *const kFinalId = "final";

bool isThreeDigits(std::string_view text)
{
    return text.size() == 3 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string rowId(int row)
{
    return "s" + decimal(row);
}

// Quotes and backslashes are escaped; a line feed becomes DOT's centred
// line break.
std::string dotQuoted(std::string_view utf8)
{
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

class GraphBuilder {
public:
    GraphBuilder(const Text &qinit, const Text &qend) : qinit_(qinit), qend_(qend) {}

    void addEntry(const ProgramLine &line)
    {
        const std::string from = stateNode(*line.row);
        // A next state that is not three digits (HLT) is a state of its
        // own text: the run compares it with Qend as text.
        const std::string to = targetOf(line.nextState(), !isThreeDigits(line.nextState()));
        const std::string label = symbolLabel(static_cast<char>(line.code)) + "/" +
                                  symbolLabel(line.written()) + "," + symbolLabel(line.move());
        edges_[{from, to}].emplace(line.code, label);
    }

    StateGraph finish()
    {
        nodeOf(targetOf(qinit_), true);
        StateGraph g;
        for (auto &[key, node] : nodes_)
            g.nodes.push_back(node);
        for (auto &[ends, labels] : edges_) {
            GraphEdge e{ends.first, ends.second, {}};
            for (auto &[code, label] : labels)
                e.labels.push_back(label);
            g.edges.push_back(std::move(e));
        }
        return g;
    }

private:
    std::string stateNode(int row)
    {
        nodeOf(rowId(row), false, stateName(row));
        return rowId(row);
    }

    // Where a next state (or Qinit) leads: the final node when it equals Qend
    // as text, as the run compares it; else its table row, or, outside the
    // table or when ownNode, a node of its own named by its text.
    std::string targetOf(std::string_view state, bool ownNode = false)
    {
        if (state == qend_) {
            nodeOf(kFinalId, false, printable(qend_));
            return kFinalId;
        }
        if (std::optional<int> row = rowOfStateText(state); row && !ownNode)
            return stateNode(*row);
        const std::string id = "t" + printable(state);
        nodeOf(id, false, printable(state));
        return id;
    }

    void nodeOf(const std::string &id, bool initial, const std::string &label = {})
    {
        auto [it, inserted] =
            nodes_.try_emplace(order(id), GraphNode{id, label, false, id == kFinalId});
        it->second.initial = it->second.initial || initial;
    }

    // Nodes in the order of their rows, the others after them.
    std::pair<int, std::string> order(const std::string &id) const
    {
        if (id.front() == 's')
            return {std::stoi(id.substr(1)), id};
        return {id == kFinalId ? 1 << 30 : (1 << 30) - 1, id};
    }

    const Text &qinit_;
    const Text &qend_;
    std::map<std::pair<int, std::string>, GraphNode> nodes_;
    std::map<std::pair<std::string, std::string>, std::map<int, std::string>> edges_;
};

} // namespace

StateGraph buildStateGraph(const ProgramText &program, const Text &qinit, const Text &qend)
{
    GraphBuilder builder(qinit, qend);
    for (const ProgramLine &line : program.lines)
        if (line.kind == LineKind::Program && line.stores() && line.wins)
            builder.addEntry(line);
    return builder.finish();
}

std::string dotOf(const StateGraph &graph, std::string_view name)
{
    std::string dot = "digraph " + dotQuoted(name) + " {\n";
    dot += "  graph [charset=\"UTF-8\", rankdir=LR];\n";
    dot += "  node [shape=circle, fontname=\"DejaVu Sans\"];\n";
    dot += "  edge [fontname=\"DejaVu Sans\"];\n";
    dot += "  start [shape=point, style=invis, label=\"\"];\n";
    for (const GraphNode &n : graph.nodes) {
        dot += "  " + dotQuoted(n.id) + " [label=" + dotQuoted(n.label);
        if (n.final)
            dot += ", shape=doublecircle";
        dot += "];\n";
    }
    for (const GraphNode &n : graph.nodes)
        if (n.initial)
            dot += "  start -> " + dotQuoted(n.id) + ";\n";
    for (const GraphEdge &e : graph.edges) {
        std::string label;
        for (const std::string &l : e.labels)
            label += (label.empty() ? "" : "\n") + l;
        dot += "  " + dotQuoted(e.from) + " -> " + dotQuoted(e.to) + " [label=" + dotQuoted(label) +
               "];\n";
    }
    return dot + "}\n";
}

} // namespace zam::cli
