#include "zamrun/common/step_limit.h"

#include "zamrun/common/decimal.h"

namespace zam::cli {

void addStepLimitOption(CLI::App &command, std::uint64_t &limit)
{
    command
        .add_option("--max-steps", limit,
                    "Stop after N transitions (default " + decimal(kWindowStepLimit) +
                        ", the window's limit; at most " + decimal(kMostSteps) + ")")
        // The range's own description would repeat the help in parser terms.
        ->check(CLI::Range(std::uint64_t{0}, kMostSteps).description(""))
        ->type_name("N");
}

} // namespace zam::cli
