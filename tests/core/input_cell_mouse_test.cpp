// Mouse input on the board cells: the pressed look, dragging, uncovering,
// marks, click counting, the first uncovering click, double clicks and the
// win test.

#include "analysis/statistics.h"
#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// The tests drive the game through fixture calls that take a column, a row and a button (1 left, 2
// right, 4 middle) and read the board back with picture(), which is indexed row first, so cell
// (2,1) is picture()[1][2]. In its rows # is a covered cell, p a pressed one, q a pressed question
// mark, F and ? are the marks, and a digit or a dot is an uncovered cell.
class CellMouseTest : public GameFixture {
protected:
    CellMouseTest() { showZeroPictures(); }

    // Writes the game's field directly, so no menu click in the statistics window is needed. The
    // tests that try both settings set it before they deal the board.
    void setUsefulClicks(bool on) { game.ClickUseful = on; }
    const frmStatistics& stats() { return game.Statistics(); }
    bool faceShows(const PictureRef& face) const { return game.controls.imgStart.shows(face); }
};

// Mines at (0,0) and (3,2); (2,1) is a 1, (1,1) a 1.
const std::vector<std::string> kSmallBoard = {"*...", "....", "...*"};

// Each case brings (2,1) into one state, presses left on it and then releases. The flag alone
// resists the release and keeps its F; the covered and the question-marked cell turn into a 1, and
// the open cell stays one.
TEST_F(CellMouseTest, LeftPressShowsThePressedLookAndTheGuessFace) {
    enum class Before { Nothing, Question, Flag, Uncover };
    struct Case {
        const char* name;
        Before before;
        char expected;
    };
    const Case cases[] = {
        {"covered cell", Before::Nothing, 'p'},
        {"question-marked cell", Before::Question, 'q'},
        {"flagged cell gets no pressed look", Before::Flag, 'F'},
        {"uncovered cell gets no pressed look", Before::Uncover, '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealRows(kSmallBoard);
        if (c.before == Before::Question) question(2, 1);
        if (c.before == Before::Flag) flag(2, 1);
        if (c.before == Before::Uncover) reveal(2, 1);
        // The expected board is a snapshot from before the press with one character replaced, so
        // the comparison also fails if the press changes the look of another cell.
        std::vector<std::string> expected = picture();
        expected[1][2] = c.expected;

        mouseDown(2, 1, 1);

        EXPECT_EQ(picture(), expected);
        EXPECT_TRUE(faceShows(game.pictures.bmpSmileyGuess())) << "the face guesses whatever the cell's state";
        mouseUp(2, 1, 1);
        EXPECT_EQ(static_cast<bool>(game.grids.Revealed(2, 1)), c.before != Before::Flag)
            << "a question mark is uncovered, a flag is not";
        EXPECT_EQ(picture()[1][2], c.before == Before::Flag ? 'F' : '1');
    }
}

// The pressed look follows the pointer one cell at a time and uncovers nothing. The release
// decides which cell opens, so (2,1) is uncovered while (1,1), which took the press, stays
// covered.
TEST_F(CellMouseTest, LeftDragMovesThePressedLookAndTheReleaseUncoversTheCellUnderThePointer) {
    dealRows(kSmallBoard);
    mouseDown(1, 1, 1);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "#p##", "####"}));

    mouseMove(2, 1, 1);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "##p#", "####"}));
    mouseMove(2, 2, 1);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "####", "##p#"}));
    mouseMove(1, 1, 1);  // back over the cell that took the press
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "#p##", "####"}));
    // Column -1 lies off the board: the pressed cell is raised and no other takes its place. The
    // press itself lives on, because the move back to (2,1) shows a pressed cell without a new
    // mouseDown.
    mouseMove(-1, 1, 1);  // off the board
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "####", "####"}));
    mouseMove(2, 1, 1);  // and back on
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "##p#", "####"}));

    mouseUp(2, 1, 1);

    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "##1#", "####"}));
    EXPECT_TRUE(game.grids.Revealed(2, 1));
    EXPECT_FALSE(game.grids.Revealed(1, 1));
    EXPECT_TRUE(faceShows(game.pictures.bmpSmiley()));
    EXPECT_TRUE(game.Playing);
    // The whole drag counts as one left click, however many cells it crossed, and the label in the
    // statistics window must follow the counter.
    EXPECT_EQ(game.counters.intLeftClicks, 1);
    EXPECT_EQ(stats().lblLeftClicks, "1");
}

