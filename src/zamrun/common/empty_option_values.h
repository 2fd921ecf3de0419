#pragma once

#include <string>
#include <vector>

namespace zam::cli {

// The command line with each "--NAME=" that gives nothing after the "=" as
// "--NAME" and an empty argument, which the parser reads as the empty text
// (it takes "--NAME=" itself for a missing value). Arguments after "--" are
// left as they are.
std::vector<std::string> withEmptyValuesSplit(int argc, const char *const *argv);

} // namespace zam::cli
