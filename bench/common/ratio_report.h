#pragma once

// A console reporter that also keeps each benchmark's time, so that a
// benchmark executable can print how two of them compare in the same run.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zam::bench {

// x with `decimals` digits after a point, whatever the locale: the window's
// benchmarks run under a QApplication, which sets the user's (an Italian
// one writes a comma).
inline std::string fixed(double x, int decimals)
{
    char digits[64];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed, decimals);
    return std::string(digits, end.ptr);
}

// Enough decimals for two figures of a small ratio, two for the others.
inline int decimalsFor(double x)
{
    int decimals = 2;
    for (double at = 0.1; x > 0 && x < at && decimals < 8; at /= 10)
        ++decimals;
    return decimals;
}

struct Ratio {
    std::string numerator;
    std::string denominator;
    double limit; // the ratio must not exceed it
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                times_[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    // Prints each ratio; returns false when one is over its limit.
    bool printRatios(const std::vector<Ratio> &ratios) const
    {
        bool allWithin = true;
        std::printf("\n%-58s %10s %8s\n", "ratio", "measured", "limit");
        for (const Ratio &r : ratios) {
            auto n = times_.find(r.numerator);
            auto d = times_.find(r.denominator);
            if (n == times_.end() || d == times_.end() || d->second <= 0)
                continue;
            double ratio = n->second / d->second;
            bool within = ratio <= r.limit;
            allWithin = allWithin && within;
            std::printf("%-58s %10s %8s %s\n", (r.numerator + " / " + r.denominator).c_str(),
                        fixed(ratio, decimalsFor(ratio)).c_str(),
                        fixed(r.limit, decimalsFor(r.limit) - 1).c_str(), within ? "ok" : "OVER");
        }
        return allWithin;
    }

private:
    std::map<std::string, double> times_; // seconds per iteration
};

inline int runWithRatios(int argc, char **argv, const std::vector<Ratio> &ratios)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.printRatios(ratios) ? 0 : 1;
}

} // namespace zam::bench
