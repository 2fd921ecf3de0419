#pragma once

#include <string>

namespace zam::cli {

// Lays out a graph in the DOT language with Graphviz's dot layout and renders
// it in format (svg, png or pdf) to the file outputPath (replaced whole), or
// to standard output when outputPath is empty. Throws UsageError when
// Graphviz cannot read or render the graph or the file cannot be written.
void renderGraph(const std::string &dot, const std::string &format, const std::string &outputPath);

} // namespace zam::cli
