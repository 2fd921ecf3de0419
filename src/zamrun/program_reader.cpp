/*
 * Reads the program file's bytes, then loads them into a newly started machine that the caller
 * owns.
 */
#include "zamrun/program_reader.h"

#include "machine/program_source.h"
#include "zamrun/program_file.h"

namespace zam::cli {

std::unique_ptr<Machine> readProgram(const std::string &path)
{
    const Text bytes = readProgramFileBytes(path);
    auto m = std::make_unique<Machine>();
    startUp(*m);
    loadProgramBytes(*m, bytes);
    return m;
}

} // namespace zam::cli
