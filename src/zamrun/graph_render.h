#pragma once

#include <string>

namespace zam::cli {

// The most edges a state graph may have to be laid out in ranks by dot;
// a larger one is laid out by sfdp.
inline constexpr int kMostEdgesForDot = 500;
// The Graphviz layout engine for a state graph of that many edges.
const char *layoutEngineFor(int edges);

// Lays out a graph in the DOT language with the engine layoutEngineFor picks
// and renders it in format (svg, png or pdf). Throws UsageError when
// Graphviz cannot read or render the graph.
std::string renderedGraph(const std::string &dot, const std::string &format);

} // namespace zam::cli