TEST_F(CellMouseTest, LeftDragShowsQuestionMarksPressedAndPassesOverFlagsAndOpenCells) {
    dealRows(kSmallBoard);
    // The opening spreads through the blanks (1,2) and (0,2) and stops at their numbers, which
    // gives the rows ####, 111# and ..1#. Row 0 and (3,1) stay covered, so there is room for the
    // question mark, the flag and the final release.
    click(1, 2);  // (1,2) is a 0: opens part of the board
    const std::vector<std::string> open = picture();
    ASSERT_EQ(open[2][1], '.');
    question(2, 0);
    flag(3, 0);

    // The press lands on an open cell. That cell has no pressed look to show, yet the drag is
    // under way and presses the covered cells it reaches later.
    mouseDown(1, 2, 1);
    mouseMove(2, 0, 1);
    EXPECT_EQ(picture()[0][2], 'q');
    mouseMove(3, 0, 1);
    EXPECT_EQ(picture()[0][2], '?') << "the cell left behind is drawn released";
    EXPECT_EQ(picture()[0][3], 'F') << "a flag shows no pressed look";
    mouseMove(3, 1, 1);
    EXPECT_EQ(picture()[0][3], 'F');
    EXPECT_EQ(picture()[1][3], 'p');
    mouseUp(3, 1, 1);
    EXPECT_TRUE(game.grids.Revealed(3, 1));
    EXPECT_FALSE(game.grids.Revealed(3, 0));
    EXPECT_TRUE(game.grids.Questioned(2, 0));
}

TEST_F(CellMouseTest, ReleaseOffTheBoardUncoversAndCountsNothing) {
    struct Case {
        const char* name;
        int column, row;
    };
    // The board is 4 columns by 3 rows, so column 4 and row 3 are the first positions past the
    // right and lower edges, and -1 is the first before the left and upper ones.
    const Case cases[] = {
        {"left of the board", -1, 1}, {"above", 1, -1}, {"right of the board", 4, 1},
        {"below", 1, 3},              {"far away", 9, 9},
    };
    for (const bool useful : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(useful ? "useful clicks only" : "every click");
            setUsefulClicks(useful);
            dealRows(kSmallBoard);

            mouseDown(1, 1, 1);
            // The pointer leaves before the release, so the cell that took the press must be
            // raised and stay covered. Nothing else may follow either: no count, no clock, and the
            // normal face comes back.
            mouseMove(c.column, c.row, 1);
            mouseUp(c.column, c.row, 1);

            EXPECT_EQ(picture(), (std::vector<std::string>{"####", "####", "####"}));
            EXPECT_EQ(game.counters.intLeftClicks, 0);
            EXPECT_EQ(stats().lblLeftClicks, "0");
            EXPECT_FALSE(game.Playing);
            EXPECT_FALSE(game.controls.tmrTime.enabled);
            EXPECT_TRUE(faceShows(game.pictures.bmpSmiley()));
        }
    }
}

