#pragma once

#include <string>

namespace zam::cli {

// The most edges a state graph may have to be laid out in ranks by dot;
// a larger one is laid out by sfdp. Measured on random programs: dot takes
// up to 0.8 s at 145 edges, 1 s at 170, 5 s at 196, 134 s at 484; sfdp lays
// out the 2100 lines a program file can hold in well under a second.
inline constexpr int kMostEdgesForDot = 150;
// The Graphviz layout engine for a state graph of that many edges.
const char *layoutEngineFor(int edges);

// Lays out a graph in the DOT language with the engine layoutEngineFor picks
// and renders it in format (svg, png or pdf). Throws CommandError when
// Graphviz cannot read or render the graph.
std::string renderedGraph(const std::string &dot, const std::string &format);

} // namespace zam::cli
