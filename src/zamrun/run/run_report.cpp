/*
 * Takes a run as it stands and describes it: why it stopped, the cells shown in the view, and the
 * written part of the tape. reportOf puts the whole together from the other functions, which can
 * also be called alone. The templates are defined here and not in the header, so other source
 * files can use them only for the run types instantiated at the end.
 */
#include "zamrun/run/run_report.h"

namespace zam::cli {

template <typename Run> Text viewOf(const Run &run)
{
    // The shown cells all lie among the window's rolled ones; on the tape
    // without ends cell() counts positions the same way.
    const std::size_t first = static_cast<std::size_t>(kHeadPosition - kShownHeadCell);
    if (run.tapeCells() == TapeCells::Window) {
        const std::string_view rolled = run.cells();
        if (rolled.empty())
            return Text(kShownCells, ' ');
        // Positions count from 1 and the string from 0, hence first - 1.
        return Text(rolled.substr(first - 1, kShownCells));
    }
    Text view;
    for (int i = 0; i < kShownCells; ++i) {
        // A cell without a value becomes a space, so the view keeps its full width.
        std::optional<unsigned char> c = run.cell(first + static_cast<std::size_t>(i));
        view += c ? static_cast<char>(*c) : ' ';
    }
    return view;
}

template <typename Run> RunEnd endOf(const Run &run, std::uint64_t maxSteps)
{
    // The order decides: a run that reaches the final state on its last allowed transition counts
    // as Final, not Limit. Interrupted is what remains when nothing else holds, so it is also the
    // answer for a run merely paused between steps.
    if (run.atFinal())
        return RunEnd::Final;
    if (run.transitions() >= maxSteps)
        return RunEnd::Limit;
    return run.atTapeCellLimit() ? RunEnd::TapeLimit : RunEnd::Interrupted;
}

template <typename Run>
RunReport reportOf(const Run &run, std::uint64_t maxSteps, std::string_view input,
                   std::string_view blank, bool withView)
{
    RunReport r;
    describeRunBesideTape(r, run, maxSteps, withView);
    r.input = input;
    const WrittenPart written = writtenPartOf(run, blank);
    r.tape = written.cells;
    r.head = written.head;
    r.tapeStart = written.start;
    return r;
}

template <typename Run>
void describeRunBesideTape(RunReport &r, const Run &run, std::uint64_t maxSteps, bool withView)
{
    r.transitions = run.transitions();
    r.state = run.stateText();
    r.end = endOf(run, maxSteps);
    if (withView)
        r.view = viewOf(run);
    r.lost = run.lost();
    if (run.tapeCells() == TapeCells::Unbounded)
        r.visited = run.visited();
}

template <typename Run> WrittenPart writtenPartOf(const Run &run, std::string_view blank)
{
    WrittenPart w;
    w.head = run.headOffset();
    // Stands if no written cell is found: an empty part starts at the head.
    w.start = w.head;
    const std::string_view cells = run.cells();
    const char blankChar = blank.empty() ? '\0' : blank.front();
    // Only the cells the run touched need looking at, where it knows them.
    std::size_t from = 0;
    std::string_view looked = cells;
    if (const auto touched = run.touchedPositions()) {
        // The touched positions are 1-based with both ends included: 3 to 7 gives from 2 and a
        // length of 5.
        from = touched->first - 1;
        looked = cells.substr(from, touched->second - touched->first + 1);
    }
    // With an empty blank the tape is empty too: nothing to compare.
    const std::size_t first = looked.find_first_not_of(blankChar);
    if (first != std::string_view::npos) {
        const std::size_t last = looked.find_last_not_of(blankChar);
        w.cells = looked.substr(first, last - first + 1);
        // from + first is the part's index in cells, as headIndex is the head's. With the head at
        // 2, headIndex 10 and the part at index 7, start is 2 - 3 = -1. The casts come before the
        // subtraction because the part may also begin right of the head.
        w.start -=
            static_cast<std::int64_t>(run.headIndex()) - static_cast<std::int64_t>(from + first);
    }
    return w;
}

// The two runs these are used with.
template Text viewOf(const EngineRun &);
template RunEnd endOf(const EngineRun &, std::uint64_t);
template RunReport reportOf(const EngineRun &, std::uint64_t, std::string_view, std::string_view,
                            bool);
template void describeRunBesideTape(RunReport &, const EngineRun &, std::uint64_t, bool);
template WrittenPart writtenPartOf(const EngineRun &, std::string_view);
// A further run type needs these same five lines, or its callers will not link.
template Text viewOf(const AcceleratedRun &);
template RunEnd endOf(const AcceleratedRun &, std::uint64_t);
template RunReport reportOf(const AcceleratedRun &, std::uint64_t, std::string_view,
                            std::string_view, bool);
template void describeRunBesideTape(RunReport &, const AcceleratedRun &, std::uint64_t, bool);
template WrittenPart writtenPartOf(const AcceleratedRun &, std::string_view);

} // namespace zam::cli
