/*
 * Reads a program's bytes and hands them to machineWithProgram; the caller owns the machine
 * returned.
 */
#include "zamrun/common/program_reader.h"

#include "machine/program_source.h"
#include "zamrun/common/input_file.h"

namespace zam::cli {

std::unique_ptr<Machine> readProgram(const std::string &path)
{
    return machineWithProgram(readProgramFileBytes(path));
}

} // namespace zam::cli