// The first uncovering click cannot lose: a mine under it goes to another cell and the neighbour
// counts are worked out again. The test checks that the other two mines keep their cells, that the
// counts match the reference for the new layout and that the clock starts with this click.
TEST_F(CellMouseTest, FirstUncoveringClickOnAMineMovesItAndStartsTheClock) {
    const std::vector<CellPos> dealt = {{1, 1}, {3, 3}, {0, 4}};
    // Different clock readings give different draws for the mine's new cell.
    for (int attempt = 0; attempt < 25; ++attempt) {
        SCOPED_TRACE(attempt);
        // The draw depends on the clock, so the reading is set before the click. The steps run
        // from 1000.0 to 1894.0. With three mines on 25 cells, 22 are free at the deal, and the
        // loop samples these places without a promise to hit each one.
        platform.now = 1000.0 + 37.25 * attempt;
        dealMines(5, 5, dealt);

        click(1, 1);

        EXPECT_NE(game.grids.Board(1, 1), kMine);
        EXPECT_TRUE(game.grids.Revealed(1, 1));
        const std::vector<CellPos> mines = minesOnBoard();
        ASSERT_EQ(mines.size(), 3u);
        EXPECT_TRUE(game.grids.Board(3, 3) == kMine && game.grids.Board(0, 4) == kMine)
            << "only the clicked mine moves";
        // After the move the grid and the list differ: the grid holds the mine's new cell, the
        // list still names (1,1). The restart below fits this, as it brings the mine back to
        // (1,1).
        EXPECT_EQ(mineList(), dealt) << "the mine list keeps the positions as dealt";
        EXPECT_EQ(countsPicture(), referenceCountsPicture());
        EXPECT_FALSE(game.GameOver);
        EXPECT_FALSE(shows(1, 1, SkinSlot::Bombed));
        EXPECT_TRUE(game.Playing);
        EXPECT_TRUE(game.controls.tmrTime.enabled);
        // The clock begins at one tenth and not at zero, so the start time lies 0.1 before the
        // current reading: 999.9 for the first attempt. The display shows 001 from the first click
        // on.
        EXPECT_EQ(game.gameClock.TimeTenths, 1);
        EXPECT_EQ(timeShown(), "001");
        EXPECT_FLOAT_EQ(game.gameClock.StartTime, static_cast<float>(platform.now - 0.1));
    }

    // Replay deals the mine onto the clicked cell again.
    game.mnuRestart_Click();
    EXPECT_EQ(game.grids.Board(1, 1), kMine);
    // minesOnBoard() gives the mines in another order than the dealt list, so the expected
    // positions are written here by rising column.
    EXPECT_EQ(minesOnBoard(), (std::vector<CellPos>{{0, 4}, {1, 1}, {3, 3}}));
}

TEST_F(CellMouseTest, FirstUncoveringClickRecountsEvenWhenNoMineMoves) {
    dealRows({"*....", ".....", "....*"});
    game.grids.Board(3, 1) = 7;  // a stale count the recount must repair
    // The true count at (3,1) is 1, from the mine at (4,2). The click hits the blank (1,2), so no
    // mine has to move, and a recount tied to a moved mine would leave the 7 standing.
    click(1, 2);
    EXPECT_EQ(countsPicture(), referenceCountsPicture());
}

TEST_F(CellMouseTest, MovedMineIsDrawnAtOnceWhileShowMinesIsOn) {
    game.ShowMines = true;
    // The pairs at two corners keep those corner cells covered, so no click wins.
    dealMines(6, 6, {{2, 2}, {4, 5}, {5, 4}, {0, 1}, {1, 0}});
    // The corner (0,0) can be opened only by a click on itself, since its third neighbour (1,1)
    // touches the mines at (0,1) and (1,0) and is never blank. The same holds for (5,5). The moved
    // mine can land in one of the corners at most, so at least one safe cell stays covered.
    click(2, 2);
    ASSERT_FALSE(game.WinGame);
    // The positions are read from the grid after the click, so the loop covers the new cell of the
    // moved mine as well as the four that stayed.
    for (const CellPos& mine : minesOnBoard()) {
        SCOPED_TRACE(::testing::PrintToString(mine));
        EXPECT_TRUE(shows(mine.column, mine.row, SkinSlot::Mine));
    }
}

