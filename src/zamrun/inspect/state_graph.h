#pragma once

// The state graph of a program: one node per state that has entries or that
// an entry or Qinit leads to, one edge per pair of states with a line for
// each entry between them, written in Graphviz's DOT language.

#include "machine/text.h"
#include "zamrun/inspect/program_lines.h"

#include <string>
#include <vector>

namespace zam::cli {

struct GraphNode {
    std::string id;    // DOT node name
    std::string label; // UTF-8
    bool initial = false;
    bool final = false;
};

struct GraphEdge {
    std::string from, to;
    // One "read/write,move" per entry, in the order of the symbol codes.
    std::vector<std::string> labels;
};

struct StateGraph {
    std::vector<GraphNode> nodes;
    std::vector<GraphEdge> edges;
};

// The entries the table keeps of the program lines (notes, blank lines and
// the tape input left out). A next state equal to Qend leads to the final
// node; a three-digit one leads to the state of its table row; any other
// (HLT) to a node of its own, labelled with its text.
StateGraph buildStateGraph(const ProgramText &program, const Text &qinit, const Text &qend);

// The graph in the DOT language, UTF-8, named name.
std::string dotOf(const StateGraph &graph, std::string_view name);

} // namespace zam::cli
