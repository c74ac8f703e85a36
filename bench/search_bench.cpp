// The 3BV search as a user runs it, its step alone, and the figures that show
// the deal is uniform and the count right.

#include "analysis/calc3bv.h"
#include "analysis/instruction_sets.h"
#include "analysis/search_run.h"
#include "deal_yardstick.h"
#include "dialogs/search_3bv.h"
#include "fake/fake_platform.h"
#include "input/main_form.h"
#include "platform/random_source.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using quarnel::frmQuarnel;
using quarnel::frmSearch3BV;
using quarnel::testing::FakePlatform;

// The fake platform with a running clock, read the way the Qt platform reads
// its own (a monotonic timer, as seconds of the day), so that the search pays
// for its clock readings as it does on screen. Letting events through costs
// nothing here; on screen it happens 200 times a second.
class RunningClockPlatform : public FakePlatform {
public:
    double clock() override {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        return std::fmod(36000.0 + std::chrono::duration<double>(elapsed).count(), 86400.0);
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

void setUpBoard(frmQuarnel& game, int width, int height, int mines) {
    for (std::size_t i = 0; i < quarnel::kSkinSlotCount; ++i)
        game.slot(static_cast<quarnel::SkinSlot>(i)) =
            quarnel::makeSolidPicture(16, 16, 0xFF000000u + static_cast<std::uint32_t>(i));
    game.BWidth = static_cast<std::int16_t>(width);
    game.BHeight = static_cast<std::int16_t>(height);
    game.NumMines = static_cast<std::int16_t>(mines);
    game.NewBoard(quarnel::MineSource::random);
}

// Expert, "exactly" 9999 (which no board has), 999 thousand boards: the
// longest search the dialog allows, from the click to the last status text.
void BM_SearchExpertImpossible(benchmark::State& state) {
    RunningClockPlatform platform;
    frmQuarnel game(platform);
    setUpBoard(game, 30, 16, 99);
    frmSearch3BV search(game);
    search.select(search.optExactly);
    search.txtInput.text = "9999";
    search.txtNumber.text = "999";
    double boards = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        platform.pumps = 0;
        const auto start = std::chrono::steady_clock::now();
        search.cmdSearch_Click();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        boards += search.boardsChecked();
        benchmark::DoNotOptimize(search.sum3BV());
    }
    state.counters["boards_per_second"] = boards / seconds;
    state.counters["ns_per_board"] = seconds * 1e9 / boards;
    // Events would run every 5 ms: about 200 times a second.
    state.counters["pumps_per_search"] = platform.pumps;
}
BENCHMARK(BM_SearchExpertImpossible)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The yardstick of a search step (deal_yardstick.h).
void BM_DealAloneExpert(benchmark::State& state) { quarnel::bench::dealAloneExpert(state); }
BENCHMARK(BM_DealAloneExpert)->Unit(benchmark::kNanosecond);

// One pass of the search's loop alone, without the clock.
void BM_SearchStepFast(benchmark::State& state) {
    FakePlatform platform;
    frmQuarnel game(platform);
    setUpBoard(game, 30, 16, 99);
    quarnel::SearchRun run(game);
    for (auto _ : state) benchmark::DoNotOptimize(run.step(platform.now));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchStepFast)->Unit(benchmark::kNanosecond);

// The same with the x86-64 baseline instructions alone.
void BM_SearchStepFastBaseline(benchmark::State& state) {
    quarnel::instruction_sets::limitTo(quarnel::instruction_sets::Level::baseline);
    BM_SearchStepFast(state);
    quarnel::instruction_sets::limitTo(quarnel::instruction_sets::Level::widest);
}
BENCHMARK(BM_SearchStepFastBaseline)->Unit(benchmark::kNanosecond);

// Not a timing but a check on the deal and the count, kept here because it
// takes a million boards: the mean 3BV of uniformly dealt boards is known
// from 10^12 of them (Intermediate 64.92 with a standard deviation of 11.70;
// Expert 173.6, its 1st and 99th percentiles near 131 and 221). Run with
// --benchmark_filter=Distribution and read the counters.
void BM_3BVDistribution(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int mines = static_cast<int>(state.range(2));
    constexpr int kBoards = 1000000;
    FakePlatform platform;
    frmQuarnel game(platform);
    setUpBoard(game, width, height, mines);
    std::vector<std::int64_t> histogram(static_cast<std::size_t>(width * height) + 1, 0);
    for (auto _ : state) {
        quarnel::SearchRun run(game);
        for (int k = 0; k < kBoards; ++k) ++histogram[static_cast<std::size_t>(run.step(platform.now))];
    }
    double count = 0.0;
    double sum = 0.0;
    double squares = 0.0;
    for (std::size_t v = 0; v < histogram.size(); ++v) {
        count += static_cast<double>(histogram[v]);
        sum += static_cast<double>(histogram[v]) * static_cast<double>(v);
        squares += static_cast<double>(histogram[v]) * static_cast<double>(v) * static_cast<double>(v);
    }
    const double mean = sum / count;
    auto percentile = [&](double share) {
        double seen = 0.0;
        for (std::size_t v = 0; v < histogram.size(); ++v) {
            seen += static_cast<double>(histogram[v]);
            if (seen >= share * count) return static_cast<double>(v);
        }
        return static_cast<double>(histogram.size() - 1);
    };
    state.counters["mean"] = mean;
    state.counters["sd"] = std::sqrt(squares / count - mean * mean);
    state.counters["p1"] = percentile(0.01);
    state.counters["p99"] = percentile(0.99);
}
BENCHMARK(BM_3BVDistribution)
    ->Args({16, 16, 40})
    ->Args({30, 16, 99})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
