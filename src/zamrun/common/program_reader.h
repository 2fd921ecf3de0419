#pragma once

#include "machine/machine.h"

#include <memory>
#include <string>

namespace zam::cli {

// A program file (or "-" for standard input) read as File > Load reads it
// and loaded as "Load Prog" loads the editor's lines, in a machine just
// started up. Throws CommandError when the file cannot be read, is a folder or
// holds a NUL byte (not a program: the window would keep only what comes
// before it).
std::unique_ptr<Machine> readProgram(const std::string &path);

} // namespace zam::cli
