// The real main window, under the offscreen platform: its geometry, menus,
// picture and mouse path, from the window system's events to the core.

#include "input/main_form.h"
#include "platform/qt/picture_convert.h"
#include "platform/qt/qt_platform.h"
#include "qt_suites.h"
#include "running_game.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"
#include "window_test_case.h"

#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QtTest>

namespace quarnel {
namespace {

// Drives the real window and the game core together and checks both ends, what the core holds and
// what the board widget paints. Each test opens its own running game, acts through mouse and key
// events or through a core handler wrapped in window.run, then reads core state, sizes or a grab
// of the board. Pictures are compared at fixed places: cells start at (12, 55) and lie 16 pixels
// apart. Timer ticks and minimising arrive through the event loop, so the tests wait for them
// instead of checking at once.
class MainWindowTests : public testing::WindowTestCase {
    Q_OBJECT

private:
    using Running = testing::RunningGame;

    // True when the widget's picture at (x, y) equals `picture` pixel for pixel.
    static bool showsAt(const QImage& shot, int x, int y, const PictureRef& picture) {
        // The picture's own size sets the area compared. Alpha counts as well, since pixel()
        // returns it with the colour, so the callers grab the board as ARGB32.
        const QImage expected = toQImage(*picture);
        for (int py = 0; py < expected.height(); ++py)
            for (int px = 0; px < expected.width(); ++px)
                if (shot.pixel(x + px, y + py) != expected.pixel(px, py)) return false;
        return true;
    }

private slots:
    void windowTakesTheBoardSizeAndCannotBeResized() {
        Running r;
        QCOMPARE(r.window.windowTitle(), QString("Quarnel"));
        // 8 cells of 16 pixels and two 12-pixel sides make 152; 55 above the cells, 128 of cells
        // and 12 below make 195.
        QCOMPARE(r.window.board().size(), QSize(152, 195));
        QCOMPARE(r.window.minimumSize(), r.window.maximumSize());
        QVERIFY(!(r.window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(r.window.windowFlags() & Qt::WindowMinimizeButtonHint);

        r.window.run([&r] { r.game.Expert_Click(); });
        // 30 columns give 12 + 480 + 12 = 504, and 16 rows give 55 + 256 + 12 = 323.
        QCOMPARE(r.window.board().size(), QSize(504, 323));
        // The right counter keeps its distance from the right edge, so it moves by the full 352
        // pixels of growth, 93 to 445. The face stays centred and moves by half, 63 to 239.
        QCOMPARE(r.game.controls.imgLEDBack2.left, 445);
        QCOMPARE(r.game.controls.imgStart.left, 239);
    }

    void menusComeInOrderWithTheirShortcuts() {
        Running r;
        QStringList titles;
        for (QAction* menu : r.window.menuBar()->actions()) titles << menu->text();
        QCOMPARE(titles, QStringList({"&Game", "&Help", "&Extras"}));
        QCOMPARE(r.window.action(r.game.menu.New)->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(r.window.action(r.game.menu.mnuRestart)->shortcut(), QKeySequence(Qt::Key_F3));
        QVERIFY(r.window.action(r.game.menu.Beginner)->isChecked());
        QVERIFY(r.window.action(r.game.menu.Win98Skin)->isChecked());
    }

    void screenShowsTheFrameCountersFaceAndCells() {
        Running r;
        const QImage shot = r.window.board().grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Saved before the comparisons, so the picture is there to look at when one of them fails.
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath("main_window_beginner.png"));
        QVERIFY(showsAt(shot, 0, 0, r.game.pictures.bmpTopLeftCorner()));
        // The corners are 12 pixels in size here: 152 - 12 = 140 across and 195 - 12 = 183 down.
        QVERIFY(showsAt(shot, 140, 0, r.game.pictures.bmpTopRightCorner()));
        QVERIFY(showsAt(shot, 0, 183, r.game.pictures.bmpBottomLeftCorner()));
        QVERIFY(showsAt(shot, 140, 183, r.game.pictures.bmpBottomRightCorner()));
        // The counter backgrounds lie under their digits: compare their corners.
        const QImage back = toQImage(*r.game.pictures.bmpLEDBack());
        for (const int left : {16, 93}) {
            QCOMPARE(shot.pixel(left, 15), back.pixel(0, 0));
            QCOMPARE(shot.pixel(left + 40, 15 + 24), back.pixel(40, 24));
        }
        QVERIFY(showsAt(shot, 63, 15, r.game.pictures.bmpSmiley()));
        // The first and last digits of the left counter, 26 pixels apart, are both 0 on the fresh
        // board.
        QVERIFY(showsAt(shot, 18, 17, r.game.pictures.bmpLED0()));
        QVERIFY(showsAt(shot, 44, 17, r.game.pictures.bmpLED0()));
        for (int column = 0; column < 8; ++column)
            for (int row = 0; row < 8; ++row)
                QVERIFY(showsAt(shot, 12 + 16 * column, 55 + 16 * row, r.game.pictures.bmpButton()));
    }

    void aClickUncoversTheCellUnderThePointerAndStartsTheClock() {
        Running r;
        // Of the two mines only (4, 4) touches (3, 4), so the click uncovers a 1 and opens no
        // neighbours. The game is still running when the clock is checked.
        r.deal({{4, 4}, {7, 7}});
        QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, r.cellCentre(3, 4));
        QVERIFY(r.game.grids.Revealed(3, 4));
        QVERIFY(r.game.Playing);
        QCOMPARE(r.game.grids.Board(3, 4), 1);
        const QImage shot = r.window.board().grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!showsAt(shot, 12 + 16 * 3, 55 + 16 * 4, r.game.pictures.bmpButton()));
        QTRY_VERIFY(r.game.gameClock.TimeTenths > 1);  // the 25 ms timer ticks

        QTest::keyClick(&r.window, Qt::Key_F2);
        QVERIFY(!r.game.Playing);
        QVERIFY(!r.game.grids.Revealed(3, 4));
    }

