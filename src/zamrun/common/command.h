#pragma once

#include <CLI/CLI.hpp>

#include <functional>

namespace zam::cli {

// What the chosen subcommand does once the whole command line is parsed;
// returns the exit status.
using Command = std::function<int()>;

// Each subcommand registers itself on the application and, when it is the
// one chosen, sets chosen.
using AddCommand = void (*)(CLI::App &app, Command &chosen);

} // namespace zam::cli
