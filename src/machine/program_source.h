#pragma once

#include "machine/editor_access.h"
#include "machine/machine.h"

#include <cstddef>
#include <memory>

namespace zam {

// File > Load reads no more than this: every byte gives the editor at least
// one character, and the extra byte lets a CR at the limit see its LF.
inline constexpr std::size_t kProgramReadLimit = kEditorCapacity + 1;

// A program file's bytes loaded as File > Load followed by "Load Prog" loads
// them: the editor's lines cached, then LEGGIPROG.
void loadProgramBytes(Machine &m, std::string_view fileBytes);

// A record as the window's start-up leaves it, with the program file's bytes
// loaded into it. A fresh one for each program: loading never clears a table.
std::unique_ptr<Machine> machineWithProgram(std::string_view fileBytes);

} // namespace zam