    // Mouse moves every 10 ms, faster than the clock's 25 ms, must not hold its
    // ticks off. The moves go on until the clock has ticked; the bound only
    // ends a test whose clock never ticks (a slow machine may tick sooner
    // anyway, so it cannot fail a sound clock).
    void theClockTicksWhileThePointerKeepsMoving() {
        Running r;
        r.deal({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {0, 7}, {7, 0}, {3, 6}});
        QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, r.cellCentre(0, 0));  // a 1
        QVERIFY(r.game.Playing);
        const std::int16_t started = r.game.gameClock.TimeTenths;
        QElapsedTimer elapsed;
        elapsed.start();
        int step = 0;
        while (r.game.gameClock.TimeTenths == started && elapsed.elapsed() < 10000) {
            // The delay of 10 ms runs the event loop before each move, which is where a tick can
            // get in. The pointer sweeps along the bottom row with no button down, so no cell is
            // uncovered.
            QTest::mouseMove(&r.window.board(), r.cellCentre(step % 8, 7), 10);
            ++step;
        }
        QVERIFY2(r.game.gameClock.TimeTenths > started, qPrintable(QString::number(r.game.gameClock.TimeTenths)));
    }

    void minimisingStopsTheClockAndRestoringResumesIt() {
        Running r;
        // The mine at (1, 1) makes (0, 0) a 1, so one click starts the game without finishing it.
        r.deal({{1, 1}, {7, 7}});
        QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, r.cellCentre(0, 0));
        QVERIFY(r.game.controls.tmrTime.enabled);
        r.window.showMinimized();
        // The change of window state reaches the core by events, hence the wait. Playing must
        // survive it: the timer is only suspended, and the game goes on after restoring.
        QTRY_VERIFY(!r.game.controls.tmrTime.enabled);
        r.window.showNormal();
        QTRY_VERIFY(r.game.controls.tmrTime.enabled);
        QVERIFY(r.game.Playing);
    }

    // Each built-in skin on screen: every covered cell and the face show the
    // skin's own pictures, pixel for pixel.
    void everyBuiltInSkinIsDrawnFromItsSlots() {
        Running r;
        // Pairs the menu item with the core handler that selects it. The game starts with the
        // Win98 skin, so placing that one last makes each step a real change of skin.
        const struct {
            MenuItem MainMenu::*item;
            void (frmQuarnel::*select)();
            const char* name;
        } skins[] = {
            {&MainMenu::Win95Skin, &frmQuarnel::Win95Skin_Click, "win95"},
            {&MainMenu::BlackWhite, &frmQuarnel::BlackWhite_Click, "bw"},
            {&MainMenu::Win98Skin, &frmQuarnel::Win98Skin_Click, "win98"},
        };
        for (const auto& skin : skins) {
            r.window.run([&] { (r.game.*skin.select)(); });
            QVERIFY(r.window.action(r.game.menu.*skin.item)->isChecked());
            const QImage shot = r.window.board().grab().toImage().convertToFormat(QImage::Format_ARGB32);
            shot.save(QDir(QCoreApplication::applicationDirPath())
                          .filePath(QString("main_window_%1.png").arg(skin.name)));
            // The picture accessors are read after the switch, so the expected pictures are those
            // of the skin just chosen.
            QVERIFY(showsAt(shot, 63, 15, r.game.pictures.bmpSmiley()));
            QVERIFY(showsAt(shot, 0, 0, r.game.pictures.bmpTopLeftCorner()));
            QVERIFY(showsAt(shot, 12 + 16 * 7, 55 + 16 * 7, r.game.pictures.bmpButton()));
        }
    }

    void rightClickFlagsAndTheCounterFollows() {
        Running r;
        r.deal({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {0, 7}, {7, 0}, {3, 6}});
        QTest::mousePress(&r.window.board(), Qt::RightButton, {}, r.cellCentre(0, 0));
        QTest::mouseRelease(&r.window.board(), Qt::RightButton, {}, r.cellCentre(0, 0));
        QVERIFY(r.game.grids.Flagged(0, 0));
        // Ten mines less one flag leave 9, shown in the units digit at index 0. The flag counts
        // although (0, 0) holds no mine, and placing it does not start the game.
        QVERIFY(r.game.controls.imgMinesRemaining[0].shows(r.game.pictures.bmpLED9()));
        QVERIFY(!r.game.Playing);
    }
};

}  // namespace
}  // namespace quarnel

// Returns qExec's result, 0 when all passed, which main adds up over the suites. The QApplication
// must already exist.
int runMainWindowTests(int argc, char** argv) {
    quarnel::MainWindowTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "main_window_tests.moc"
