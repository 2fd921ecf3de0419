/*
 * Registers --tape-cells and --max-tape-cells. Both store into the caller's variables during
 * parsing, so these must outlive it and hold the defaults beforehand, since an absent option
 * leaves them as they were.
 */
#include "zamrun/common/tape_cells_option.h"

#include "zamrun/common/decimal.h"
#include "zamrun/common/step_limit.h"

#include <string>

namespace zam::cli {

void addTapeCellsOption(CLI::App &command, TapeCells &cells, std::uint64_t &mostCells)
{
    command
        .add_option_function<std::string>(
            "--tape-cells",
            [&cells](const std::string &name) {
                // IsMember has already refused other names when this runs, so a name that is not
                // "unbounded" is "window".
                cells = name == "unbounded" ? TapeCells::Unbounded : TapeCells::Window;
            },
            "window: the window's tape, 4999 cells left of the head and 5001 right, what is "
            "rolled past an end lost (the default); unbounded: a tape that grows at both ends "
            "as the head goes")
        ->check(CLI::IsMember({"window", "unbounded"}).description(""))
        ->type_name("window|unbounded");
    addCountOption(command, "--max-tape-cells", mostCells, 1,
                   "With --tape-cells unbounded, stop before a step that would take the head "
                   "onto more than N cells (default " +
                       decimal(kDefaultTapeCellLimit) + "; at most " + decimal(kMostSteps) + ")");
}

} // namespace zam::cli
