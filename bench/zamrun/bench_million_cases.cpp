// zam-run test on 10^4, 10^5 and 10^6 cases of the unary adder (inputs of
// 1 to 30 ones plus 1 to 30), the real command run as a child process,
// beside its floor in a child process of its own: the file read a MiB at a
// time, each case's line split, run through the compiled table one step at
// a time and compared (cases_floor.h), the counts printed. Each is timed
// from start to exit, the median of five runs taken in turn, and its peak
// resident memory is the child's ru_maxrss. Exit status 1 when a case
// costs more than twice the floor's at 10^6 cases, or when the command's
// memory at 10^6 cases is more than twice its memory at 10^4.

#include "cases_floor.h"
#include "common/ratio_report.h"
#include "machine/program_source.h"
#include "support/programs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace zam;
using zam::bench::fixed;

constexpr int kRepetitions = 5;

struct Measured {
    double seconds = 0;
    long peakKiB = 0;
};

// Runs the command with its standard output to /dev/null.
Measured runChild(const std::vector<std::string> &command)
{
    std::fflush(stdout); // so that the child's copy of the buffer is empty
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::FILE *null = std::freopen("/dev/null", "w", stdout);
        (void)null;
        std::vector<char *> argv;
        for (const std::string &a : command)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 1)) {
        std::cerr << "bench: " << command[0] << " failed\n";
        std::exit(2);
    }
    return {seconds, usage.ru_maxrss};
}

// Medians of runs of each command taken in turn.
std::vector<Measured> medians(const std::vector<std::vector<std::string>> &commands)
{
    std::vector<std::vector<Measured>> runs(commands.size());
    for (int r = 0; r < kRepetitions; ++r)
        for (std::size_t c = 0; c < commands.size(); ++c)
            runs[c].push_back(runChild(commands[c]));
    std::vector<Measured> result;
    for (std::vector<Measured> &m : runs) {
        std::sort(m.begin(), m.end(),
                  [](const Measured &a, const Measured &b) { return a.seconds < b.seconds; });
        const long peak = std::max_element(m.begin(), m.end(), [](const auto &a, const auto &b) {
                              return a.peakKiB < b.peakKiB;
                          })->peakKiB;
        result.push_back({m[m.size() / 2].seconds, peak});
    }
    return result;
}

std::string casesFile(const std::filesystem::path &folder, std::size_t count)
{
    const std::string path = (folder / ("cases" + std::to_string(count) + ".txt")).string();
    std::ofstream out(path, std::ios::binary);
    std::uint64_t seed = 1;
    auto next = [&] {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int>((seed >> 33) % 30) + 1;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const int a = next(), b = next();
        out << std::string(static_cast<std::size_t>(a), '1') << '+'
            << std::string(static_cast<std::size_t>(b), '1') << " | "
            << std::string(static_cast<std::size_t>(a + b), '1') << " | " << a + b + 3 << '\n';
    }
    return path;
}

// The floor's process: the counts of the cases in the file.
int floorOf(const char *program, const char *cases)
{
    std::ifstream programFile(program, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(programFile)), {});
    auto m = machineWithProgram(text);
    const CompiledProgram compiled(m->Transitions, "001", "000");
    std::vector<unsigned char> tape = zam::bench::floorTape();
    std::FILE *f = std::fopen(cases, "rb");
    if (!f)
        return 2;
    std::string bytes;
    std::size_t passed = 0, failed = 0;
    char chunk[1 << 20];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0 || !bytes.empty();) {
        bytes.append(chunk, n);
        std::string_view rest = bytes;
        for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos || n == 0;) {
            const std::string_view line = rest.substr(0, std::min(end, rest.size()));
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (!line.empty())
                (zam::bench::floorCase(line, compiled.actions(), tape) ? passed : failed) += 1;
            if (rest.empty())
                break;
        }
        bytes = std::string(rest);
        if (n == 0)
            break;
    }
    std::fclose(f);
    std::printf("program,passed,failed\n%s,%zu,%zu\n", program, passed, failed);
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string(argv[1]) == "--floor")
        return floorOf(argv[2], argv[3]);
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zam-bench-cases-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string adder = (folder / "adder.zam").string();
    std::ofstream(adder, std::ios::binary) << testing_support::unaryAdderProgram("\n");

    std::printf("%-9s %-22s %10s %12s %10s %8s\n", "cases", "what", "seconds", "us a case",
                "peak MiB", "x floor");
    bool withinLimits = true;
    std::vector<long> csvPeaks;
    for (std::size_t count : {10'000u, 100'000u, 1'000'000u}) {
        const std::string cases = casesFile(folder, count);
        const std::vector<std::pair<std::string, std::vector<std::string>>> commands{
            {"floor", {self, "--floor", adder, cases}},
            {"test --format csv", {ZAM_RUN, "test", adder, cases, "--format", "csv"}},
            {"  the same, --jobs 1",
             {ZAM_RUN, "test", adder, cases, "--format", "csv", "--jobs", "1"}},
            {"test (the table)", {ZAM_RUN, "test", adder, cases}},
            {"test --format json", {ZAM_RUN, "test", adder, cases, "--format", "json"}},
            {"test --junit",
             {ZAM_RUN, "test", adder, cases, "--format", "csv", "--junit",
              (folder / "junit.xml").string()}},
        };
        std::vector<std::vector<std::string>> argvs;
        for (const auto &c : commands)
            argvs.push_back(c.second);
        const std::vector<Measured> m = medians(argvs);
        for (std::size_t i = 0; i < m.size(); ++i) {
            const double ratio = m[i].seconds / m[0].seconds;
            std::printf("%-9zu %-22s %10s %12s %10s %8s\n", count, commands[i].first.c_str(),
                        fixed(m[i].seconds, 3).c_str(),
                        fixed(m[i].seconds * 1e6 / static_cast<double>(count), 3).c_str(),
                        fixed(static_cast<double>(m[i].peakKiB) / 1024, 1).c_str(),
                        fixed(ratio, 2).c_str());
        }
        csvPeaks.push_back(m[1].peakKiB);
        if (count == 1'000'000u && m[1].seconds > 2 * m[0].seconds) {
            std::printf("test --format csv on 10^6 cases: over twice its floor\n");
            withinLimits = false;
        }
    }
    if (csvPeaks.back() > 2 * csvPeaks.front()) {
        std::printf("test's memory grows with its cases\n");
        withinLimits = false;
    }
    std::filesystem::remove_all(folder);
    return withinLimits ? 0 : 1;
}
