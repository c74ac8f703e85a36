// A whole-board click as a player makes it on a real X server: the press and
// the release go through the server (XTest), and the end of the repaint is
// seen from outside the program, by reading the screen back (XGetImage of a
// cell the repaint changes) until it shows the new picture. Against it, in
// the same run and measured the same way, a bare widget that repaints its
// 1,600 pixmaps on the release of a click.
//
//   Xvfb :77 -screen 0 1280x1024x24 &
//   DISPLAY=:77 QT_QPA_PLATFORM=xcb build/bench/quarnel_x_click_bench [clicks]
//
// The game and the yardstick alternate click by click, so a machine that
// slows down slows both.

#include "../bench_game.h"
#include "bare_grid.h"
#include "platform/qt/picture_convert.h"
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using quarnel::kCellPixels;
using quarnel::bench::BareGrid;
using Clock = std::chrono::steady_clock;
using Game = quarnel::bench::BenchGame<quarnel::QtPlatform>;

constexpr int kSide = BareGrid::kSide;
// A patch no reading can wait for longer than this is a failed run.
constexpr auto kGiveUp = std::chrono::seconds(5);

// The yardstick as a player would click it: the release repaints it all.
class ClickedGrid : public BareGrid {
public:
    using BareGrid::BareGrid;

protected:
    void mouseReleaseEvent(QMouseEvent*) override { showOther(); }
};

// Runs `work` on the application's thread and waits for it.
void onGuiThread(const std::function<void()>& work) {
    QMetaObject::invokeMethod(qApp, work, Qt::BlockingQueuedConnection);
}

// The observer: its own connection to the server, as another program has.
class Screen {
public:
    Screen() : display_(XOpenDisplay(nullptr)) {}
    ~Screen() {
        if (display_) XCloseDisplay(display_);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool usable() const {
        int event = 0, error = 0, major = 0, minor = 0;
        return display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
    }

    // The pixels of one cell's area, row by row.
    std::vector<unsigned long> patch(QPoint topLeft) {
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), topLeft.x(), topLeft.y(), kCellPixels,
                                  kCellPixels, AllPlanes, ZPixmap);
        std::vector<unsigned long> pixels;
        if (!image) return pixels;
        pixels.reserve(kCellPixels * kCellPixels);
        for (int y = 0; y < kCellPixels; ++y)
            for (int x = 0; x < kCellPixels; ++x) pixels.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return pixels;
    }

    // Reads the patch until `until` holds for it; when it did, how long after
    // `since` it was seen.
    std::optional<double> waitFor(QPoint topLeft, Clock::time_point since,
                                  const std::function<bool(const std::vector<unsigned long>&)>& until) {
        while (Clock::now() - since < kGiveUp) {
            const std::vector<unsigned long> pixels = patch(topLeft);
            const Clock::time_point seen = Clock::now();
            if (until(pixels)) return std::chrono::duration<double>(seen - since).count();
        }
        return std::nullopt;
    }

    void moveTo(QPoint at) {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), at.x(), at.y(), CurrentTime);
        XSync(display_, False);
    }
    void button(bool press) {
        XTestFakeButtonEvent(display_, 1, press ? True : False, CurrentTime);
        XFlush(display_);
    }

private:
    Display* display_;
};

