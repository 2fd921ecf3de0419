#pragma once

#include "machine/run.h"

#include <CLI/CLI.hpp>

#include <cstdint>

namespace zam::cli {

// The window's run makes at most kMaxSteps (32767) steps; the default keeps
// its results.
inline constexpr std::uint64_t kWindowStepLimit = kMaxSteps;

// --max-steps N, 0 to 2^63 - 1.
void addStepLimitOption(CLI::App &command, std::uint64_t &limit);

} // namespace zam::cli
