/*
 * Adds the required PROGRAM argument, which stores into path during parsing, so path must live
 * that long.
 */
#include "zamrun/common/program_argument.h"

namespace zam::cli {

CLI::Option *addProgramArgument(CLI::App &command, std::string &path)
{
    return command.add_option("PROGRAM", path, "Program file (\"-\" for standard input)")
        ->required();
}

} // namespace zam::cli
