#include "zamrun/common/tape_cells_option.h"

#include <string>

namespace zam::cli {

void addTapeCellsOption(CLI::App &command, TapeCells &cells)
{
    command
        .add_option_function<std::string>(
            "--tape-cells",
            [&cells](const std::string &name) {
                cells = name == "unbounded" ? TapeCells::Unbounded : TapeCells::Window;
            },
            "window: the window's tape, 4999 cells left of the head and 5001 right, what is "
            "rolled past an end lost (the default); unbounded: a tape that grows at both ends "
            "as the head goes")
        ->check(CLI::IsMember({"window", "unbounded"}).description(""))
        ->type_name("window|unbounded");
}

} // namespace zam::cli
