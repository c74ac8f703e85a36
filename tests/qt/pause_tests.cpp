// "&Pause" on the real window, with the clock held by the test: the time
// paused is not counted, as the time minimised is not; the board is hidden
// and takes no clicks while paused; every way back resumes; a game that is
// not running cannot be paused.

#include "platform/qt/picture_convert.h"
#include "qt_suites.h"
#include "running_game.h"
#include "window_test_case.h"

#include <QImage>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <vector>

namespace quarnel {
namespace {

using testing::RunningGame;
using Step = std::function<void(RunningGame&)>;

// Seconds since midnight, held; small enough for the clock's single
// precision to keep every reading below within a thousandth of a second.
constexpr double kStart = 1000.0;

// A cell's centre in the board widget's own units, at the zoom on show.
QPoint cellAt(RunningGame& r, int column, int row) { return r.cellCentre(column, row) * r.window.board().zoom(); }

void click(RunningGame& r, int column, int row) {
    QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, cellAt(r, column, row));
}

// A row of mines across the board: a click on (0, 0) opens the three rows
// above it, and the game goes on.
void dealWall(RunningGame& r) { r.deal({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}); }

// One tick of the game clock now, as the clock's timer delivers it. With the
// clock held, a tick of the real timer in between reads the same time.
void tick(RunningGame& r) {
    r.window.run([&r] { r.game.tmrTime_Timer(); });
}

// A game that has run for 2.15 s on the held clock, ticking every half
// second (a longer gap would not count).
void startGame(RunningGame& r) {
    r.platform.holdClock(kStart);
    dealWall(r);
    click(r, 0, 0);
    QVERIFY(r.game.Playing);
    for (const double step : {0.5, 0.5, 0.5, 0.55}) {
        r.platform.advanceClock(step);
        tick(r);
    }
    QCOMPARE(int(r.game.gameClock.TimeTenths), 21);
}

void choosePause(RunningGame& r) { r.choose(r.game.menu.mnuPause); }

int revealedCount(const frmQuarnel& game) {
    int count = 0;
    for (int column = 0; column < game.BWidth; ++column)
        for (int row = 0; row < game.BHeight; ++row) count += game.grids.Revealed(column, row) ? 1 : 0;
    return count;
}

QImage windowShot(RunningGame& r) { return r.window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The cell pictures of the skin in use, as the window shows them at `zoom`.
std::vector<QImage> cellPictures(const frmQuarnel& game, int zoom) {
    std::vector<QImage> pictures;
    for (const SkinSlot slot :
         {SkinSlot::Button, SkinSlot::ButtonPress, SkinSlot::Flag, SkinSlot::QuestionMark, SkinSlot::Mine,
          SkinSlot::Bombed, SkinSlot::MineWrong, SkinSlot::Num0, SkinSlot::Num1, SkinSlot::Num2, SkinSlot::Num3}) {
        const QImage picture = toQImage(*game.slot(slot)).convertToFormat(QImage::Format_RGB32);
        pictures.push_back(picture.scaled(picture.size() * zoom));
    }
    return pictures;
}

// The cells of the board as they lie in a picture of the whole window.
QRect cellsInWindow(RunningGame& r) {
    const QRect cells(kFrameSide, kFrameTop, kCellPixels * r.game.BWidth, kCellPixels * r.game.BHeight);
    const QRect inBoard = r.window.board().widgetRect(cells);
    return inBoard.translated(r.window.board().mapTo(&r.window, QPoint(0, 0)));
}

// How many cells of the board show one of the skin's cell pictures.
int cellPicturesShown(RunningGame& r) {
    const int zoom = r.window.board().zoom();
    const QImage shot = windowShot(r);
    const QRect cells = cellsInWindow(r);
    const std::vector<QImage> pictures = cellPictures(r.game, zoom);
    const int side = kCellPixels * zoom;
    int shown = 0;
    for (int column = 0; column < r.game.BWidth; ++column) {
        for (int row = 0; row < r.game.BHeight; ++row) {
            const QImage cell = shot.copy(cells.x() + column * side, cells.y() + row * side, side, side);
            for (const QImage& picture : pictures) {
                if (cell == picture) {
                    ++shown;
                    break;
                }
            }
        }
    }
    return shown;
}

}  // namespace
}  // namespace quarnel

Q_DECLARE_METATYPE(quarnel::Step)

