#pragma once

// Prints, after the usual report, each figure that has a yardstick as a
// ratio to it, both from this run, so that the figures of a shared or slower
// machine still compare. With repetitions the medians are used.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace quarnel::bench {

struct Ratio {
    const char* figure;
    const char* yardstick;
    const char* meaning;
};

// Keeps every run's time per iteration, the medians in preference, and
// prints the ratios once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own main chooses them.
    explicit RatioReporter(std::span<const Ratio> ratios)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), ratios_(ratios) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            if (run.iterations == 0) continue;
            Time& time = times_[name];
            if (median || !time.fromMedian) {
                time.nanoseconds = run.GetAdjustedRealTime() * unitToNanoseconds(run.time_unit);
                time.fromMedian = median;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        bool header = false;
        for (const Ratio& ratio : ratios_) {
            const auto figure = times_.find(ratio.figure);
            const auto yardstick = times_.find(ratio.yardstick);
            if (figure == times_.end() || yardstick == times_.end()) continue;
            if (!header) std::printf("\nRatios to yardsticks measured in this run:\n");
            header = true;
            std::printf("  %-25s / %-20s = %6.3f  (%.1f ns / %.1f ns; %s)\n", ratio.figure, ratio.yardstick,
                        figure->second.nanoseconds / yardstick->second.nanoseconds, figure->second.nanoseconds,
                        yardstick->second.nanoseconds, ratio.meaning);
        }
    }

private:
    struct Time {
        double nanoseconds = 0.0;
        bool fromMedian = false;
    };

    static double unitToNanoseconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1.0;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kMillisecond: return 1e6;
            default: return 1e9;
        }
    }

    std::span<const Ratio> ratios_;
    std::map<std::string, Time> times_;
};

}  // namespace quarnel::bench
