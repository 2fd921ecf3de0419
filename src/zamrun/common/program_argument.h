#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace zam::cli {

// The required PROGRAM argument of a subcommand that reads one program file
// ("-" for standard input) into path.
CLI::Option *addProgramArgument(CLI::App &command, std::string &path);

} // namespace zam::cli