namespace quarnel {
namespace {

class PauseTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    // Part of the time spent away is counted as the clock's one rule for a gap
    // in its ticks says: a gap of more than a second is left out, a shorter
    // one counts in full, whether the game was paused or minimised.
    void timeAwayIsCountedAlikePausedOrMinimised_data() {
        QTest::addColumn<Step>("away");
        QTest::addColumn<Step>("back");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("addedTenths");
        const Step pause = [](RunningGame& r) {
            choosePause(r);
            QVERIFY(r.game.Paused);
        };
        const Step resume = [](RunningGame& r) {
            choosePause(r);
            QVERIFY(!r.game.Paused);
        };
        const Step minimise = [](RunningGame& r) {
            r.window.showMinimized();
            QTRY_VERIFY(r.window.isMinimized());
        };
        const Step restore = [](RunningGame& r) {
            r.window.showNormal();
            QTRY_VERIFY(!r.window.isMinimized());
        };
        // Minimised and restored while paused: still paused, ticks still off.
        const Step pauseThenMinimise = [=](RunningGame& r) {
            pause(r);
            minimise(r);
            restore(r);
            QVERIFY(r.game.Paused);
        };
        QTest::newRow("paused 30 s") << pause << resume << 30.0 << 0;
        QTest::newRow("minimised 30 s") << minimise << restore << 30.0 << 0;
        QTest::newRow("paused 0.5 s") << pause << resume << 0.5 << 5;
        QTest::newRow("minimised 0.5 s") << minimise << restore << 0.5 << 5;
        QTest::newRow("paused, minimised and restored, 30 s") << pauseThenMinimise << resume << 30.0 << 0;
    }
    void timeAwayIsCountedAlikePausedOrMinimised() {
        QFETCH(Step, away);
        QFETCH(Step, back);
        QFETCH(double, seconds);
        QFETCH(int, addedTenths);
        RunningGame r;
        startGame(r);
        if (QTest::currentTestFailed()) return;

        away(r);
        if (QTest::currentTestFailed()) return;
        // No ticks while away: the timer is off.
        QTRY_VERIFY(!r.game.controls.tmrTime.enabled);
        r.platform.advanceClock(seconds);
        back(r);
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(r.game.controls.tmrTime.enabled);
        tick(r);
        QCOMPARE(int(r.game.gameClock.TimeTenths), 21 + addedTenths);
        // And the clock goes on from there.
        r.platform.advanceClock(0.5);
        tick(r);
        r.platform.advanceClock(0.5);
        tick(r);
        QCOMPARE(int(r.game.gameClock.TimeTenths), 31 + addedTenths);
    }

    // Every way back from a pause; none of them reaches the board, so the
    // click that resumes uncovers and flags nothing.
    void everyWayBackResumesWithoutTouchingTheBoard_data() {
        QTest::addColumn<Step>("resume");
        const auto clickPanel = [](Qt::MouseButton button) {
            return [button](RunningGame& r) {
                QTest::mouseClick(r.window.windowHandle(), button, {},
                                  r.window.board().mapTo(&r.window, cellAt(r, 2, 6)));
            };
        };
        const auto typeKey = [](Qt::Key key) {
            return [key](RunningGame& r) { QTest::keyClick(r.window.windowHandle(), key); };
        };
        QTest::newRow("the menu item again") << Step(choosePause);
        QTest::newRow("P") << Step(typeKey(Qt::Key_P));
        QTest::newRow("the Pause key") << Step(typeKey(Qt::Key_Pause));
        QTest::newRow("any other key") << Step(typeKey(Qt::Key_A));
        QTest::newRow("a left click on the panel") << Step(clickPanel(Qt::LeftButton));
        QTest::newRow("a right click on the panel") << Step(clickPanel(Qt::RightButton));
    }
    void everyWayBackResumesWithoutTouchingTheBoard() {
        QFETCH(Step, resume);
        RunningGame r;
        startGame(r);
        if (QTest::currentTestFailed()) return;
        const int revealed = revealedCount(r.game);
        // Paused by its key this time.
        QTest::keyClick(r.window.windowHandle(), Qt::Key_P);
        QVERIFY(r.game.Paused);
        QVERIFY(r.window.pausePanel().isVisible());

        resume(r);
        QVERIFY(!r.game.Paused);
        QVERIFY(!r.window.pausePanel().isVisible());
        QVERIFY(r.game.controls.tmrTime.enabled);
        QVERIFY(r.game.Playing);
        QCOMPARE(revealedCount(r.game), revealed);
        QVERIFY(!r.game.grids.Revealed(2, 6));
        QVERIFY(!r.game.grids.Flagged(2, 6));
        QCOMPARE(int(r.game.counters.MinesLeft), 8);
        // The board takes clicks again.
        click(r, 2, 4);
        QVERIFY(r.game.grids.Revealed(2, 4));
    }

