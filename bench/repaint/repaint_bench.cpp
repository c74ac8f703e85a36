// The game window's repaint and idle costs, each measured in the same run as
// its yardstick and printed as a ratio to it:
//
// - a left click that opens a whole 40 x 40 board, from the release to the
//   end of its repaint, against a bare widget painting 1,600 16 x 16 pixmaps
//   in one paint (the least any grid of pictures can cost);
// - the process time of the window idling with the clock running, per tick,
//   against a bare window whose 25 ms timer has a slot that does nothing.
//
// The two of each pair alternate within every iteration, so a machine that
// slows down slows both. Runs on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise (xcb: on a real X server, with its flushes).

#include "../bench_game.h"
#include "../offscreen_main.h"
#include "bare_grid.h"
#include "input/main_form.h"
#include "platform/qt/picture_convert.h"
#include "platform/qt/qt_platform.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

using quarnel::frmQuarnel;
using quarnel::MainWindow;

constexpr int kSide = quarnel::bench::BareGrid::kSide;
using quarnel::bench::BareGrid;
using quarnel::bench::waitUntilExposed;

// The Qt platform that counts its clock readings: every tick of a running
// game reads the clock once, so the count is the number of ticks.
class CountingPlatform : public quarnel::QtPlatform {
public:
    std::int64_t readings = 0;
    double clock() override {
        ++readings;
        return QtPlatform::clock();
    }
};

using Game = quarnel::bench::BenchGame<CountingPlatform>;

double seconds(QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) * 1e-9; }

// A left click on a fresh 40 x 40 board without mines: its release opens all
// 1,600 cells and wins. Timed from the release event to the end of the
// repaint it asked for; then the bare grid's repaint of all its cells.
void BM_ClickRepaintAgainstBareGrid(benchmark::State& state) {
    Game g(kSide, kSide, 0);
    if (g.game.BWidth != kSide) {
        state.SkipWithError("the screen cannot hold a 40 x 40 board");
        return;
    }
    BareGrid grid(quarnel::PixmapCache().pixmap(g.game.pictures.bmpButton()), quarnel::PixmapCache().pixmap(g.game.pictures.bmpNum0()));
    grid.move(g.window.frameGeometry().right() + 1, 0);
    grid.show();
    waitUntilExposed(grid);

    const QPoint cell = Game::cellCentre(20, 20);
    double game = 0.0;
    double bare = 0.0;
    // The release handled, the repaint still to come: the engine and the sync.
    double handled = 0.0;
    QElapsedTimer timer;
    for (auto _ : state) {
        g.window.run([&] { g.game.New_Click(); });
        g.send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, cell);
        QCoreApplication::processEvents();
        const int paints = g.window.board().paintCount();

        timer.start();
        g.send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, cell);
        handled += seconds(timer);
        QCoreApplication::processEvents();
        const double clicked = seconds(timer);

        const int gridPaints = grid.paints;
        timer.start();
        grid.showOther();
        QCoreApplication::processEvents();
        const double painted = seconds(timer);

        if (!g.game.WinGame || g.window.board().paintCount() != paints + 1 || grid.paints != gridPaints + 1) {
            state.SkipWithError("a click or a repaint did not happen once");
            break;
        }
        state.SetIterationTime(clicked);
        game += clicked;
        bare += painted;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = game / n * 1e3;
    state.counters["bare_grid_ms"] = bare / n * 1e3;
    state.counters["handled_ms"] = handled / n * 1e3;
    state.counters["ratio"] = bare > 0.0 ? game / bare : 0.0;
}
BENCHMARK(BM_ClickRepaintAgainstBareGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The application that times the handling of every timer event and of every
// repaint request it delivers: what one tick of a timer costs beyond the
// event loop's own wake-up, which the bare window pays alike.
class TimingApplication : public QApplication {
public:
    using QApplication::QApplication;
    double handling = 0.0;
    // The part of it that went to repaint requests: the digit once a second.
    double repainting = 0.0;
    std::int64_t timerEvents = 0;

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Timer && type != QEvent::UpdateRequest) return QApplication::notify(receiver, event);
        QElapsedTimer timer;
        timer.start();
        const bool result = QApplication::notify(receiver, event);
        const double handled = seconds(timer);
        handling += handled;
        if (type == QEvent::Timer)
            ++timerEvents;
        else
            repainting += handled;
        return result;
    }
};

TimingApplication& timing() { return *static_cast<TimingApplication*>(QCoreApplication::instance()); }

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Idle {
    double process = 0.0;   // seconds of process time
    double handling = 0.0;  // seconds spent handling timer events and repaints
    double repainting = 0.0;  // of which repaints
    std::int64_t timerEvents = 0;
};

