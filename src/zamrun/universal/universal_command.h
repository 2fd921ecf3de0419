#pragma once

#include "zamrun/common/command.h"

#include <CLI/CLI.hpp>

namespace zam::cli {

// `zam-run universal unary|binary PROGRAM --tape INPUT...`: runs the program
// on the shipped universal machine from its encoding and by itself, and says
// whether the two agree.
void addUniversalCommand(CLI::App &app, Command &chosen);

} // namespace zam::cli
