#pragma once

#include "machine/run.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <limits>

namespace zam::cli {

// The window's run makes at most kMaxSteps (32767) steps; the default keeps
// its results.
inline constexpr std::uint64_t kWindowStepLimit = kMaxSteps;
// universal's default: large enough for the shipped machines on programs of
// a few hundred steps.
inline constexpr std::uint64_t kUniversalStepLimit = 100'000'000;
// The most --max-steps takes, 2^63 - 1.
inline constexpr std::uint64_t kMostSteps = std::numeric_limits<std::int64_t>::max();

// --max-steps N, 0 to kMostSteps.
void addStepLimitOption(CLI::App &command, std::uint64_t &limit);
// An option of a count N, least to kMostSteps, read as --max-steps is.
void addCountOption(CLI::App &command, const std::string &name, std::uint64_t &count,
                    std::uint64_t least, const std::string &description);

} // namespace zam::cli
