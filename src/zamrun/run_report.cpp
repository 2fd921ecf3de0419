/*
 * Reads a run into a RunReport: its count and state, a fixed window of cells, and the tape from
 * its first to its last non-blank cell.
 */
#include "zamrun/run_report.h"

namespace zam::cli {

Text viewOf(const EngineRun &run)
{
    Text view;
    for (int i = 0; i < kViewCells; ++i) {
        std::optional<unsigned char> c = run.cell(kHeadPos - 20 + static_cast<std::size_t>(i));
        view += c ? static_cast<char>(*c) : ' ';
    }
    return view;
}

RunReport reportOf(const EngineRun &run, std::string_view input, std::string_view blank)
{
    RunReport r;
    r.input = input;
    r.transitions = run.transitions();
    r.state = run.stateText();
    r.final = run.atFinal();
    r.view = viewOf(run);
    const std::size_t last = std::min<std::size_t>(run.tapeSize(), 10001);
    std::size_t first = 0;
    std::size_t end = 0;
    for (std::size_t p = 1; p <= last; ++p) {
        // An empty blank skips nothing, so the whole scanned range is kept.
        if (!blank.empty() && *run.cell(p) == codeOf(blank.front()))
            continue;
        if (first == 0)
            first = p;
        end = p;
    }
    if (first != 0) {
        for (std::size_t p = first; p <= end; ++p)
            r.tape += static_cast<char>(*run.cell(p));
        // The head counts from the first kept cell: first at kHeadPos - 3 gives 3, and first past
        // kHeadPos gives a negative number, hence the signed casts.
        r.head = static_cast<std::int64_t>(kHeadPos) - static_cast<std::int64_t>(first);
    }
    return r;
}

} // namespace zam::cli