    // While paused the panel covers every cell, whatever the board holds;
    // the counters and the face stay in sight.
    void theBoardCannotBeSeenWhilePaused_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("1x") << 1;
        QTest::newRow("2x") << 2;
    }
    void theBoardCannotBeSeenWhilePaused() {
        QFETCH(int, zoom);
        RunningGame r;
        r.platform.setScreenSize({1920, 1080});
        r.window.run([&r, zoom] { r.game.SetZoom(zoom); });
        QCOMPARE(r.window.board().zoom(), zoom);
        QTRY_VERIFY(r.window.board().size() == QSize(152, 195) * zoom && r.window.width() == 152 * zoom);
        startGame(r);
        if (QTest::currentTestFailed()) return;
        const int cells = r.game.BWidth * r.game.BHeight;
        QCOMPARE(cellPicturesShown(r), cells);

        choosePause(r);
        QCOMPARE(cellPicturesShown(r), 0);
        const QImage hidden = windowShot(r).copy(cellsInWindow(r));
        // Mines shown underneath change nothing on screen.
        r.choose(r.game.menu.DebugCheat);
        QVERIFY(r.game.ShowMines);
        QVERIFY(r.game.Paused);
        QVERIFY(windowShot(r).copy(cellsInWindow(r)) == hidden);

        choosePause(r);
        QCOMPARE(cellPicturesShown(r), cells);
    }

    // A button held on a cell when the pause comes: its release is not a
    // click on the board.
    void aPressMadeBeforeThePauseUncoversNothing() {
        RunningGame r;
        startGame(r);
        if (QTest::currentTestFailed()) return;
        const QPoint cell = r.window.board().mapTo(&r.window, cellAt(r, 2, 6));
        QTest::mousePress(r.window.windowHandle(), Qt::LeftButton, {}, cell);
        choosePause(r);
        QTest::mouseRelease(r.window.windowHandle(), Qt::LeftButton, {}, cell);
        QVERIFY(!r.game.grids.Revealed(2, 6));
    }

    // Nothing to pause: the item changes nothing, and the board stays usable.
    void pausingBeforeTheFirstClickOrAfterTheEndDoesNothing_data() {
        QTest::addColumn<Step>("setUp");
        QTest::newRow("before the first click") << Step(dealWall);
        QTest::newRow("lost") << Step([](RunningGame& r) {
            dealWall(r);
            click(r, 0, 0);
            click(r, 3, 3);
            QVERIFY(r.game.GameOver);
        });
        QTest::newRow("won") << Step([](RunningGame& r) {
            r.deal({{7, 7}});
            // No win can beat these best times, so no record dialog opens.
            for (auto& record : r.game.bestTimes) record.time = 0;
            click(r, 0, 0);
            QVERIFY(r.game.WinGame);
        });
    }
    void pausingBeforeTheFirstClickOrAfterTheEndDoesNothing() {
        QFETCH(Step, setUp);
        RunningGame r;
        r.platform.holdClock(kStart);
        setUp(r);
        if (QTest::currentTestFailed()) return;
        // The clock's timer stops itself at its first tick after the end,
        // whenever that comes: take it there first.
        r.window.run([&r] { r.game.tmrTime_Timer(); });
        const bool timer = r.game.controls.tmrTime.enabled;
        const std::int16_t tenths = r.game.gameClock.TimeTenths;
        const std::function<void()> ways[] = {
            [&r] { choosePause(r); },
            [&r] { QTest::keyClick(r.window.windowHandle(), Qt::Key_Pause); },
        };
        for (const auto& pause : ways) {
            pause();
            QVERIFY(!r.game.Paused);
            QVERIFY(!r.window.pausePanel().isVisible());
            QVERIFY(!r.game.Playing);
            QCOMPARE(r.game.controls.tmrTime.enabled, timer);
            QCOMPARE(r.game.gameClock.TimeTenths, tenths);
            QCOMPARE(cellPicturesShown(r), r.game.BWidth * r.game.BHeight);
        }
    }

    // A fresh board ends the pause: nothing of the old game is left to hide.
    void aNewGameEndsThePause() {
        RunningGame r;
        startGame(r);
        if (QTest::currentTestFailed()) return;
        choosePause(r);
        QTest::keyClick(r.window.windowHandle(), Qt::Key_F2);
        QVERIFY(!r.game.Paused);
        QVERIFY(!r.game.Playing);
        QVERIFY(!r.window.pausePanel().isVisible());
        QCOMPARE(revealedCount(r.game), 0);
        click(r, 0, 0);
        QVERIFY(r.game.Playing);
    }
};

}  // namespace
}  // namespace quarnel

int runPauseTests(int argc, char** argv) {
    quarnel::PauseTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "pause_tests.moc"