// What the event loop costs while it idles for `wall`.
Idle idle(std::chrono::milliseconds wall) {
    QEventLoop loop;
    QTimer::singleShot(wall, &loop, &QEventLoop::quit);
    const double handling = timing().handling;
    const double repainting = timing().repainting;
    const std::int64_t events = timing().timerEvents;
    const double before = processSeconds();
    loop.exec();
    // The single shot that ends the wait is no tick.
    return {processSeconds() - before, timing().handling - handling, timing().repainting - repainting,
            timing().timerEvents - events - 1};
}

// The window idling through a running game on the Expert board: every 25 ms
// tick measures the time, refreshes the statistics and repaints a digit once
// a second. Against it, a bare shown window whose 25 ms timer does nothing.
// Each iteration idles a quarter of a second in each. Argument 1: with the
// statistics window open, whose time label changes ten times a second and
// the speed and estimate with it.
void BM_IdleTickAgainstBareTimer(benchmark::State& state) {
    constexpr auto kWall = std::chrono::milliseconds(250);
    const bool statisticsOpen = state.range(0) != 0;
    Game g(30, 16, 99);
    g.send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Game::cellCentre(0, 0));
    g.send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Game::cellCentre(0, 0));
    if (!g.game.Playing) {
        state.SkipWithError("the first click did not start a game");
        return;
    }
    if (statisticsOpen) {
        g.window.run([&] { g.game.mnuStatistics_Click(); });
        QWidget* statistics = g.platform.window(quarnel::WindowId::Statistics);
        if (!statistics || !statistics->isVisible()) {
            state.SkipWithError("the statistics window did not open");
            return;
        }
        waitUntilExposed(*statistics);
    }
    QWidget bareWindow;
    bareWindow.setFixedSize(152, 195);
    bareWindow.show();
    waitUntilExposed(bareWindow);
    QTimer bareTimer;
    bareTimer.setTimerType(Qt::PreciseTimer);
    bareTimer.setInterval(25);
    std::int64_t bareTicks = 0;
    QObject::connect(&bareTimer, &QTimer::timeout, &bareWindow, [&bareTicks] { ++bareTicks; });

    Idle game;
    Idle bare;
    std::int64_t gameTicks = 0;
    for (auto _ : state) {
        // The game's timer runs only while the game's own loop idles here.
        g.window.run([&] { g.game.controls.tmrTime.enabled = true; });
        const std::int64_t readings = g.platform.readings;
        const Idle gameIdle = idle(kWall);
        gameTicks += g.platform.readings - readings;
        g.window.run([&] { g.game.controls.tmrTime.enabled = false; });

        bareTimer.start();
        const Idle bareIdle = idle(kWall);
        bareTimer.stop();

        state.SetIterationTime(gameIdle.process);
        game.process += gameIdle.process;
        game.handling += gameIdle.handling;
        game.repainting += gameIdle.repainting;
        game.timerEvents += gameIdle.timerEvents;
        bare.process += bareIdle.process;
        bare.handling += bareIdle.handling;
        bare.timerEvents += bareIdle.timerEvents;
    }
    if (!g.game.Playing || gameTicks == 0 || bareTicks == 0 || game.timerEvents == 0 || bare.timerEvents == 0) {
        state.SkipWithError("the clock or the bare timer did not tick");
        return;
    }
    // Handling: the timer event (and the repaint it asks for) alone. Process
    // time: everything the process did meanwhile, wake-ups included.
    const double handledGame = game.handling / static_cast<double>(game.timerEvents);
    const double handledBare = bare.handling / static_cast<double>(bare.timerEvents);
    const double perGameTick = game.process / static_cast<double>(gameTicks);
    const double perBareTick = bare.process / static_cast<double>(bareTicks);
    state.counters["tick_handling_us"] = handledGame * 1e6;
    state.counters["of_it_repaint_us"] = game.repainting / static_cast<double>(game.timerEvents) * 1e6;
    state.counters["bare_slot_us"] = handledBare * 1e6;
    state.counters["handling_ratio"] = handledGame / handledBare;
    state.counters["process_us_per_tick"] = perGameTick * 1e6;
    state.counters["bare_process_us_per_tick"] = perBareTick * 1e6;
    state.counters["process_ratio"] = perGameTick / perBareTick;
}
BENCHMARK(BM_IdleTickAgainstBareTimer)
    ->ArgName("statistics_open")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    return quarnel::bench::runWindowBenchmarks<TimingApplication>(argc, argv, "quarnel_repaint_bench");
}
