#include "zamrun/universal/universal_run.h"

#include "encoders/binary_encoding.h"
#include "encoders/unary_encoding.h"
#include "machine/editor_line.h"
#include "machine/engine.h"
#include "machine/fields.h"
#include "machine/machine.h"
#include "machine/memory_editor.h"
#include "machine/program_source.h"
#include "zamrun/inspect/program_lines.h"

#include <memory>

namespace zam::cli {
namespace {

// The fields each run uses: the universal machines start in 000 and end in
// 028 on the blank "-" (Default U); P starts in 001 and ends in 000 (Default
// T), on "-" for the unary machine and on "0" for the binary one.
const Fields &kUniversalFields = kDefaultU;
const Fields &kDirectFields = kDefaultT;

std::string_view trimmed(std::string_view t, char c)
{
    const auto first = t.find_first_not_of(c);
    if (first == std::string_view::npos)
        return {};
    return t.substr(first, t.find_last_not_of(c) - first + 1);
}

// P's part of the universal machine's tape: what follows the encoding, in
// the form the two runs are compared in. Empty of meaning when the encoding
// is not where it was put; then nothing matches.
Text resultAfter(const Text &tape, const Text &encoding, UniversalEncoding e)
{
    if (tape.compare(0, encoding.size(), encoding) != 0)
        return "(the encoding was changed)";
    Text rest = tape.substr(encoding.size());
    if (e == UniversalEncoding::Binary)
        for (char &c : rest)
            if (c == '-')
                c = '0';
    return Text(trimmed(rest, e == UniversalEncoding::Unary ? '-' : '0'));
}

} // namespace

Text programLinesOf(std::string_view fileBytes)
{
    Text lines;
    for (const ProgramLine &line : readProgramText(fileBytes, {}).lines)
        if (line.kind == LineKind::Program)
            (lines += line.text) += "\r\n";
    return lines;
}

Text encodingOf(std::string_view fileBytes, UniversalEncoding encoding)
{
    auto m = std::make_unique<Machine>();
    startUp(*m);
    MemoryEditor editor(m.get());
    editor.setText(programLinesOf(fileBytes));
    if (encoding == UniversalEncoding::Unary)
        convertiP(*m, editor);
    else
        convertib(*m, editor);
    const Text text = editor.text();
    Text joined;
    for (std::string_view line : splitEditorLines(text))
        joined += line;
    return joined;
}

UniversalResult runUniversal(std::string_view machineFile, std::string_view programFile,
                             UniversalEncoding encoding, std::string_view input,
                             std::uint64_t maxSteps)
{
    UniversalResult r;
    const Text directBlank = encoding == UniversalEncoding::Unary ? kDirectFields.blank : "0";
    const std::unique_ptr<Machine> p = machineWithProgram(programFile);
    // Each run stops where it is stuck: P in the empty state, the unary
    // machine in its stuck state.
    const CompiledProgram direct(p->Transitions, kDirectFields.qinit, kDirectFields.qend, "");
    EngineRun directRun(direct, directBlank, input);
    directRun.run(maxSteps);
    r.direct = reportOf(directRun, maxSteps, input, directBlank);
    r.directStuck = !directRun.atFinal() && directRun.stateText().empty();
    r.directResult = Text(trimmed(r.direct.tape, directBlank[0]));

    const Text encoded = encodingOf(programFile, encoding);
    const Text tapeInput = encoded + Text(input);
    const std::unique_ptr<Machine> u = machineWithProgram(machineFile);
    const bool unary = encoding == UniversalEncoding::Unary;
    const CompiledProgram universal(u->Transitions, kUniversalFields.qinit, kUniversalFields.qend,
                                    unary ? std::optional(kUnaryStuckState) : std::nullopt);
    EngineRun universalRun(universal, kUniversalFields.blank, tapeInput);
    universalRun.run(maxSteps);
    r.universal = reportOf(universalRun, maxSteps, tapeInput, kUniversalFields.blank);
    r.universalStuck = unary && universalRun.stateText() == kUnaryStuckState;
    r.result = resultAfter(r.universal.tape, encoded, encoding);
    const bool bothEnded = directRun.atFinal() && universalRun.atFinal();
    const bool bothStuck = r.directStuck && r.universalStuck;
    r.agree = (bothEnded || bothStuck) && r.result == r.directResult;
    return r;
}

} // namespace zam::cli
