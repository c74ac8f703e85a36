// The replay viewer's seek as the watcher feels it: the slider taken back
// over a long 40 x 40 game, which makes the replay's window anew, plays
// every event again from the start and repaints the whole board. Its
// yardstick in the same run is the main window's own click that opens and
// repaints a whole 40 x 40 board (window_bench.cpp).

#include "../bench_game.h"
#include "../long_game.h"
#include "platform/qt/qt_platform.h"
#include "view/qt/replay_viewer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

class SteppedClock : public quarnel::QtPlatform {
public:
    double now = 36000.0;
    double clock() override { return now; }
};

void BM_ViewerSeekLongGame(benchmark::State& state) {
    quarnel::bench::BenchGame<SteppedClock> g(40, 40, 300);
    const quarnel::GameRecord record = quarnel::bench::recordLongGame(g.platform, g.game);
    g.window.sync();
    if (!g.game.WinGame || record.events.size() < 4000) {
        state.SkipWithError("the long game was not recorded");
        return;
    }
    quarnel::ReplayViewer viewer(record, g.game);
    viewer.show();
    quarnel::bench::waitUntilExposed(viewer);
    const std::int32_t end = viewer.playback().lastMs();
    const unsigned before = viewer.playback().generation();
    for (auto _ : state) {
        state.PauseTiming();
        viewer.seek(end);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        // Back to just before the last event: every other event again.
        viewer.seek(end - 1);
        QCoreApplication::processEvents();
    }
    state.counters["events"] = static_cast<double>(record.events.size());
    if (viewer.playback().generation() == before) state.SkipWithError("the seeks did not play the game again");
}
BENCHMARK(BM_ViewerSeekLongGame)->Unit(benchmark::kMillisecond);

}  // namespace
