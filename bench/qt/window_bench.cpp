// The main window's costs that a player feels, on the real widgets under the
// offscreen platform: a left click that opens a whole 40 x 40 board, from the
// release event to the end of its repaint, and a clock tick with the repaint
// of its digits.

#include "../bench_game.h"
#include "../offscreen_main.h"
#include "input/main_form.h"
#include "platform/qt/qt_platform.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using quarnel::frmQuarnel;
using quarnel::MainWindow;

// The Qt platform with a clock the benchmark sets, so every tick shows what
// the benchmark means it to show.
class SteppedClockPlatform : public quarnel::QtPlatform {
public:
    double now = 1000.0;
    double clock() override { return now; }
};

using Game = quarnel::bench::BenchGame<SteppedClockPlatform>;

// One left click on a fresh 40 x 40 board without mines: the release opens
// all 1600 cells and wins; the time runs from the release event to the end
// of the repaint it asked for (the posted update handled and painted).
void BM_ClickOpensWholeBoard(benchmark::State& state) {
    Game g(40, 40, 0);
    if (g.game.BWidth != 40) {
        state.SkipWithError("the screen cannot hold a 40 x 40 board");
        return;
    }
    const QPoint cell = Game::cellCentre(20, 20);
    for (auto _ : state) {
        state.PauseTiming();
        g.window.run([&] { g.game.New_Click(); });
        g.send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, cell);
        QCoreApplication::processEvents();
        const int paints = g.window.board().paintCount();
        state.ResumeTiming();

        g.send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, cell);
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (!g.game.WinGame || g.window.board().paintCount() == paints) {
            state.ResumeTiming();
            state.SkipWithError("the click did not open and repaint the board");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClickOpensWholeBoard)->Unit(benchmark::kMillisecond);

// One clock tick of a running game, as the window's timer runs it, and the
// repaint it causes. Argument 1: every tick moves the shown second on, so the
// units digit is repainted; argument 0: the shown second stays, as in 39 of
// every 40 ticks, and nothing is repainted.
void BM_ClockTick(benchmark::State& state) {
    const bool digitChanges = state.range(0) != 0;
    Game g(30, 16, 99);
    g.send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Game::cellCentre(0, 0));
    g.send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Game::cellCentre(0, 0));
    if (!g.game.Playing) {
        state.SkipWithError("the first click did not start a game");
        return;
    }
    // The benchmark runs the ticks itself.
    g.game.controls.tmrTime.enabled = false;
    g.window.sync();
    QCoreApplication::processEvents();

    const int paints = g.window.board().paintCount();
    std::int64_t ticks = 0;
    for (auto _ : state) {
        // Elapsed 1.15 s shows 2, 0.95 s shows 1; the start is set back so the
        // game time never jumps by a second or more, which the tick ignores.
        const double elapsed = digitChanges && (ticks & 1) == 0 ? 1.15 : 0.95;
        g.game.gameClock.LastTickTime = 1.0f;
        g.game.gameClock.StartTime = static_cast<float>(g.platform.now - elapsed);
        g.window.run([&] { g.game.tmrTime_Timer(); });
        QCoreApplication::processEvents();
        ++ticks;
    }
    const int painted = g.window.board().paintCount() - paints;
    if (digitChanges ? painted < ticks - 1 : painted != 0) state.SkipWithError("unexpected number of repaints");
    state.counters["paints_per_tick"] = static_cast<double>(painted) / static_cast<double>(ticks);
}
BENCHMARK(BM_ClockTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What each figure of this program is measured against.
constexpr quarnel::bench::Ratio kRatios[] = {
    {"BM_ViewerSeekLongGame", "BM_ClickOpensWholeBoard",
     "a replay's seek back over a long 40 x 40 game, to a click that opens and repaints the whole board"},
    {"BM_DialogSearchPerBoard", "BM_DealAloneExpert",
     "one board of the 3BV search through the real dialog, to the deal alone"},
};

}  // namespace

int main(int argc, char** argv) {
    return quarnel::bench::runWindowBenchmarks<QApplication>(argc, argv, "quarnel_qt_bench", kRatios);
}
