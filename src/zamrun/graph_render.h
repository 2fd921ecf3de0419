#pragma once

#include <string>

namespace zam::cli {

// Lays out a graph in the DOT language with Graphviz's dot layout and renders
// it in format (svg, png or pdf) to the file outputPath, or to standard
// output when outputPath is empty. Throws UsageError when Graphviz cannot
// read the graph or write the file.
void renderGraph(const std::string &dot, const std::string &format, const std::string &outputPath);

} // namespace zam::cli
