// The menu bar and its options on the real windows: every item in its place
// with its caption, access key, check mark and shortcut; the options that ask
// before they switch; and the board editor driven by clicks on the board.

#include "dialog_driver.h"
#include "dialogs/qt/custom_field_dialog.h"
#include "platform/qt/picture_convert.h"
#include "qt_suites.h"
#include "running_game.h"
#include "window_test_case.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <set>
#include <utility>
#include <vector>

namespace quarnel {
namespace {

using testing::DialogDriver;
using testing::RunningGame;
using Mines = std::set<std::pair<int, int>>;

// Plays the menus and the board editor as a user would and compares the core's state with what the
// window shows. A test chooses items on a running game, with the answers to expected message boxes
// queued in a DialogDriver beforehand, because a box opens while the choice is still being
// handled. Afterwards it checks which boxes appeared, the core's flags, the matching menu actions
// and the pictures on the cells. Mines are held twice in the core, on the grid and in a numbered
// list, and the helpers read both so that the tests can demand agreement.
constexpr const char* kRestartQuestion =
    "Switching this option with a game in progress will restart the game.  Continue?";
constexpr const char* kKeepMinesShown =
    "Since you're currently in editing mode, you probably want to keep this option on.";
// Compared as an exact string, so the carriage return and line feed both have to reach the message
// box.
constexpr const char* kEditingNow =
    "You are now in editing mode.\r\nYou may click on a square to place or remove a mine.";
constexpr const char* kTooManyMines = "You may only cover up to 95% of the board with mines.";

// The mines on the board, and those of the mine list, as sets of cells.
Mines boardMines(const frmQuarnel& game) {
    // The set sorts by column and then by row, which is also the order the editor numbers mines in
    // after one is taken away.
    Mines mines;
    for (int column = 0; column < game.BWidth; ++column)
        for (int row = 0; row < game.BHeight; ++row)
            if (game.grids.Board(column, row) == kMine) mines.insert({column, row});
    return mines;
}

// Keeps the list's own order, which the editor and replay tests compare. Entries count from 1, up
// to and including NumMines.
std::vector<std::pair<int, int>> mineList(const frmQuarnel& game) {
    std::vector<std::pair<int, int>> list;
    for (int j = 1; j <= game.NumMines; ++j) list.emplace_back(game.grids.MineX[j], game.grids.MineY[j]);
    return list;
}

// True when the core shows `picture` on the cell and the screen shows it
// there, pixel for pixel.
bool cellShows(RunningGame& r, int column, int row, const PictureRef& picture) {
    // The core is asked first, so a wrong picture there fails without a grab. Converting both
    // images to RGB32 leaves alpha out of the comparison.
    if (!r.game.controls.imgCell[cellIndex(column, row)].shows(picture)) return false;
    const QImage shot = r.window.board().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = toQImage(*picture).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (shot.pixel(12 + 16 * column + x, 55 + 16 * row + y) != expected.pixel(x, y)) return false;
    return true;
}

// Sets the board through the Custom Field dialog, as the player does.
void chooseCustomBoard(RunningGame& r, int width, int height, int mines) {
    // A failed check here marks the test as failed but returns only from this helper; the caller
    // carries on with its next line.
    r.choose(r.game.menu.Custom);
    auto* dialog = r.windowOf<CustomFieldDialog>(WindowId::Custom);
    QVERIFY(dialog);
    const std::pair<QLineEdit*, int> boxes[] = {
        {dialog->heightBox(), height}, {dialog->widthBox(), width}, {dialog->minesBox(), mines}};
    for (const auto& [box, value] : boxes) {
        box->setFocus(Qt::TabFocusReason);
        // Selecting the old text makes the typed digits replace it: 12 typed over 8 gives 12,
        // where plain typing would add to the 8.
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
    }
    dialog->okButton()->click();
    // The core must have taken the values exactly as typed, so a size or mine count the dialog
    // adjusts cannot be used with this helper. The casts give QCOMPARE two sides of one type.
    QCOMPARE(int(r.game.BWidth), width);
    QCOMPARE(int(r.game.BHeight), height);
    QCOMPARE(int(r.game.NumMines), mines);
}

// Switches the editor on from the menu and answers its notice.
void enterEditor(RunningGame& r) {
    // The answer has to be queued before the item is chosen, since the notice opens during that
    // call.
    DialogDriver boxes;
    boxes.messageBox(QMessageBox::Ok);
    r.choose(r.game.menu.Edit);
    QVERIFY2(boxes.finished(), boxes.report());
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].text, QString(kEditingNow));
    QVERIFY(r.game.EditMode);
    QVERIFY(r.window.action(r.game.menu.Edit)->isChecked());
    // Entering the editor also turns Show Mines on, whatever it was before.
    QVERIFY(r.window.action(r.game.menu.DebugCheat)->isChecked());
}