TEST_F(CellMouseTest, FirstUncoveringClickMarksTheGameWhenAnUnfairOptionIsOn) {
    struct Case {
        const char* name;
        bool showMines, allowContinues, cheated;
    };
    const Case cases[] = {
        {"no option", false, false, false},
        {"Show Mines", true, false, true},
        {"Allow continues", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.ShowMines = c.showMines;
        game.options.allowContinues = c.allowContinues;
        // Reset by hand, because the case before may have left it true. The ASSERT after the deal
        // shows that dealing with an option on does not mark the game yet; the uncovering click
        // does.
        game.Cheated = false;
        dealRows(kSmallBoard);
        ASSERT_FALSE(game.Cheated);
        click(2, 1);
        EXPECT_EQ(static_cast<bool>(game.Cheated), c.cheated);
    }
}

TEST_F(CellMouseTest, RightPressesCycleTheMarks) {
    // The expected state after one right click. rightClicks is the running total, not the change,
    // while minesLeftChange is measured against NumMines. That is 2 here, so -1 must be shown as
    // 001 and 0 as 002.
    struct Step {
        char shown;
        int minesLeftChange;  // from NumMines
        int rightClicks;
    };
    struct Case {
        const char* name;
        bool marks, useful;
        Step steps[3];
    };
    // With useful clicks only, setting a flag adds one, turning it into a question mark adds
    // nothing and clearing the cell takes one off, which gives 1, 1, 0. With marks off the flag is
    // cleared directly, which gives 1, 0, 1. Without the option every press adds one.
    const Case cases[] = {
        {"marks on, every click", true, false, {{'F', -1, 1}, {'?', 0, 2}, {'#', 0, 3}}},
        {"marks on, useful clicks", true, true, {{'F', -1, 1}, {'?', 0, 1}, {'#', 0, 0}}},
        {"marks off, every click", false, false, {{'F', -1, 1}, {'#', 0, 2}, {'F', -1, 3}}},
        {"marks off, useful clicks", false, true, {{'F', -1, 1}, {'#', 0, 0}, {'F', -1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.options.marks = c.marks;
        setUsefulClicks(c.useful);
        dealRows(kSmallBoard);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            const Step& step = c.steps[i];
            // The press makes the change and the release must leave it alone, so the look is
            // compared on both sides of mouseUp.
            mouseDown(2, 1, 2);
            EXPECT_EQ(picture()[1][2], step.shown) << "the mark changes at the press";
            mouseUp(2, 1, 2);
            EXPECT_EQ(picture()[1][2], step.shown);
            EXPECT_EQ(game.grids.Flagged(2, 1), step.shown == 'F');
            EXPECT_EQ(game.grids.Questioned(2, 1), step.shown == '?');
            EXPECT_EQ(game.counters.MinesLeft, game.NumMines + step.minesLeftChange);
            EXPECT_EQ(minesShown(), step.minesLeftChange < 0 ? "001" : "002");
            EXPECT_EQ(game.counters.intRightClicks, step.rightClicks);
            EXPECT_EQ(stats().lblRightClicks, std::to_string(step.rightClicks));
            EXPECT_TRUE(faceShows(game.pictures.bmpSmiley())) << "a right press never changes the face";
        }
        EXPECT_FALSE(game.Playing) << "marks start no clock";
        EXPECT_FALSE(game.controls.tmrTime.enabled);
    }
}

TEST_F(CellMouseTest, RightPressTakesAQuestionMarkAwayWithMarksOff) {
    for (const bool useful : {false, true}) {
        SCOPED_TRACE(useful ? "useful clicks" : "every click");
        game.options.marks = false;
        setUsefulClicks(useful);
        dealRows(kSmallBoard);
        // The fixture sets this mark without a counted click, so the right counter is still 0 when
        // the press clears it. With useful clicks only, clearing takes one off, 0 - 1 = -1. The
        // cell goes straight from question mark to bare, with no flag in between, so MinesLeft
        // keeps its full value.
        question(2, 1);
        click(2, 1, 2);
        EXPECT_FALSE(game.grids.Questioned(2, 1));
        EXPECT_FALSE(game.grids.Flagged(2, 1));
        EXPECT_EQ(picture()[1][2], '#');
        EXPECT_EQ(game.counters.MinesLeft, game.NumMines);
        EXPECT_EQ(game.counters.intRightClicks, useful ? -1 : 1) << "the right counter has no lower limit";
        EXPECT_EQ(stats().lblRightClicks, useful ? "-1" : "1");
    }
}

TEST_F(CellMouseTest, ClicksThatChangeNothingCountOnlyWithoutTheUsefulClickOption) {
    struct Case {
        const char* name;
        int button;
        bool flagged, uncovered;
        // The expected increase of the counter with the useful-click option off and on. The first
        // case is the control: uncovering a cell is useful, so it counts under both settings.
        int countedOff, countedOn;
    };
    const Case cases[] = {
        {"left click on a covered cell", 1, false, false, 1, 1},
        {"left click on an uncovered cell", 1, false, true, 1, 0},
        {"left click on a flagged cell", 1, true, false, 1, 0},
        {"right click on an uncovered cell", 2, false, true, 1, 0},
    };
    for (const bool useful : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(useful ? "useful clicks only" : "every click");
            setUsefulClicks(useful);
            dealRows(kSmallBoard);
            if (c.uncovered) click(2, 1);
            if (c.flagged) flag(2, 1);
            // Read after the setup, because the click that uncovers (2,1) raises the left counter
            // too. The difference must hold nothing but the click under test.
            const std::int16_t before = c.button == 1 ? game.counters.intLeftClicks : game.counters.intRightClicks;
            const std::vector<std::string> looksBefore = picture();

            click(2, 1, c.button);

            const std::int16_t after = c.button == 1 ? game.counters.intLeftClicks : game.counters.intRightClicks;
            EXPECT_EQ(after - before, useful ? c.countedOn : c.countedOff);
            // The plain covered cell is left out here, as the click opens it and so changes the
            // picture.
            if (c.flagged || c.uncovered) {
                EXPECT_EQ(picture(), looksBefore);
            }
            if (c.flagged) {
                EXPECT_FALSE(game.grids.Revealed(2, 1)) << "a flag is not uncovered";
            }
        }
    }
}

// The option is switched in the statistics window and the board counts by
// it, also while that window is closed, and the window made anew shows it.
TEST_F(CellMouseTest, TheStatisticsWindowsUsefulClickOptionRulesTheCounting) {
    dealRows(kSmallBoard);
    click(2, 1);
    // The handler toggles the option: it is off at first, goes on here and off again at the second
    // call. The window asked for after the close must take its check mark from the game's setting.
    game.Statistics().mnuCountUseful_Click();
    game.CloseStatistics();
    const std::int16_t before = game.counters.intLeftClicks;

    click(2, 1);
    EXPECT_EQ(game.counters.intLeftClicks, before) << "a click on an uncovered cell is not useful";
    EXPECT_TRUE(game.Statistics().mnuCountUseful.checked);

    game.Statistics().mnuCountUseful_Click();
    click(2, 1);
    EXPECT_EQ(game.counters.intLeftClicks, before + 1);
    EXPECT_FALSE(game.Statistics().mnuCountUseful.checked);
}

TEST_F(CellMouseTest, ClickCountersStopAt999) {
    struct Case {
        const char* name;
        int button;
        // The pointers to members pair each counter with the label that shows it, so one loop body
        // serves all three buttons.
        std::int16_t GameCounters::*counter;
        std::string frmStatistics::*label;
    };
    const Case cases[] = {
        {"left", 1, &GameCounters::intLeftClicks, &frmStatistics::lblLeftClicks},
        {"right", 2, &GameCounters::intRightClicks, &frmStatistics::lblRightClicks},
        {"middle", 4, &GameCounters::intMiddleClicks, &frmStatistics::lblMiddleClicks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealRows(kSmallBoard);
        click(1, 1);  // a game runs, and (1,1) is uncovered
        // Set after the deal, which starts the counts again. From 998 two clicks reach both sides
        // of the limit: the first gives 999, the second must leave it there. The useful-click
        // option has to be off, because none of these clicks on the open (1,1) changes the board.
        game.counters.*c.counter = 998;
        click(1, 1, c.button);
        EXPECT_EQ(game.counters.*c.counter, 999);
        EXPECT_EQ(game.Statistics().*c.label, "999");
        click(1, 1, c.button);
        EXPECT_EQ(game.counters.*c.counter, 999);
        EXPECT_EQ(game.Statistics().*c.label, "999");
    }
}

TEST_F(CellMouseTest, LeftDoubleClickUncoversOnceAndCountsTheSecondPressByTheOption) {
    for (const bool useful : {false, true}) {
        SCOPED_TRACE(useful ? "useful clicks only" : "every click");
        setUsefulClicks(useful);
        dealRows(kSmallBoard);
        // The first press and release uncover (2,1) and count once. The second press finds an open
        // cell, which counts only with the option off, so the totals are 1 + 1 = 2 and 1.
        doubleClick(2, 1, 1);
        EXPECT_EQ(picture(), (std::vector<std::string>{"####", "##1#", "####"}));
        EXPECT_EQ(game.counters.intLeftClicks, useful ? 1 : 2);
        EXPECT_TRUE(faceShows(game.pictures.bmpSmiley()));
        EXPECT_FALSE(game.GameOver);
    }
}

TEST_F(CellMouseTest, RightDoubleClickActsAsTwoRightPresses) {
    game.options.marks = true;
    dealRows(kSmallBoard);
    // The first press sets the flag and the second turns it into a question mark, so MinesLeft
    // goes from 2 to 1 and back to 2. If the second press were lost, the flag would remain.
    doubleClick(2, 1, 2);
    EXPECT_TRUE(game.grids.Questioned(2, 1));
    EXPECT_FALSE(game.grids.Flagged(2, 1));
    EXPECT_EQ(game.counters.intRightClicks, 2);
    EXPECT_EQ(game.counters.MinesLeft, game.NumMines);
}

// A two-button chord whose first button comes up last, then a quick click of
// its second button on the same spot: the window system reports that press as
// a double click of the second button, while LastButton names the first.
TEST_F(CellMouseTest, TheSecondPressOfADoubleClickUsesTheDoubleClickedButton) {
    enum class Act { Down, Up, NoButtonMove, DoubleClickPress };
    struct Step {
        Act act;
        int button;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool spotFlagged;
        int laterButton;  // a later click elsewhere that must act as that button
    };
    // In each case the first two buttons form a chord on the covered (1,1), which opens nothing.
    // In the first case the flag comes from the double-clicked right button. In the second it
    // comes from the opening right press, and it then keeps the quick left click from uncovering
    // the cell.
    const Case cases[] = {
        {"left down, right down, right up, left up, quick right click",
         {{Act::Down, 1}, {Act::Down, 2}, {Act::Up, 2}, {Act::Up, 1}, {Act::NoButtonMove, 0},
          {Act::DoubleClickPress, 2}, {Act::Up, 2}},
         true, 2},
        {"right down, left down, left up, right up, quick left click",
         {{Act::Down, 2}, {Act::Down, 1}, {Act::Up, 1}, {Act::Up, 2}, {Act::NoButtonMove, 0},
          {Act::DoubleClickPress, 1}, {Act::Up, 1}},
         true, 1},
        {"left down, middle down, middle up, left up, quick middle click",
         {{Act::Down, 1}, {Act::Down, 4}, {Act::Up, 4}, {Act::Up, 1}, {Act::NoButtonMove, 0},
          {Act::DoubleClickPress, 4}, {Act::Up, 4}},
         false, 2},
    };
    const CellPos spot{1, 1};
    const Pixel at = centreOf(spot.column, spot.row);
    const CellPos later{2, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealRows(kSmallBoard);
        for (const Step& step : c.steps) {
            switch (step.act) {
                case Act::Down: mouseDownAt(at, step.button); break;
                case Act::Up: mouseUpAt(at, step.button); break;
                // A button value of 0 in a move means that no button is held.
                case Act::NoButtonMove: mouseMoveTo(at, 0); break;
                case Act::DoubleClickPress: doubleClickPressAt(at, step.button); break;
            }
        }

        EXPECT_EQ(static_cast<bool>(game.grids.Flagged(spot.column, spot.row)), c.spotFlagged);
        EXPECT_FALSE(game.grids.Revealed(spot.column, spot.row));
        // After the last release no button may still be on record as down. One left over would
        // turn the next single press into a chord, which the later click on (2,1) would reveal.
        EXPECT_FALSE(game.input.LeftDown);
        EXPECT_FALSE(game.input.RightDown);
        EXPECT_FALSE(game.input.MiddleDown);
        EXPECT_EQ(picture()[spot.row][spot.column], c.spotFlagged ? 'F' : '#') << "no cell stays pressed";

        click(later.column, later.row, c.laterButton);
        if (c.laterButton == 2)
            EXPECT_TRUE(game.grids.Flagged(later.column, later.row)) << "a right click flags, it is no chord";
        else
            EXPECT_TRUE(game.grids.Revealed(later.column, later.row)) << "a left click uncovers, it is no chord";
    }
}

// A release can go astray: a menu opened from the keyboard, say, takes the
// mouse while a button is down on a cell. The first move that reports no
// button held, wherever in the window it lands, ends that press.
TEST_F(CellMouseTest, AMoveWithNoButtonHeldEndsAPressWhoseReleaseWentAstray) {
    enum class Over { Cell, Background, Face };
    struct Case {
        const char* name;
        int button;  // held down on a cell, its release lost
        Over over;
    };
    const Case cases[] = {
        {"left, then a move over a cell", 1, Over::Cell},
        {"left, then a move over the background", 1, Over::Background},
        {"left, then a move over the face", 1, Over::Face},
        {"right, then a move over a cell", 2, Over::Cell},
        {"middle, then a move over the face", 4, Over::Face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealRows(kSmallBoard);
        // The handlers are called directly, so the button goes down on (1,1) and no release
        // follows. The next event is a move with button 0.
        game.imgCell_MouseDown(cellIndex(1, 1), c.button, 0, 120.0f, 120.0f);
        switch (c.over) {
            case Over::Cell: game.imgCell_MouseMove(cellIndex(2, 2), 0, 0, 120.0f, 120.0f); break;
            case Over::Background: game.Form_MouseMove(0, 0, 0.0f, 0.0f); break;
            case Over::Face: game.imgStart_MouseMove(0, 0, 100.0f, 100.0f); break;
        }
        EXPECT_FALSE(game.input.LeftDown);
        EXPECT_FALSE(game.input.RightDown);
        EXPECT_FALSE(game.input.MiddleDown);

        // Each button now acts alone again.
        click(2, 1, 2);
        // If the lost left button were still on record, this right press would join it as a chord
        // and set no flag. The two clicks keep away from (1,1), because the lost right press has
        // already flagged that cell.
        EXPECT_TRUE(game.grids.Flagged(2, 1));
        click(1, 2, 1);
        EXPECT_TRUE(game.grids.Revealed(1, 2));
    }
}

TEST_F(CellMouseTest, UncoveringTheLastSafeCellWinsOnce) {
    dealRows({"*..", "...", "..*"});
    // Only blanks open other cells, and the two blanks here are (2,0) and (0,2). The neighbours of
    // (2,0) are open by the time it is clicked, so (0,2) stays covered as the seventh and last
    // safe cell.
    for (const CellPos cell : {CellPos{1, 0}, {2, 1}, {0, 1}, {1, 1}, {1, 2}, {2, 0}})
        click(cell.column, cell.row);
    ASSERT_FALSE(game.WinGame);
    click(0, 2);  // the last safe cell; the mines are neither flagged nor uncovered

    EXPECT_TRUE(game.WinGame);
    EXPECT_TRUE(faceShows(game.pictures.bmpSmileyWon()));
    // No flag was set, so the win itself has to bring the counter from 2 down to 0.
    EXPECT_EQ(game.counters.MinesLeft, 0);
    EXPECT_FALSE(game.Playing);

    // Anything GameWon would redo shows whether it runs a second time.
    game.controls.imgStart.picture = sentinel;
    game.counters.MinesLeft = 5;
    // A left click on an open cell and a right click on a mine both come after the win. Neither
    // may replace the planted picture or the planted 5.
    click(1, 1);
    click(0, 0, 2);
    EXPECT_TRUE(game.controls.imgStart.shows(sentinel));
    EXPECT_EQ(game.counters.MinesLeft, 5);
}

TEST_F(CellMouseTest, ABoardWithoutMinesIsWonByTheFirstClick) {
    // One cell without a mine: the same release is the first uncovering click and uncovers the
    // last safe cell, so the start and the win fall together.
    dealRows({"."});
    click(0, 0);
    EXPECT_TRUE(game.WinGame);
    EXPECT_TRUE(faceShows(game.pictures.bmpSmileyWon()));
}

TEST_F(CellMouseTest, AReleaseAfterALossNeverWins) {
    dealRows({"*..", "...", "..*"});
    click(1, 0);
    click(0, 0);  // the game is running, so the mine stays put
    ASSERT_TRUE(game.GameOver);
    // Uncovering the safe cells straight in the grid produces the layout that would win a running
    // game. The release that follows must go by the loss and keep the dead face.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (game.grids.Board(c, r) != kMine) game.grids.Revealed(c, r) = true;

    click(1, 1);

    EXPECT_FALSE(game.WinGame);
    EXPECT_TRUE(faceShows(game.pictures.bmpSmileyDead()));
}

TEST_F(CellMouseTest, PressesAfterTheEndOfAGameChangeNoCellAndNoFace) {
    struct Case {
        const char* name;
        bool lose;
        SkinSlot face;
    };
    const Case cases[] = {{"lost", true, SkinSlot::SmileyDead}, {"won", false, SkinSlot::SmileyWon}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three safe cells are all 1s, so no click opens a second cell. Losing therefore takes
        // two left clicks and winning three, and the counters must still add up to these totals
        // after the extra presses.
        dealRows({"*.", ".."});
        click(1, 1);
        if (c.lose) {
            click(0, 0);
        } else {
            click(1, 0);
            click(0, 1);
        }
        ASSERT_TRUE(c.lose ? game.GameOver : game.WinGame);
        const std::vector<std::string> before = picture();
        // Read after the end of the game and not assumed, so the later comparison holds whatever
        // mark the mine carries by then.
        const bool flagged = game.grids.Flagged(0, 0);
        for (const int button : {1, 2, 4}) {
            mouseDown(0, 0, button);
            mouseMove(1, 0, button);
            EXPECT_EQ(picture(), before);
            EXPECT_TRUE(faceShows(slotPicture(c.face)));
            mouseUp(1, 0, button);
            EXPECT_EQ(picture(), before);
            EXPECT_TRUE(faceShows(slotPicture(c.face)));
        }
        EXPECT_EQ(game.grids.Flagged(0, 0), flagged);
        EXPECT_EQ(game.counters.intLeftClicks + game.counters.intRightClicks + game.counters.intMiddleClicks, c.lose ? 2 : 3);
    }
}

TEST_F(CellMouseTest, ReleasesInTheEditorDoNothingNotEvenTheWinTest) {
    dealRows({"*..", "...", "..*"});
    game.Edit_Click();
    // With all safe cells uncovered in the grid, a win test would succeed if a release in the
    // editor reached it.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (game.grids.Board(c, r) != kMine) game.grids.Revealed(c, r) = true;
    const std::vector<std::string> before = picture();

    // The move and the release go straight to the handlers with no press before them, and both
    // must pass without a trace.
    game.imgCell_MouseMove(cellIndex(1, 1), 1, 0, 120.0f, 120.0f);
    game.imgCell_MouseUp(cellIndex(1, 1), 1, 0, 120.0f, 120.0f);

    EXPECT_FALSE(game.WinGame);
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(game.counters.intLeftClicks, 0);
}

}  // namespace
}  // namespace quarnel::testing
