#include "machine/program_source.h"

#include "machine/editor_line.h"

#include <algorithm>

namespace zam {
namespace {

// The editor's Change handler after the editor was given a text from code,
// without an editor: LineCount, CaretLine (the caret at the start) and
// ProgLines refreshed from the lines of what the editor keeps of fileBytes.
void cacheEditorLinesOf(Machine &m, std::string_view fileBytes)
{
    const Text kept = editorTextOf(fileBytes.substr(0, kProgramReadLimit));
    const std::vector<std::string_view> lines = splitEditorLines(kept);
    m.LineCount = static_cast<std::int32_t>(lines.size());
    m.CaretLine = 0;
    const std::size_t cached = std::min<std::size_t>(lines.size(), Machine::kProgLines);
    for (std::size_t i = 0; i < cached; ++i)
        m.ProgLines[i] = editorLine(lines[i]);
}

} // namespace

void loadProgramBytes(Machine &m, std::string_view fileBytes)
{
    cacheEditorLinesOf(m, fileBytes);
    LEGGIPROG(m);
}

std::unique_ptr<Machine> machineWithProgram(std::string_view fileBytes)
{
    auto m = std::make_unique<Machine>();
    startUp(*m);
    loadProgramBytes(*m, fileBytes);
    return m;
}

} // namespace zam
