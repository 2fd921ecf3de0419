#include "zamrun/common/step_limit.h"

#include <limits>

namespace zam::cli {

void addStepLimitOption(CLI::App &command, std::uint64_t &limit)
{
    command
        .add_option("--max-steps", limit,
                    "Stop after N transitions (default 32767, the window's limit; at most "
                    "9223372036854775807)")
        // The range's own description would repeat the help in parser terms.
        ->check(CLI::Range(std::uint64_t{0},
                           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    .description(""))
        ->type_name("N");
}

} // namespace zam::cli