// A row of mines across the 8 x 8 board: a click above it opens the rows
// above and leaves the game running.
void dealWall(RunningGame& r) {
    // A click on (0, 0) opens the 24 cells of rows 0 to 2: rows 0 and 1 touch no mine, and row 2
    // shows numbers that stop the spread. The 32 cells below the wall stay covered, so the game is
    // not won.
    r.deal({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}});
}

// In play this uncovers the cell; in the editor it lays a mine on a free cell or takes away the
// one that is there.
void pressCell(RunningGame& r, int column, int row) {
    QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, r.cellCentre(column, row));
}

// Each test makes its own game, so options switched in one do not have to be put back for the
// next. Tests that depend on an option still set it first instead of relying on its initial state.
class MenuTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    // ---- The menu bar -----------------------------------------------------

    void everyItemInItsPlaceWithCaptionAccessKeyCheckMarkAndShortcut() {
        RunningGame r;
        struct Item {
            const char* caption;  // "-" for a separator
            // Null for a separator and for an entry that only opens a submenu; the loop tells
            // these two apart by the caption.
            MenuItem MainMenu::*item;
            Qt::Key access;
            bool checkable;
            QKeySequence shortcut;
        };
        const struct {
            const char* caption;
            Qt::Key access;
            std::vector<Item> items;
        } menus[] = {
            {"&Game",
             Qt::Key_G,
             {
                 {"&New", &MainMenu::New, Qt::Key_N, false, QKeySequence(Qt::Key_F2)},
                 {"&Replay", &MainMenu::mnuRestart, Qt::Key_R, false, QKeySequence(Qt::Key_F3)},
                 {"&Pause", &MainMenu::mnuPause, Qt::Key_P, false, QKeySequence(Qt::Key_P)},
                 {"-", nullptr, Qt::Key_unknown, false, {}},
                 {"&Beginner", &MainMenu::Beginner, Qt::Key_B, true, {}},
                 {"&Intermediate", &MainMenu::Intermediate, Qt::Key_I, true, {}},
                 {"&Expert", &MainMenu::Expert, Qt::Key_E, true, {}},
                 {"&Custom...", &MainMenu::Custom, Qt::Key_C, true, {}},
                 {"-", nullptr, Qt::Key_unknown, false, {}},
                 {"&Marks (?)", &MainMenu::Marks, Qt::Key_M, true, {}},
                 {"-", nullptr, Qt::Key_unknown, false, {}},
                 {"Best &Times...", &MainMenu::BestTimes, Qt::Key_T, false, {}},
                 {"-", nullptr, Qt::Key_unknown, false, {}},
                 {"E&xit", &MainMenu::Exit, Qt::Key_X, false, QKeySequence(Qt::CTRL | Qt::Key_Q)},
             }},
            {"&Help",
             Qt::Key_H,
             {
                 {"&Help Topics", &MainMenu::HelpTopics, Qt::Key_H, false, QKeySequence(Qt::Key_F1)},
                 {"-", nullptr, Qt::Key_unknown, false, {}},
                 {"&About Quarnel", &MainMenu::AboutQuarnel, Qt::Key_A, false, {}},
             }},
            {"&Extras",
             Qt::Key_E,
             {
                 {"&Statistics Window", &MainMenu::mnuStatistics, Qt::Key_S, true, {}},
                 {"&3BV Search...", &MainMenu::Search3BV, Qt::Key_3, false, {}},
                 {"&History...", &MainMenu::mnuHistory, Qt::Key_H, false, {}},
                 {"-", nullptr, Qt::Key_unknown, false, {}},
                 {"&Edit Board Mode", &MainMenu::Edit, Qt::Key_E, true, {}},
                 // A command: its check mark is only the core's marker
                 // within one Replay or board load, never shown.
                 {"&Load Board...", &MainMenu::LoadBoard, Qt::Key_L, false, {}},
                 {"Save &Board...", &MainMenu::SaveBoard, Qt::Key_B, false, {}},
                 {"-", nullptr, Qt::Key_unknown, false, {}},
                 {"Win 9&8 skin", &MainMenu::Win98Skin, Qt::Key_8, true, {}},
                 {"Win 9&5 skin", &MainMenu::Win95Skin, Qt::Key_5, true, {}},
                 {"Black && &White skin", &MainMenu::BlackWhite, Qt::Key_W, true, {}},
                 {"&Custom skin...", &MainMenu::Skins, Qt::Key_C, true, {}},
                 {"-", nullptr, Qt::Key_unknown, false, {}},
                 // A submenu (ZoomTests shows its items).
                 {"Z&oom", nullptr, Qt::Key_O, false, {}},
                 {"-", nullptr, Qt::Key_unknown, false, {}},
                 {"&Allow continues", &MainMenu::AllowContinues, Qt::Key_A, true, {}},
                 {"Show &Mines", &MainMenu::DebugCheat, Qt::Key_M, true, {}},
                 {"Show &Numbers at end", &MainMenu::mnuShowNumbers, Qt::Key_N, true, {}},
                 {"&Zeros in default skins", &MainMenu::Zeros, Qt::Key_Z, true, {}},
                 {"No-&guess boards", &MainMenu::mnuNoGuess, Qt::Key_G, true, {}},
                 {"-", nullptr, Qt::Key_unknown, false, {}},
                 {"&Hint", &MainMenu::mnuHint, Qt::Key_H, false, QKeySequence(Qt::CTRL | Qt::Key_H)},
             }},
        };

        const QList<QAction*> bar = r.window.menuBar()->actions();
        // The counts are compared before the loops start, because the actions on screen index into
        // the table and an extra one would read past its end.
        QCOMPARE(bar.size(), int(std::size(menus)));
        for (int m = 0; m < bar.size(); ++m) {
            const auto& menu = menus[m];
            QCOMPARE(bar[m]->text(), QString(menu.caption));
            // mnemonic() turns the character after a single ampersand into Alt plus that key. A
            // doubled ampersand is a literal one, so "Black && &White skin" yields Alt+W.
            QCOMPARE(QKeySequence::mnemonic(bar[m]->text()), QKeySequence(Qt::ALT | menu.access));
            QVERIFY(bar[m]->menu());
            const QList<QAction*> actions = bar[m]->menu()->actions();
            QCOMPARE(actions.size(), int(menu.items.size()));
            for (int i = 0; i < actions.size(); ++i) {
                const Item& expected = menu.items[static_cast<std::size_t>(i)];
                QAction* action = actions[i];
                // Names the menu and the position in the failure text, as the separators have no
                // caption to tell them apart.
                const QByteArray where = QByteArray(menu.caption) + " item " + QByteArray::number(i);
                if (QString(expected.caption) == "-") {
                    QVERIFY2(action->isSeparator(), where);
                    continue;
                }
                QVERIFY2(!action->isSeparator(), where);
                QCOMPARE(action->text(), QString(expected.caption));
                QCOMPARE(QKeySequence::mnemonic(action->text()), QKeySequence(Qt::ALT | expected.access));
                // No core item and no separator: this must be a submenu, and its check mark and
                // shortcut are not compared.
                if (!expected.item) {
                    QVERIFY2(action->menu(), where);
                    continue;
                }
                // Compares the action objects themselves, so an action with the right caption that
                // is tied to another core item fails.
                QCOMPARE(action, r.window.action(r.game.menu.*expected.item));
                QCOMPARE(action->isCheckable(), expected.checkable);
                QCOMPARE(action->shortcut(), expected.shortcut);
                // The check marks on screen are the core's.
                if (expected.checkable) QCOMPARE(action->isChecked(), bool((r.game.menu.*expected.item).checked));
            }
            // popup() returns at once, unlike exec(), so the test can wait for the menu, save its
            // picture and hide it before the next one opens.
            bar[m]->menu()->popup(r.window.mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(bar[m]->menu()));
            bar[m]->menu()->grab().save(QDir(QCoreApplication::applicationDirPath())
                                            .filePath(QString("menu_%1.png").arg(m)));
            bar[m]->menu()->hide();
        }
    }

    void exitClosesTheGameWindowThroughItsCloseHandler() {
        RunningGame r;
        // The program saves its settings here; this test only sees the call.
        int closes = 0;
        // Counting the calls shows that Exit reaches the close handler once, neither skipping it
        // nor running it twice.
        r.window.onClose = [&closes] { ++closes; };
        r.choose(r.game.menu.Exit);
        QCOMPARE(closes, 1);
        QVERIFY(!r.window.isVisible());
    }

    // ---- "&Allow continues" -------------------------------------------------

    void allowContinuesDuringAGameAsksFirst_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK replays with the option switched") << true;
        QTest::newRow("Cancel keeps the game and the option") << false;
    }
    void allowContinuesDuringAGameAsksFirst() {
        QFETCH(bool, ok);
        RunningGame r;
        // Both options are brought to off before dealing. Switching Allow continues sets Cheated
        // even between games, so the deal has to come afterwards for the flag to be clear at the
        // start.
        if (r.game.menu.AllowContinues.checked) r.choose(r.game.menu.AllowContinues);
        if (r.game.menu.DebugCheat.checked) r.choose(r.game.menu.DebugCheat);
        dealWall(r);
        QVERIFY(!r.game.Cheated);
        // Taken in list order, so the later comparison also requires Replay to keep the numbering
        // of the mines.
        const auto mines = mineList(r.game);
        pressCell(r, 0, 0);
        QVERIFY(r.game.Playing);
        QVERIFY(r.game.grids.Revealed(0, 0));
        // Waits until the clock has left 0; otherwise finding it at 0 after the replay would prove
        // nothing.
        QTRY_VERIFY(r.game.gameClock.TimeTenths > 0);

        DialogDriver boxes;
        boxes.messageBox(ok ? QMessageBox::Ok : QMessageBox::Cancel);
        r.choose(r.game.menu.AllowContinues);
        QVERIFY2(boxes.finished(), boxes.report());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text, QString(kRestartQuestion));
        QCOMPARE(boxes.shown()[0].title, QString("Notice"));
        QCOMPARE(boxes.shown()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);

        // The option started off, so the answer is also the expected state: OK leaves it on,
        // Cancel leaves it off. The menu action has to agree with the core.
        QCOMPARE(bool(r.game.menu.AllowContinues.checked), ok);
        QCOMPARE(r.window.action(r.game.menu.AllowContinues)->isChecked(), ok);
        // Either way this game can no longer set a best time.
        QVERIFY(r.game.Cheated);
        if (ok) {
            // Replayed: the same mines, every cell covered, the clock at 0.
            QVERIFY(!r.game.Playing);
            QCOMPARE(mineList(r.game), mines);
            QVERIFY(!r.game.grids.Revealed(0, 0));
            QVERIFY(cellShows(r, 0, 0, r.game.pictures.bmpButton()));
            QCOMPARE(int(r.game.gameClock.TimeTenths), 0);
            QVERIFY(!r.game.controls.tmrTime.enabled);
        } else {
            // After Cancel the same game continues, with the opened cell still uncovered in the
            // core and on the screen.
            QVERIFY(r.game.Playing);
            QVERIFY(r.game.grids.Revealed(0, 0));
            QVERIFY(!cellShows(r, 0, 0, r.game.pictures.bmpButton()));
        }
    }

    void allowContinuesBetweenGamesSwitchesWithoutAsking() {
        RunningGame r;
        QVERIFY(!r.game.Playing);
        const bool before = r.game.menu.AllowContinues.checked;
        // No answer is queued, as no box is expected; the driver is here to record one if it
        // appears.
        DialogDriver boxes;
        r.choose(r.game.menu.AllowContinues);
        QCOMPARE(boxes.shown().size(), 0);
        QCOMPARE(bool(r.game.menu.AllowContinues.checked), !before);
        QCOMPARE(r.window.action(r.game.menu.AllowContinues)->isChecked(), !before);
        QVERIFY(r.game.Cheated);
    }

    // ---- The board editor -------------------------------------------------

    void showMinesStaysOnInTheEditor() {
        RunningGame r;
        r.deal({{2, 3}, {5, 5}});
        enterEditor(r);
        QVERIFY(cellShows(r, 2, 3, r.game.pictures.bmpMine()));
        // Only the message tells: the option does not move, nor does the mark.
        r.window.run([&r] { r.game.Cheated = false; });
        DialogDriver boxes;
        boxes.messageBox(QMessageBox::Ok);
        r.choose(r.game.menu.DebugCheat);
        QVERIFY2(boxes.finished(), boxes.report());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text, QString(kKeepMinesShown));
        QCOMPARE(boxes.shown()[0].title, QString("Quarnel"));
        QCOMPARE(boxes.shown()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(r.game.menu.DebugCheat.checked);
        QVERIFY(r.game.ShowMines);
        QVERIFY(r.window.action(r.game.menu.DebugCheat)->isChecked());
        // Cleared just before the choice, so finding it still false shows that the refused switch
        // did not mark the game.
        QVERIFY(!r.game.Cheated);
        QVERIFY(cellShows(r, 2, 3, r.game.pictures.bmpMine()));
    }

    void editorLaysMinesUpToNinetyFivePercent_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dealt");
        QTest::addColumn<int>("limit");
        // 95% of 64 cells is 60.8, rounded down to 60. Ten mines are dealt, so the editor has to
        // accept 50 more.
        QTest::newRow("8 x 8") << 8 << 8 << 10 << 60;
        // 95% of 120 is exactly 114, so the limit itself is still allowed and the 115th mine is
        // refused.
        QTest::newRow("12 x 10") << 12 << 10 << 0 << 114;
        // 95% of one cell rounds down to 0, so the very first press is refused and the board stays
        // empty.
        QTest::newRow("1 x 1") << 1 << 1 << 0 << 0;
    }
    void editorLaysMinesUpToNinetyFivePercent() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, dealt);
        QFETCH(int, limit);
        RunningGame r;
        // With the numbers option off, a free cell is expected to look like a plain covered
        // button, which the picture checks below rely on.
        if (r.game.menu.mnuShowNumbers.checked) r.choose(r.game.menu.mnuShowNumbers);
        chooseCustomBoard(r, width, height, dealt);
        enterEditor(r);

        // Press free cells in column order until the editor refuses one.
        DialogDriver boxes;
        // One answer for the one refusal expected. The driver stays in place to the end of the
        // test, so the final count of boxes covers the later presses too.
        boxes.messageBox(QMessageBox::Ok);
        int laid = 0;
        // A negative column means nothing has been refused yet; both loops test it, so the first
        // refusal ends them together.
        std::pair<int, int> refused{-1, -1};
        for (int column = 0; column < width && refused.first < 0; ++column) {
            for (int row = 0; row < height && refused.first < 0; ++row) {
                // Pressing a dealt mine would take it away and upset the count of those laid.
                if (r.game.grids.Board(column, row) == kMine) continue;
                pressCell(r, column, row);
                // Still no box after the press means the editor accepted it, and the cell must now
                // hold a mine.
                if (boxes.shown().isEmpty()) {
                    QCOMPARE(int(r.game.grids.Board(column, row)), int(kMine));
                    ++laid;
                } else {
                    refused = {column, row};
                }
            }
        }
        // For the 8 x 8 board this is 60 - 10 = 50. The mine count and the counter must both have
        // followed each mine laid.
        QCOMPARE(laid, limit - dealt);
        QCOMPARE(int(r.game.NumMines), limit);
        QCOMPARE(int(r.game.counters.MinesLeft), limit);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown()[0].text, QString(kTooManyMines));
        QCOMPARE(boxes.shown()[0].title, QString("Quarnel"));
        QCOMPARE(boxes.shown()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The refused cell stays free and covered; every mine is on show.
        QVERIFY(r.game.grids.Board(refused.first, refused.second) != kMine);
        QVERIFY(cellShows(r, refused.first, refused.second, r.game.pictures.bmpButton()));
        const Mines onBoard = boardMines(r.game);
        // The list has limit entries and the set of cells has limit members. With the two sets
        // equal, the list can hold no cell twice.
        QCOMPARE(int(onBoard.size()), limit);
        const auto list = mineList(r.game);
        QCOMPARE(Mines(list.begin(), list.end()), onBoard);
        for (const auto& [column, row] : onBoard) QVERIFY(cellShows(r, column, row, r.game.pictures.bmpMine()));
        // The 1 x 1 board ends here: it has no mine to take away, and begin() of an empty set must
        // not be dereferenced.
        if (limit == 0) return;

        // Taking one away frees the place again and renumbers the list in
        // column order; the next press lays the mine at the end of the list.
        const auto [firstColumn, firstRow] = *onBoard.begin();
        pressCell(r, firstColumn, firstRow);
        QCOMPARE(int(r.game.NumMines), limit - 1);
        QVERIFY(cellShows(r, firstColumn, firstRow, r.game.pictures.bmpButton()));
        // The set is already in column order, so leaving out its first cell gives the list
        // expected after renumbering.
        std::vector<std::pair<int, int>> ordered(std::next(onBoard.begin()), onBoard.end());
        QCOMPARE(mineList(r.game), ordered);
        // The cell refused at the limit is accepted now that one mine fewer is down. It goes to
        // the end of the list even where column order would place it earlier.
        pressCell(r, refused.first, refused.second);
        QCOMPARE(int(r.game.NumMines), limit);
        ordered.push_back(refused);
        QCOMPARE(mineList(r.game), ordered);
        // Still the single refusal from before; neither the removal nor the new mine opened a box.
        QCOMPARE(boxes.shown().size(), 1);
    }

    void layingMinesMovesTheLevelMarkBetweenBeginnerAndCustom() {
        RunningGame r;
        // Beginner is chosen before dealing, so the level and its ten mines agree when the editor
        // opens.
        if (!r.game.menu.Beginner.checked) r.choose(r.game.menu.Beginner);
        r.deal({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {0, 7}, {7, 0}});
        enterEditor(r);
        // Lists the checked levels and adds an extra entry where the menu disagrees with the core.
        // One comparison with a single name therefore proves that one level is marked and that the
        // screen matches.
        const auto marks = [&r] {
            QStringList names;
            const std::pair<const char*, MenuItem*> levels[] = {{"Beginner", &r.game.menu.Beginner},
                                                                {"Intermediate", &r.game.menu.Intermediate},
                                                                {"Expert", &r.game.menu.Expert},
                                                                {"Custom", &r.game.menu.Custom}};
            for (const auto& [name, item] : levels) {
                if (item->checked) names << name;
                // The menu shows the core's marks.
                if (r.window.action(*item)->isChecked() != item->checked) names << "(screen differs)";
            }
            return names;
        };
        QCOMPARE(marks(), QStringList({"Beginner"}));
        pressCell(r, 3, 4);  // an 11th mine
        QCOMPARE(int(r.game.NumMines), 11);
        QCOMPARE(marks(), QStringList({"Custom"}));
        // (5, 5) was dealt as a mine, so this press removes it: 11 becomes 10 and the mark returns
        // to Beginner.
        pressCell(r, 5, 5);  // back to 10
        QCOMPARE(marks(), QStringList({"Beginner"}));
        pressCell(r, 1, 1);  // 9
        QCOMPARE(marks(), QStringList({"Custom"}));
        // (5, 5) is free by now and gets its mine back. The mines now include (3, 4) but not (1,
        // 1), so the mark follows their number, not their places.
        pressCell(r, 5, 5);  // 10 again, on other cells than dealt
        QCOMPARE(int(r.game.NumMines), 10);
        QCOMPARE(marks(), QStringList({"Beginner"}));
    }

    // The window system's order: press, release, the second press as a
    // double click, release. Each press of the pair acts in the editor.
    void aDoubleClickInTheEditorLaysAndTakesAwayAgain() {
        RunningGame r;
        dealWall(r);
        enterEditor(r);
        // Eight mines in list order. The first press makes nine and the second must bring back the
        // same eight, in the same order.
        const auto before = mineList(r.game);
        const QPoint cell = r.cellCentre(4, 6);
        QTest::mousePress(&r.window.board(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(&r.window.board(), Qt::LeftButton, {}, cell);
        QCOMPARE(int(r.game.grids.Board(4, 6)), int(kMine));
        QTest::mouseDClick(&r.window.board(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(&r.window.board(), Qt::LeftButton, {}, cell);
        QVERIFY(r.game.grids.Board(4, 6) != kMine);
        QVERIFY(cellShows(r, 4, 6, r.game.pictures.bmpButton()));
        QCOMPARE(mineList(r.game), before);
        QCOMPARE(int(r.game.counters.MinesLeft), int(before.size()));
    }

    void replayAfterTheEditorDealsTheEditedMines() {
        RunningGame r;
        // Show Mines starts off, so that leaving the editor can be seen to restore it after the
        // editor has turned it on.
        if (r.game.menu.DebugCheat.checked) r.choose(r.game.menu.DebugCheat);
        dealWall(r);
        enterEditor(r);
        // Opens a gap in the wall at column 2, which the play further down tests.
        pressCell(r, 2, 3);  // taken away
        pressCell(r, 2, 5);  // laid
        pressCell(r, 6, 6);  // laid
        const Mines edited = {{0, 3}, {1, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {2, 5}, {6, 6}};
        QCOMPARE(boardMines(r.game), edited);

        {
            // Leaving the editor must ask nothing. The block ends this driver before play begins.
            DialogDriver boxes;
            r.choose(r.game.menu.Edit);
            QCOMPARE(boxes.shown().size(), 0);
        }
        QVERIFY(!r.game.EditMode);
        QVERIFY(!r.game.menu.DebugCheat.checked);
        QVERIFY(!r.window.action(r.game.menu.DebugCheat)->isChecked());
        // The mine laid at (6, 6) is covered again once Show Mines is back off.
        QVERIFY(cellShows(r, 6, 6, r.game.pictures.bmpButton()));

        // The edited board plays like a dealt one, and Replay deals it again.
        pressCell(r, 0, 0);
        QVERIFY(r.game.Playing);
        // Cell (2, 2) still touches the mines at (1, 3) and (3, 3), so it shows a 2 and stops the
        // spread. The emptied cell (2, 3) behind it therefore stays covered.
        QVERIFY(r.game.grids.Revealed(2, 2));
        QVERIFY(!r.game.grids.Revealed(2, 3));
        // A shortcut acts only in the active window, and activation comes through the event loop,
        // so F3 is sent after waiting for it.
        r.window.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &r.window);
        QTest::keyClick(&r.window, Qt::Key_F3);
        QVERIFY(!r.game.Playing);
        QVERIFY(!r.game.grids.Revealed(0, 0));
        // Replay must deal the edited mines, not the wall first dealt, and both the grid and the
        // list are checked for it.
        QCOMPARE(boardMines(r.game), edited);
        const auto list = mineList(r.game);
        QCOMPARE(Mines(list.begin(), list.end()), edited);
        // Starting the replayed game with a click must leave the mines where they are as well.
        pressCell(r, 0, 0);
        QVERIFY(r.game.Playing);
        QCOMPARE(boardMines(r.game), edited);
    }
};

}  // namespace
}  // namespace quarnel

// Returns qExec's result, which is 0 when no test failed, and needs the QApplication that main
// creates first.
int runMenuTests(int argc, char** argv) {
    quarnel::MenuTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "menu_tests.moc"
