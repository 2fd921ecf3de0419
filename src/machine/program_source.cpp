/*
 * Passes a program's bytes through a temporary editor, whose change handling fills the line cache
 * LEGGIPROG reads.
 */
#include "machine/program_source.h"

#include "machine/memory_editor.h"

namespace zam {

void loadProgramBytes(Machine &m, std::string_view fileBytes)
{
    MemoryEditor editor(&m);
    editor.setText(Text(fileBytes.substr(0, kProgramReadLimit)));
    LEGGIPROG(m);
}

std::unique_ptr<Machine> machineWithProgram(std::string_view fileBytes)
{
    auto m = std::make_unique<Machine>();
    // Without the Symbols entries, LEGGIPROG would file every line under code 0.
    startUp(*m);
    loadProgramBytes(*m, fileBytes);
    return m;
}

} // namespace zam
