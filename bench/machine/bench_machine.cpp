// The machine core's costs, each beside what it is compared with.

#include "common/ratio_report.h"
#include "machine/busy_delay.h"
#include "machine/editor_line.h"
#include "machine/machine.h"
#include "machine/run.h"
#include "support/idle_host.h"
#include "support/programs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

using namespace zam;

long residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

using testing_support::cacheLines;
using testing_support::kUnaryAdderWithInput;

// Resident memory that the record and the worked example's loading add.
void RecordAndWorkedExample_Resident(benchmark::State &state)
{
    long added = 0;
    for (auto _ : state) {
        long before = residentBytes();
        auto m = std::make_unique<Machine>();
        startUp(*m);
        cacheLines(*m, kUnaryAdderWithInput);
        LEGGIPROG(*m);
        added = residentBytes() - before;
        benchmark::DoNotOptimize(m.get());
    }
    state.counters["resident_KiB"] = static_cast<double>(added) / 1024;
}
BENCHMARK(RecordAndWorkedExample_Resident)->Iterations(1);

void Memmove10000(benchmark::State &state)
{
    std::vector<char> cells(10002, '-');
    for (auto _ : state) {
        std::memmove(cells.data(), cells.data() + 1, 10000);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Memmove10000);

void Roll(benchmark::State &state)
{
    Machine m;
    startUp(m);
    loadTape(m, "-", "000");
    bool left = true;
    int n = 0;
    for (auto _ : state) {
        if (left)
            ROLLASINISTRA(m);
        else
            ROLLADESTRA(m);
        if (++n == 1000) { // walk back and forth, past the buffer's room now and then
            n = 0;
            left = !left;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Roll);

// "Load Type" with the Blank field's longest practical text against the
// usual one-character blank: the tape is 10002 copies either way.
void loadTypeWithBlank(benchmark::State &state, const Text &blank)
{
    auto m = std::make_unique<Machine>();
    startUp(*m);
    m->TapeInput = "11+1";
    for (auto _ : state) {
        loadTape(*m, blank, "000");
        benchmark::DoNotOptimize(m->Tape.charAt(5000).data());
    }
}

void LoadTypeDash(benchmark::State &state)
{
    loadTypeWithBlank(state, "-");
}
BENCHMARK(LoadTypeDash);

void LoadTypeBlank32000(benchmark::State &state)
{
    loadTypeWithBlank(state, Text(32000, 'b'));
}
BENCHMARK(LoadTypeBlank32000);

// The same work by hand: a buffer as large as the tape's, its rolled cells
// filled with the first 10001 characters of the blank, which is kept for the
// cells past them, and the input written at the head.
void FillTapeWithBlank32000(benchmark::State &state)
{
    const Text blank(32000, 'b');
    const std::string_view input = "11+1";
    for (auto _ : state) {
        std::string buffer(TapeText::kRolledCells + 2 * (std::size_t{1} << 16), '\0');
        std::memcpy(buffer.data() + (1 << 16), blank.data(), TapeText::kRolledCells);
        Text kept(blank);
        std::memcpy(buffer.data() + (1 << 16) + kHeadPosition - 1, input.data(), input.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::DoNotOptimize(kept.data());
    }
}
BENCHMARK(FillTapeWithBlank32000);

// Resident memory that a tape of a 32000-character blank adds, and what stays
// of it once "Load Type" with "-" has built the next tape.
void LoadTypeBlank32000ThenDash_Resident(benchmark::State &state)
{
    long withLongBlank = 0, afterDash = 0;
    for (auto _ : state) {
        auto m = std::make_unique<Machine>();
        startUp(*m);
        loadTape(*m, "-", "000");
        long before = residentBytes();
        loadTape(*m, Text(32000, 'b'), "000");
        withLongBlank = residentBytes() - before;
        loadTape(*m, "-", "000");
        afterDash = residentBytes() - before;
        benchmark::DoNotOptimize(m.get());
    }
    state.counters["added_KiB"] = static_cast<double>(withLongBlank) / 1024;
    state.counters["kept_KiB"] = static_cast<double>(afterDash) / 1024;
}
BENCHMARK(LoadTypeBlank32000ThenDash_Resident)->Iterations(1);

std::vector<Text> programLines(int count)
{
    std::vector<Text> lines;
    for (int i = 0; i < count; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%03d %c %03d %c R", i % 1000, 'a' + i % 26,
                      (i + 1) % 1000, 'a' + (i + 3) % 26);
        lines.push_back(editorLine(line));
    }
    return lines;
}

void CopyLines10001(benchmark::State &state)
{
    const std::vector<Text> source = programLines(10001);
    std::vector<Text> copy(source.size(), Text(80, ' '));
    for (auto _ : state) {
        for (std::size_t i = 0; i < source.size(); ++i)
            copy[i].assign(source[i]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyLines10001);

void LEGGIPROG10001(benchmark::State &state)
{
    auto m = std::make_unique<Machine>();
    startUp(*m);
    std::vector<Text> lines = programLines(10001);
    std::copy(lines.begin(), lines.end(), m->ProgLines.begin());
    m->LineCount = 10001;
    LEGGIPROG(*m); // touches the table's pages once
    for (auto _ : state) {
        LEGGIPROG(*m);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LEGGIPROG10001);

// The lookup as a scan of the 255 entries, to compare with the direct index.
void scanSymbols(Machine &m, std::string_view t)
{
    for (int i = 0; i <= 254; ++i)
        if (m.Symbols[i] == t)
            m.SymbolCode = static_cast<std::int16_t>(i);
}

template <bool Direct> void SymbolLookup(benchmark::State &state)
{
    Machine m;
    startUp(m);
    Text symbols[256];
    for (int i = 0; i < 256; ++i)
        symbols[i] = Text(1, static_cast<char>(i));
    int i = 0;
    for (auto _ : state) {
        if constexpr (Direct)
            lookUpSymbol(m, symbols[i]);
        else
            scanSymbols(m, symbols[i]);
        i = (i + 1) & 255;
        benchmark::DoNotOptimize(m.SymbolCode);
    }
}
BENCHMARK(SymbolLookup<true>)->Name("SymbolLookupDirect");
BENCHMARK(SymbolLookup<false>)->Name("SymbolLookupScan");

// A run that moves at every step, with a host that does nothing: a
// two-state machine that sweeps right over its marks, adds one at the end,
// and comes back over them to add one at the other end.
void EngineTransitions(benchmark::State &state)
{
    auto m = std::make_unique<Machine>();
    startUp(*m);
    cacheLines(*m, "001 1 001 1 R\r\n001 - 002 1 L\r\n002 1 002 1 L\r\n002 - 001 1 R\r\n");
    LEGGIPROG(*m);
    std::int64_t transitions = 0;
    testing_support::IdleHost host;
    for (auto _ : state) {
        m->TapeInput.clear();
        loadTape(*m, "-", "999");
        m->Running = true;
        transitions += runMachine(*m, "001", "999", host);
    }
    state.counters["transitions_per_s"] =
        benchmark::Counter(static_cast<double>(transitions), benchmark::Counter::kIsRate);
}
BENCHMARK(EngineTransitions)->Unit(benchmark::kMillisecond);

// The step delay at either speed against the time it is meant to last,
// waited for on the same clock: how close a count's share of time holds
// whatever the cost of counting and of reading the clock.
void waitOnTheClock(std::chrono::nanoseconds length)
{
    const auto due = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < due) {
    }
}

void delayAt(benchmark::State &state, std::int32_t counts)
{
    for (auto _ : state)
        busyDelay(counts);
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void VeloceDelay(benchmark::State &state)
{
    delayAt(state, kFastDelay);
}
BENCHMARK(VeloceDelay)->Unit(benchmark::kMicrosecond);

void VeloceLength(benchmark::State &state)
{
    for (auto _ : state)
        waitOnTheClock(kFastDelay * kDelayCountLength);
}
BENCHMARK(VeloceLength)->Unit(benchmark::kMicrosecond);

void LentoDelay(benchmark::State &state)
{
    delayAt(state, kSlowDelay);
}
BENCHMARK(LentoDelay)->Unit(benchmark::kMillisecond)->Iterations(4);

void LentoLength(benchmark::State &state)
{
    for (auto _ : state)
        waitOnTheClock(kSlowDelay * kDelayCountLength);
}
BENCHMARK(LentoLength)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char **argv)
{
    return zam::bench::runWithRatios(argc, argv,
                                     {{"Roll", "Memmove10000", 3},
                                      {"LEGGIPROG10001", "CopyLines10001", 20},
                                      {"SymbolLookupDirect", "SymbolLookupScan", 1},
                                      {"LoadTypeBlank32000", "FillTapeWithBlank32000", 3},
                                      {"VeloceDelay", "VeloceLength", 1.2},
                                      {"LentoDelay", "LentoLength", 1.2}});
}
