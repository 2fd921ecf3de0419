/*
 * Carries one run of a compiled program over whichever of three tapes the variant holds. The
 * state, symbol code and transition count live in at_, which the tapes' loops take and advance, so
 * a run can pause after any chunk and go on. Both run and step make their transitions through
 * runChunk, and the remaining methods ask the tape in use.
 */
#include "machine/engine.h"

namespace zam {
namespace {

// Joins several lambdas into one callable, so that std::visit picks the one for the tape's type.
// An exact EmptyTape lambda wins over a generic auto one.
template <typename... Cases> struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <typename... Cases> Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace

EngineRun::EngineRun(const CompiledProgram &program, std::string_view blank,
                     std::string_view tapeInput, std::int16_t symbolCode, TapeCells tapeCells)
    : program_(&program), tape_(EmptyTape{tapeCells})
{
    // The tape starts as an empty one only to give restart something to replace; the building is
    // done there alone.
    restart(program, blank, tapeInput, symbolCode, tapeCells);
}

void EngineRun::restart(const CompiledProgram &program, std::string_view blank,
                        std::string_view tapeInput, std::int16_t symbolCode, TapeCells tapeCells)
{
    program_ = &program;
    // State 0 is the initial state, because CompiledProgram numbers qinit before any other text.
    at_ = {0, static_cast<std::uint16_t>(symbolCode), 0};
    // An empty blank decides first, whatever tape was asked for; the request is kept in the
    // EmptyTape for tapeCells and headIndex.
    if (blank.empty())
        tape_.emplace<EmptyTape>(EmptyTape{tapeCells});
    else if (tapeCells == TapeCells::Unbounded)
        tape_.emplace<UnboundedTape>(blank, tapeInput);
    else if (auto *window = std::get_if<WindowTape>(&tape_))
        window->restart(blank, tapeInput);
    else
        tape_.emplace<WindowTape>(blank, tapeInput);
}

TapeCells EngineRun::tapeCells() const
{
    return std::visit(Overloaded{[](const EmptyTape &t) { return t.asked; },
                                 [](const WindowTape &) { return TapeCells::Window; },
                                 [](const UnboundedTape &) { return TapeCells::Unbounded; }},
                      tape_);
}

// With no cell to read, the code stays the same throughout, so each step only follows next; writes
// and moves have no effect. The end is tested after a step, not before the first, so the caller
// must rule out a state that already ends the run.
void EngineRun::runOnEmptyTape(std::uint64_t steps)
{
    const CompiledProgram::Action *actions = program_->actions();
    std::int32_t s = at_.state;
    std::uint64_t n = 0;
    while (n < steps) {
        const CompiledProgram::Action &a =
            actions[static_cast<std::size_t>(s) * CompiledProgram::kSymbols + at_.code];
        s = a.next;
        // The step that enters an ending state counts too: if the third of 5 steps does so, n is
        // 3.
        ++n;
        if (a.endsRun)
            break;
    }
    at_.state = s;
    at_.transitions += n;
}

void EngineRun::runChunk(std::uint64_t steps)
{
    if (std::holds_alternative<EmptyTape>(tape_))
        runOnEmptyTape(steps);
    else if (auto *window = std::get_if<WindowTape>(&tape_))
        window->run(program_->actions(), at_, steps);
    else
        std::get<UnboundedTape>(tape_).run(program_->actions(), at_, steps, tapeCellLimit_);
}

bool EngineRun::atTapeCellLimit() const
{
    const auto *open = std::get_if<UnboundedTape>(&tape_);
    // A run that has already ended has no next step, so it is not reported as standing at the
    // limit.
    return open && !program_->endsRunIn(at_.state) &&
           open->atCellLimit(program_->actions(), at_, tapeCellLimit_);
}

std::uint64_t EngineRun::run(std::uint64_t limit, const std::atomic<bool> *stop)
{
    // Testing before each chunk makes a limit already reached take no step, and keeps the unsigned
    // subtraction below from wrapping. A limit of 100000 from a fresh start gives chunks of 65536
    // and 34464.
    while (!program_->endsRunIn(at_.state) && at_.transitions < limit && !atTapeCellLimit()) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        runChunk(std::min(limit - at_.transitions, kChunk));
    }
    return at_.transitions;
}

EngineRun::Step EngineRun::step()
{
    // The record is filled before the chunk runs, since the step changes the state and may
    // overwrite the cell.
    Step record;
    record.number = at_.transitions + 1;
    record.state = stateText();
    record.read = cell(kHeadPosition);
    // A cell holding kNoSymbolCode leaves the previous code in force, which then selects the
    // entry.
    if (record.read && *record.read != kNoSymbolCode)
        at_.code = *record.read;
    record.entry = Text(program_->entry(at_.state, at_.code));
    // The symbol is looked up again by the chunk, to the same code.
    runChunk(1);
    return record;
}

const std::optional<EngineRun::LostCell> &EngineRun::lost() const
{
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::optional<LostCell> none;
    const auto *window = std::get_if<WindowTape>(&tape_);
    return window ? window->lost() : none;
}

EngineRun::Visited EngineRun::visited() const
{
    const auto *open = std::get_if<UnboundedTape>(&tape_);
    return open ? open->visited() : Visited{};
}

std::optional<unsigned char> EngineRun::cell(std::size_t p) const
{
    return std::visit(
        Overloaded{[](const EmptyTape &) { return std::optional<unsigned char>(); },
                   [p](const WindowTape &t) { return t.cell(p); },
                   [p](const UnboundedTape &t) { return std::optional<unsigned char>(t.cell(p)); }},
        tape_);
}

std::string_view EngineRun::cells() const
{
    return std::visit(Overloaded{[](const EmptyTape &) { return std::string_view(); },
                                 [](const auto &t) { return t.cells(); }},
                      tape_);
}

std::size_t EngineRun::headIndex() const
{
    return std::visit(Overloaded{[](const EmptyTape &t) {
                                     // An empty window tape still reports the window's head index
                                     // although cells() is empty, so check cells() before indexing
                                     // with it.
                                     return t.asked == TapeCells::Window ? WindowTape::headIndex()
                                                                         : 0;
                                 },
                                 [](const auto &t) { return t.headIndex(); }},
                      tape_);
}

std::int64_t EngineRun::headOffset() const
{
    return std::visit(Overloaded{[](const EmptyTape &) { return std::int64_t{0}; },
                                 [](const WindowTape &t) { return t.headOffset(); },
                                 [](const UnboundedTape &t) { return t.visited().head; }},
                      tape_);
}

std::optional<std::pair<std::size_t, std::size_t>> EngineRun::touchedPositions() const
{
    const auto *window = std::get_if<WindowTape>(&tape_);
    return window ? window->touchedPositions() : std::nullopt;
}

Text EngineRun::tape() const
{
    return std::visit(Overloaded{[](const EmptyTape &) { return Text(); },
                                 [](const WindowTape &t) { return t.tape(); },
                                 [](const UnboundedTape &t) { return Text(t.cells()); }},
                      tape_);
}

} // namespace zam
