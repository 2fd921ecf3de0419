// import over arbitrary bytes in each of the three formats: a program or a
// diagnostic, never a crash; a program imported exports, and when export
// has nothing to warn about it comes back with the same transitions and
// tape input (the notes may name merged halting states otherwise).

#include "fuzz_check.h"
#include "zamrun/interchange/formats.h"
#include "zamrun/interchange/zam_export.h"
#include "zamrun/interchange/zam_import.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using namespace zam::interchange;

bool imported(Format format, std::string_view text, ZamProgram &program)
{
    Diagnostics d;
    try {
        const ForeignMachine m = readFormat(format, text, d);
        if (d.hasErrors())
            return false;
        program = zamProgramOf(m, titleOf(format), d);
    } catch (const FormatError &) {
        return false;
    }
    return !d.hasErrors();
}

std::vector<zam::Text> withoutNotes(const ZamProgram &program)
{
    std::vector<zam::Text> lines;
    for (const zam::Text &line : program.lines)
        if (line.rfind("999 #", 0) != 0)
            lines.push_back(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    for (Format format : {Format::Jff, Format::Lines, Format::Yaml}) {
        ZamProgram program;
        if (!imported(format, text, program))
            continue;
        Diagnostics d;
        const ForeignMachine m = machineOfProgram(programFileBytes(program), {}, d);
        ZAM_CHECK(!d.hasErrors());
        const std::string exported = writeFormat(format, m, d);
        ZAM_CHECK(!d.hasErrors());
        ZamProgram back;
        ZAM_CHECK(imported(format, exported, back));
        if (d.all().empty()) {
            ZAM_CHECK(withoutNotes(back) == withoutNotes(program));
            ZAM_CHECK(back.blank == program.blank && back.tapeInput == program.tapeInput);
        }
    }
    return 0;
}
