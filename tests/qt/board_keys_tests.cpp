// The board keys on the real main window: keys from the window system reach
// the core through the board widget, the frame of the keyboard cursor on
// screen in every skin and its local repaints, the pressed look while a key
// is held, the mouse hiding the cursor, the menus' keys, and the board keys
// doing nothing while a dialog is open.

#include "dialog_driver.h"
#include "engine/board.h"
#include "platform/qt/picture_convert.h"
#include "qt_suites.h"
#include "running_game.h"
#include "view/qt/board_widget.h"
#include "window_test_case.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace quarnel {
namespace {

using testing::DialogDriver;

// Mines at (0,0) and (7,7) of the Beginner board: one key on (4,4) wins.
const std::initializer_list<std::pair<int, int>> kTwoCorners = {{0, 0}, {7, 7}};

// A wall of mines across row 3 and one more at (1,0): an opening on either
// side of the wall stops at it, and (2,1) is a 1 whose only mine is (1,0).
const std::initializer_list<std::pair<int, int>> kWall = {{1, 0}, {0, 3}, {1, 3}, {2, 3}, {3, 3},
                                                          {4, 3}, {5, 3}, {6, 3}, {7, 3}};

struct KeyGame : testing::RunningGame {
    KeyGame() {
        // No win here sets a record unless a test asks for one.
        game.bestTimes[0].time = game.bestTimes[1].time = game.bestTimes[2].time = 0;
        for (MenuItem* option : {&game.menu.Marks, &game.menu.AllowContinues, &game.menu.DebugCheat,
                                 &game.menu.mnuShowNumbers, &game.menu.Zeros}) {
            if (option->checked) choose(*option);
        }
        if (!game.menu.Win98Skin.checked) choose(game.menu.Win98Skin);
        if (!game.menu.Beginner.checked) choose(game.menu.Beginner);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(board().hasFocus());
    }

    BoardWidget& board() { return window.board(); }

    // Keys as the window system delivers them: to the window, which hands
    // them to its focus widget unless a modal dialog blocks it.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(window.windowHandle(), k, modifiers); }
    void keyDown(Qt::Key k) { QTest::keyPress(window.windowHandle(), k); }
    void keyUp(Qt::Key k) { QTest::keyRelease(window.windowHandle(), k); }
    // Walks the cursor to (column, row) from the top left corner, showing it first.
    void cursorTo(int column, int row) {
        if (!game.keyCursor.visible) key(Qt::Key_Home);
        key(Qt::Key_Home, Qt::ControlModifier);
        for (int c = 0; c < column; ++c) key(Qt::Key_Right);
        for (int r = 0; r < row; ++r) key(Qt::Key_Down);
        QCOMPARE(game.keyCursor.column, column);
        QCOMPARE(game.keyCursor.row, row);
    }

    QImage shot() { return board().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect cellRect(int column, int row) { return board().shownRect({BoardControlKind::Cell, cellIndex(column, row)}); }
    bool shows(int column, int row, const PictureRef& picture) {
        return game.controls.imgCell[cellIndex(column, row)].shows(picture);
    }

    // Whether the screen shows cell (column, row) framed: a black ring, a
    // white ring inside it, and the cell's own picture within.
    bool framedOnScreen(int column, int row) {
        const QImage screen = shot();
        const QRect cell = cellRect(column, row);
        const PictureRef& picture = game.controls.imgCell[cellIndex(column, row)].picture;
        if (cell.isEmpty() || !picture) return false;
        const QImage expected = toQImage(*picture).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                const int ring = std::min({x, y, cell.width() - 1 - x, cell.height() - 1 - y});
                const QRgb want = ring == 0 ? qRgb(0, 0, 0) : ring == 1 ? qRgb(255, 255, 255) : expected.pixel(x, y);
                if (screen.pixel(cell.left() + x, cell.top() + y) != want) return false;
            }
        }
        return true;
    }
    bool plainOnScreen(int column, int row) {
        const QImage screen = shot();
        const QRect cell = cellRect(column, row);
        const QImage expected =
            toQImage(*game.controls.imgCell[cellIndex(column, row)].picture).convertToFormat(QImage::Format_RGB32);
        return screen.copy(cell) == expected;
    }
};

class BoardKeyTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void aGameIsWonByKeysThroughTheWindow() {
        KeyGame g;
        g.deal(kWall);
        g.cursorTo(4, 6);
        g.key(Qt::Key_Space);  // the rows below the wall
        QVERIFY(g.game.Playing);
        QVERIFY(g.shows(4, 6, g.game.pictures.bmpNum0()));
        g.cursorTo(5, 0);
        g.key(Qt::Key_Return);  // the top right, up to (2,1)
        QVERIFY(g.game.grids.Revealed(2, 1));
        g.cursorTo(1, 0);
        g.key(Qt::Key_F);
        QVERIFY(g.shows(1, 0, g.game.pictures.bmpFlag()));
        QCOMPARE(g.game.counters.MinesLeft, std::int16_t(8));
        g.key(Qt::Key_L);
        g.key(Qt::Key_J);
        g.key(Qt::Key_D);  // the chord on (2,1) opens (1,1) and (1,2)
        QVERIFY(g.game.grids.Revealed(1, 1) && g.game.grids.Revealed(1, 2));
        QCOMPARE(g.game.counters.intMiddleClicks, std::int16_t(1));
        g.key(Qt::Key_H);
        g.key(Qt::Key_H);
        g.key(Qt::Key_Enter);  // the keypad's Enter: (0,1)
        g.key(Qt::Key_K);
        g.key(Qt::Key_Space);  // (0,0)
        QVERIFY(!g.game.WinGame);
        g.key(Qt::Key_J);
        g.key(Qt::Key_J);
        g.key(Qt::Key_Space);  // (0,2), the last safe cell
        QVERIFY(g.game.WinGame);
        QVERIFY(g.game.controls.imgStart.shows(g.game.pictures.bmpSmileyWon()));
        QCOMPARE(g.game.counters.intLeftClicks, std::int16_t(5));
        QCOMPARE(g.game.counters.intRightClicks, std::int16_t(1));
        QVERIFY(g.framedOnScreen(0, 2));
    }

    void theFrameShowsOnEverySkinAndRepaintsOnlyTheCellsItLeavesAndEnters() {
        KeyGame g;
        g.deal(kWall);
        QVERIFY(g.board().shownCursorRect().isEmpty());
        for (MenuItem* skin : {&g.game.menu.Win98Skin, &g.game.menu.Win95Skin, &g.game.menu.BlackWhite}) {
            if (!skin->checked) g.choose(*skin);
            g.cursorTo(2, 3);
            QVERIFY(g.shows(2, 3, g.game.pictures.bmpButton()));  // the cell keeps its picture
            QVERIFY(g.framedOnScreen(2, 3));

            g.keyDown(Qt::Key_Right);  // the press moves it; what its release repaints is nothing
            QCOMPARE(g.board().lastRepaintRects(), (std::vector<QRect>{g.cellRect(2, 3), g.cellRect(3, 3)}));
            g.keyUp(Qt::Key_Right);
            QVERIFY(g.plainOnScreen(2, 3));
            QVERIFY(g.framedOnScreen(3, 3));
        }
        // At the edge the cursor stays, and nothing is repainted.
        g.key(Qt::Key_End);
        g.keyDown(Qt::Key_Right);
        QVERIFY(g.board().lastRepaintRects().empty());
        g.keyUp(Qt::Key_Right);
        QVERIFY(g.framedOnScreen(7, 3));
    }

    void aHeldKeyShowsThePressedLookAndTheGuessingFace() {
        KeyGame g;
        g.deal(kWall);
        g.cursorTo(1, 1);
        g.keyDown(Qt::Key_Space);
        QVERIFY(g.shows(1, 1, g.game.pictures.bmpButtonPress()));
        QVERIFY(g.game.controls.imgStart.shows(g.game.pictures.bmpSmileyGuess()));
        QVERIFY(g.framedOnScreen(1, 1));
        // The keyboard's own repeat: a press and a release that are repeats.
        for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent repeat(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
            QApplication::sendEvent(&g.board(), &repeat);
        }
        QVERIFY(!g.game.grids.Revealed(1, 1));
        QVERIFY(g.shows(1, 1, g.game.pictures.bmpButtonPress()));
        g.keyUp(Qt::Key_Space);
        QVERIFY(g.game.grids.Revealed(1, 1));
        QVERIFY(g.game.controls.imgStart.shows(g.game.pictures.bmpSmiley()));
        QCOMPARE(g.game.counters.intLeftClicks, std::int16_t(1));
    }

    void theMouseHidesTheCursorAndKeysWaitWhileItHoldsTheBoard() {
        KeyGame g;
        g.deal(kWall);
        g.cursorTo(1, 1);
        QTest::mousePress(&g.board(), Qt::LeftButton, {}, g.cellCentre(5, 2));
        QVERIFY(g.board().shownCursorRect().isEmpty());
        QVERIFY(g.plainOnScreen(1, 1));
        g.key(Qt::Key_F);  // the mouse holds the board: no flag under its press
        g.key(Qt::Key_Left);
        QVERIFY(!g.game.grids.Flagged(5, 2));
        QVERIFY(!g.game.keyCursor.visible);
        QTest::mouseRelease(&g.board(), Qt::LeftButton, {}, g.cellCentre(5, 2));
        QVERIFY(g.game.grids.Revealed(5, 2));

        g.key(Qt::Key_Left);  // shows the cursor where the mouse pressed
        QCOMPARE(g.game.keyCursor.column, 5);
        QCOMPARE(g.game.keyCursor.row, 2);
        QVERIFY(g.framedOnScreen(5, 2));
    }

    void theMenusKeysStillWork() {
        KeyGame g;
        g.deal(kWall);
        g.cursorTo(4, 6);
        g.key(Qt::Key_Space);
        QVERIFY(g.game.Playing);
        g.key(Qt::Key_F3);  // Replay
        QVERIFY(!g.game.Playing);
        QVERIFY(!g.game.grids.Revealed(4, 6));
        g.key(Qt::Key_Space);
        g.key(Qt::Key_F2);  // New
        QVERIFY(!g.game.Playing);
        QVERIFY2(g.game.keyCursor.visible, "a new game keeps the cursor");
    }

    // Each dialog that disables the main window, and a message box, which
    // blocks it: the board keys do nothing while it is open, and reach the
    // board again once it is closed.
    void boardKeysAreIgnoredWhileEachDialogIsOpen_data() {
        QTest::addColumn<int>("dialog");
        QTest::newRow("Custom Field") << int(WindowId::Custom);
        QTest::newRow("Best Times") << int(WindowId::BestTimes);
        QTest::newRow("About") << int(WindowId::About);
        QTest::newRow("Custom Skin") << int(WindowId::Skins);
        QTest::newRow("3BV Search") << int(WindowId::Search3BV);
        QTest::newRow("Congratulations") << int(WindowId::Congratulations);
    }
    void boardKeysAreIgnoredWhileEachDialogIsOpen() {
        QFETCH(int, dialog);
        const auto id = static_cast<WindowId>(dialog);
        KeyGame g;
        g.deal(id == WindowId::Congratulations ? kTwoCorners : kWall);
        g.cursorTo(4, 4);
        if (id == WindowId::Congratulations) {
            g.game.bestTimes[0].time = 9999;  // a record: the name is asked for
            g.key(Qt::Key_Space);
            QVERIFY(g.game.WinGame);
        } else {
            const std::function<void()> open[] = {
                [&] { g.choose(g.game.menu.Custom); },    [&] { g.choose(g.game.menu.BestTimes); },
                [&] { g.choose(g.game.menu.AboutQuarnel); }, [&] { g.choose(g.game.menu.Skins); },
                [&] { g.choose(g.game.menu.Search3BV); },
            };
            const WindowId order[] = {WindowId::Custom, WindowId::BestTimes, WindowId::About, WindowId::Skins,
                                      WindowId::Search3BV};
            for (std::size_t i = 0; i < std::size(order); ++i)
                if (order[i] == id) open[i]();
        }
        QWidget* shown = g.platform.window(id);
        QVERIFY(shown && shown->isVisible());
        QVERIFY(!g.window.isEnabled());

        const std::vector<std::vector<bool>> before = revealedAndFlagged(g.game);
        const int column = g.game.keyCursor.column;
        for (const Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_F, Qt::Key_D, Qt::Key_Return})
            g.key(k);
        QCOMPARE(revealedAndFlagged(g.game), before);
        QCOMPARE(g.game.keyCursor.column, column);

        shown->close();
        QTRY_VERIFY(g.window.isEnabled() || g.platform.window(WindowId::BestTimes));
        if (QWidget* record = id == WindowId::Congratulations ? g.platform.window(WindowId::BestTimes) : nullptr) {
            record->close();  // a record shows the best times after the name
        }
        QTRY_VERIFY(g.window.isEnabled());
        g.window.activateWindow();  // as the window manager does when the dialog goes
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        QVERIFY2(g.board().hasFocus(), "the board takes the keyboard back");
        g.key(Qt::Key_Right);
        QCOMPARE(g.game.keyCursor.column, column + 1);
    }

    void boardKeysAreIgnoredWhileAMessageBoxIsOpen() {
        KeyGame g;
        g.deal(kWall);
        g.cursorTo(4, 6);
        g.key(Qt::Key_Space);
        QVERIFY(g.game.Playing);
        g.cursorTo(1, 1);
        const std::vector<std::vector<bool>> before = revealedAndFlagged(g.game);
        DialogDriver boxes;
        boxes.dialog<QMessageBox>([&](QMessageBox* box) {
            for (const Qt::Key k : {Qt::Key_F, Qt::Key_Right, Qt::Key_D})
                QTest::keyClick(g.window.windowHandle(), k);
            box->button(QMessageBox::Cancel)->click();
        });
        g.choose(g.game.menu.Edit);  // asks first, as a game runs
        QVERIFY2(boxes.finished(), boxes.report());
        QCOMPARE(revealedAndFlagged(g.game), before);
        QCOMPARE(g.game.keyCursor.column, 1);
        QVERIFY(!g.game.EditMode);
    }

    void theEditorTakesItsMinesFromTheKeys() {
        KeyGame g;
        g.deal(kTwoCorners);
        DialogDriver boxes;
        boxes.messageBox(QMessageBox::Ok);
        g.choose(g.game.menu.Edit);
        QVERIFY2(boxes.finished(), boxes.report());
        QVERIFY(g.game.EditMode);
        g.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g.window));
        g.cursorTo(3, 2);
        g.key(Qt::Key_Space);
        QCOMPARE(int(g.game.grids.Board(3, 2)), int(kMine));
        QVERIFY(g.shows(3, 2, g.game.pictures.bmpMine()));
        QCOMPARE(int(g.game.NumMines), 3);
        g.key(Qt::Key_Home, Qt::ControlModifier);
        g.key(Qt::Key_F);
        QCOMPARE(int(g.game.NumMines), 2);
        QVERIFY(g.game.grids.Board(0, 0) != kMine);
        QVERIFY(!g.game.grids.Revealed(0, 0));
    }

private:
    static std::vector<std::vector<bool>> revealedAndFlagged(const frmQuarnel& game) {
        std::vector<std::vector<bool>> cells;
        for (int column = 0; column < game.BWidth; ++column) {
            cells.emplace_back();
            for (int row = 0; row < game.BHeight; ++row) {
                cells.back().push_back(game.grids.Revealed(column, row));
                cells.back().push_back(game.grids.Flagged(column, row));
            }
        }
        return cells;
    }
};

}  // namespace
}  // namespace quarnel

int runBoardKeyTests(int argc, char** argv) {
    quarnel::BoardKeyTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "board_keys_tests.moc"