bool failed(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return false;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (const double value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

struct Target {
    QPoint press;      // where the click goes, on the screen
    QPoint probe;      // the top left corner of the cell read back
};

// One click on each, alternating; the times from the release to the probe
// showing the new picture.
bool measure(Game& g, Target game, Target bare, int clicks, std::vector<double>& gameTimes,
             std::vector<double>& bareTimes) {
    Screen screen;
    if (!screen.usable()) {
        std::fprintf(stderr, "no X server with the XTest extension at DISPLAY\n");
        return false;
    }
    const auto differs = [](const std::vector<unsigned long>& from) {
        return [from](const std::vector<unsigned long>& now) { return !now.empty() && now != from; };
    };
    const auto equals = [](const std::vector<unsigned long>& to) {
        return [to](const std::vector<unsigned long>& now) { return now == to; };
    };
    const std::vector<unsigned long> covered = screen.patch(game.probe);
    std::vector<unsigned long> opened;
    for (int click = 0; click < clicks; ++click) {
        // A fresh board, on screen before the click starts.
        onGuiThread([&] { g.window.run([&] { g.game.New_Click(); }); });
        if (!screen.waitFor(game.probe, Clock::now(), equals(covered))) return failed("the new board was not seen");
        screen.moveTo(game.press);
        const std::vector<unsigned long> unpressed = screen.patch(game.press - QPoint(2, 2));
        screen.button(true);
        // The press handled: the cell under the pointer shows pressed.
        if (!screen.waitFor(game.press - QPoint(2, 2), Clock::now(), differs(unpressed)))
            return failed("the pressed cell was not seen");
        const Clock::time_point released = Clock::now();
        screen.button(false);
        const auto gameTime = screen.waitFor(game.probe, released, differs(covered));
        if (!gameTime) return failed("the opened board was not seen");
        // The whole board opened and won.
        bool won = false;
        onGuiThread([&] { won = g.game.WinGame; });
        if (!won) return failed("the click did not win");
        if (opened.empty()) opened = screen.patch(game.probe);
        if (screen.patch(game.probe) != opened) return failed("the opened board looked different");

        screen.moveTo(bare.press);
        const std::vector<unsigned long> before = screen.patch(bare.probe);
        screen.button(true);
        // The grid shows nothing on a press: a round trip through the
        // application's thread makes sure it was handled.
        onGuiThread([] { QCoreApplication::processEvents(); });
        const Clock::time_point bareReleased = Clock::now();
        screen.button(false);
        const auto bareTime = screen.waitFor(bare.probe, bareReleased, differs(before));
        if (!bareTime) return failed("the bare grid's repaint was not seen");

        gameTimes.push_back(*gameTime);
        bareTimes.push_back(*bareTime);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "run with QT_QPA_PLATFORM=xcb and DISPLAY set to an X server (Xvfb)\n");
        return 2;
    }
    const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QApplication application(argc, argv);
    Game g(kSide, kSide, 0);
    if (g.game.BWidth != kSide) {
        std::fprintf(stderr, "the screen cannot hold a 40 x 40 board\n");
        return 1;
    }
    ClickedGrid grid(quarnel::PixmapCache().pixmap(g.game.pictures.bmpButton()),
                     quarnel::PixmapCache().pixmap(g.game.pictures.bmpNum0()));
    // Beside the game window as far as the screen allows: at 1280 pixels
    // wide it covers the board's last column, which is why the first column
    // is read back.
    const QRect screenArea = g.window.screen()->geometry();
    grid.move(std::min(g.window.frameGeometry().right() + 1, screenArea.right() + 1 - grid.width()), 0);
    grid.show();
    quarnel::bench::waitUntilExposed(grid);

    // The middle cell is clicked, the bottom left one read back: the repaint
    // is one paint and one flush, so once that cell shows, the whole board
    // does.
    const QPoint lastCell = Game::cellCentre(0, kSide - 1) - QPoint(kCellPixels / 2, kCellPixels / 2);
    const Target game{g.window.board().mapToGlobal(Game::cellCentre(kSide / 2, kSide / 2)),
                      g.window.board().mapToGlobal(lastCell)};
    const Target bare{grid.mapToGlobal(QPoint(kSide / 2 * kCellPixels + 8, kSide / 2 * kCellPixels + 8)),
                      grid.mapToGlobal(QPoint((kSide - 1) * kCellPixels, (kSide - 1) * kCellPixels))};

    std::vector<double> gameTimes;
    std::vector<double> bareTimes;
    bool measured = false;
    std::thread observer([&] {
        measured = measure(g, game, bare, clicks, gameTimes, bareTimes);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QApplication::exec();
    observer.join();
    if (!measured || gameTimes.empty()) {
        std::fprintf(stderr, "a click was not seen on the screen\n");
        return 1;
    }
    std::printf("clicks: %zu\n", gameTimes.size());
    std::printf("game, release to the opened board on screen: median %.3f ms, mean %.3f ms\n",
                median(gameTimes) * 1e3, mean(gameTimes) * 1e3);
    std::printf("bare grid, release to its repaint on screen: median %.3f ms, mean %.3f ms\n",
                median(bareTimes) * 1e3, mean(bareTimes) * 1e3);
    std::printf("ratio: median %.2f, mean %.2f\n", median(gameTimes) / median(bareTimes),
                mean(gameTimes) / mean(bareTimes));
    return 0;
}
