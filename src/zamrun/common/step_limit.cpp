/*
 * Registers options that take a count, with one range check and one style of help. The default is
 * only named in the help: limit keeps the caller's value when the option is absent.
 */
#include "zamrun/common/step_limit.h"

#include "zamrun/common/decimal.h"

namespace zam::cli {

void addStepLimitOption(CLI::App &command, std::uint64_t &limit)
{
    addCountOption(command, "--max-steps", limit, 0,
                   "Stop after N transitions (default " + decimal(kWindowStepLimit) +
                       ", the window's limit; at most " + decimal(kMostSteps) + ")");
}

void addCountOption(CLI::App &command, const std::string &name, std::uint64_t &count,
                    std::uint64_t least, const std::string &description)
{
    command
        .add_option(name, count, description)
        // The range's own description would repeat the help in parser terms.
        ->check(CLI::Range(least, kMostSteps).description(""))
        ->type_name("N");
}

} // namespace zam::cli
