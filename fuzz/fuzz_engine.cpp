// The engine against the window's run on arbitrary programs and tapes. The
// input's first five bytes choose the blank and the final state: byte 0 the
// blank's length (0-2), bytes 1 and 2 the final state (the usual one, empty,
// the initial one or byte 2 as one character), bytes 3 and 4 the blank's
// characters. The rest is split at its first byte 0xFF: program text, then
// tape input. One run, restarted for every input as `zam-run test` restarts
// one for every case, must give what the window's run gives too. The same
// program also runs on the tape without ends.

#include "fuzz_check.h"
#include "support/start_reference.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

// The run restarted for every input, and each restarted run's outcome.
zam::testing_support::RunOutcome runRestarted(const zam::CompiledProgram &program,
                                              std::string_view blank, std::string_view input,
                                              std::int16_t symbolCode)
{
    static std::optional<zam::EngineRun> restarted;
    if (restarted)
        restarted->restart(program, blank, input, symbolCode);
    else
        restarted.emplace(program, blank, input, symbolCode);
    restarted->run(zam::kMaxSteps);
    return {static_cast<std::int64_t>(restarted->transitions()), restarted->stateText(),
            restarted->tape(), restarted->symbolCode()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zam;
    constexpr std::size_t kHeader = 5;
    if (size < kHeader)
        return 0;
    std::string_view rest(reinterpret_cast<const char *>(data + kHeader), size - kHeader);
    std::size_t split = rest.find('\xff');
    const std::string_view program = rest.substr(0, split);
    const Text input = split == std::string_view::npos ? "" : Text(rest.substr(split + 1, 80));
    const Text blank(reinterpret_cast<const char *>(data + 3), data[0] % 3);
    const Text qends[] = {"000", "", "001", Text(1, static_cast<char>(data[2]))};
    const Text qend = qends[data[1] % 4];

    // Fresh machines each time: loading never clears a table.
    auto window = machineWithProgram(program);
    auto core = machineWithProgram(program);
    const auto expected = testing_support::runWithStart(*window, "001", qend, blank, input);
    const auto got = testing_support::runWithEngine(*core, "001", qend, blank, input);
    ZAM_CHECK(got == expected);
    const CompiledProgram compiled(core->Transitions, "001", qend);
    ZAM_CHECK(runRestarted(compiled, blank, input, core->SymbolCode) == expected);

    // The same run on the tape without ends: its head stays within the cells
    // it visited, which hold the input.
    EngineRun open(compiled, blank, input, 0, TapeCells::Unbounded);
    open.run(kMaxSteps);
    ZAM_CHECK(open.transitions() <= static_cast<std::uint64_t>(kMaxSteps));
    ZAM_CHECK(!open.lost());
    if (!blank.empty()) {
        const EngineRun::Visited v = open.visited();
        ZAM_CHECK(v.left <= v.head && v.head <= v.right && v.left <= 0 && 0 <= v.right);
        const std::int64_t end = std::max<std::int64_t>(v.right + 1, std::ssize(input));
        ZAM_CHECK(static_cast<std::int64_t>(open.cells().size()) == end - v.left);
        ZAM_CHECK(static_cast<std::int64_t>(open.headIndex()) == v.head - v.left);
        ZAM_CHECK(open.cell(kHeadPosition) ==
                  static_cast<unsigned char>(open.cells()[open.headIndex()]));
    }
    return 0;
}
