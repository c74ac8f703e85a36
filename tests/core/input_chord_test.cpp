// Chords: the pressed 3 x 3 block, the flag count, opening the neighbours of
// a satisfied number, two-button chords and how chords are counted.

#include "analysis/statistics.h"
#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// Mines at (0,0) and (2,2): the cell (1,1) is a 2 with both mines beside it.
const std::vector<std::string> kBoard = {"*...", "....", "..*.", "...."};

// A chord presses the block around the pointer while it is held and acts at a release: a number
// with exactly as many flags beside it opens its other neighbours, anything else only raises the
// block. The middle button makes one alone, left and right make one together, and both kinds are
// counted in intMiddleClicks.
class ChordTest : public GameFixture {
protected:
    ChordTest() { showZeroPictures(); }

    void setUsefulClicks(bool on) { game.ClickUseful = on; }

    // The game is running with (1,1) uncovered.
    void startOnTheTwo() {
        // The checks guard the setup: Playing shows that the click began a game, and the 2 that
        // (1,1) is open with both mines beside it. A failed ASSERT leaves this helper only, and
        // the calling test goes on.
        dealRows(kBoard);
        click(1, 1);
        ASSERT_TRUE(game.Playing);
        ASSERT_EQ(picture()[1][1], '2');
    }

    void middleChord(int column, int row) {
        mouseDown(column, row, 4);
        mouseUp(column, row, 4);
    }

    // The cells of the board that show the pressed look.
    int pressedCount() const {
        // A pressed question mark counts too, so for a block wholly on the board the result is
        // nine less its flagged and uncovered cells.
        int count = 0;
        for (const std::string& line : picture())
            for (const char cell : line)
                if (cell == 'p' || cell == 'q') ++count;
        return count;
    }
};

TEST_F(ChordTest, SatisfiedNumberOpensItsOtherNeighbours) {
    startOnTheTwo();
    click(0, 0, 2);
    click(2, 2, 2);
    question(1, 0);  // a question mark does not stop the opening

    // Two flags match the 2, so the six other neighbours open. Among them (2,0) and (0,2) are
    // blank and spread on to (3,0), (3,1), (0,3) and (1,3). The safe cells (3,2), (2,3) and (3,3)
    // stay covered, so the game is not won and the face stays the normal one.
    middleChord(1, 1);

    EXPECT_EQ(picture(), (std::vector<std::string>{"F1..", "1211", ".1F#", ".1##"}));
    EXPECT_FALSE(game.GameOver);
    EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmiley()));
    EXPECT_EQ(game.counters.intMiddleClicks, 1);
    EXPECT_EQ(game.Statistics().lblMiddleClicks, "1");
}

TEST_F(ChordTest, UnsatisfiedNumberOpensNothingAndRaisesThePressedCells) {
    struct Case {
        const char* name;
        std::vector<CellPos> flags;
    };
    // The flags must equal the number and not merely reach it: three beside a 2 stop the chord
    // just as one does. All these flags lie in the block and its centre is open, so 8, 7 and 5
    // cells are pressed.
    const Case cases[] = {
        {"no flag", {}},
        {"one flag of two", {{0, 0}}},
        {"three flags on a 2", {{0, 0}, {2, 2}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOnTheTwo();
        for (const CellPos& f : c.flags) click(f.column, f.row, 2);
        const std::vector<std::string> before = picture();

        mouseDown(1, 1, 4);
        EXPECT_EQ(pressedCount(), 8 - static_cast<int>(c.flags.size()));
        EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmileyGuess()));
        mouseUp(1, 1, 4);

        EXPECT_EQ(picture(), before);
        EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmiley()));
        EXPECT_FALSE(game.GameOver);
    }
}

TEST_F(ChordTest, AWrongFlagLetsTheChordStepOnAMine) {
    startOnTheTwo();
    click(0, 0, 2);
    click(2, 0, 2);  // wrong: (2,2) is the mine

    // The chord compares the number of flags with the 2 and not their places, so it goes ahead and
    // opens the unflagged mine at (2,2).
    middleChord(1, 1);

    EXPECT_TRUE(game.GameOver);
    EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmileyDead()));
    EXPECT_TRUE(shows(2, 2, SkinSlot::Bombed));
    EXPECT_TRUE(shows(2, 0, SkinSlot::MineWrong));
}

TEST_F(ChordTest, SeveralMinesOpenedAtOnceCostOneMineEachUnderAllowContinues) {
    for (const bool allowContinues : {false, true}) {
        SCOPED_TRACE(allowContinues ? "Allow continues" : "plain");
        game.options.allowContinues = allowContinues;
        // (1,1) is a 2; the flags sit on the two safe cells above it.
        dealRows({"...", "...", "*.*"});
        click(1, 1);
        click(0, 0, 2);
        click(1, 0, 2);
        // Two wrong flags have brought the counter from 2 to 0. With Allow continues the two
        // exploded mines take it on to -2. Without it the counter stays at 0, yet both mines are
        // drawn as bombed, so the opening does not stop at the first one.
        const int minesLeft = game.counters.MinesLeft;

        middleChord(1, 1);

        EXPECT_TRUE(shows(0, 2, SkinSlot::Bombed));
        EXPECT_TRUE(shows(2, 2, SkinSlot::Bombed));
        EXPECT_EQ(static_cast<bool>(game.GameOver), !allowContinues);
        EXPECT_EQ(game.counters.MinesLeft, allowContinues ? minesLeft - 2 : minesLeft);
    }
}

TEST_F(ChordTest, AnExplodedMineCountsAsAFlagOnlyUnderAllowContinues) {
    for (const bool allowContinuesAtChord : {true, false}) {
        SCOPED_TRACE(allowContinuesAtChord ? "still on at the chord" : "switched off before the chord");
        game.options.allowContinues = true;
        startOnTheTwo();
        // The click on (1,1) was the first uncovering one, so this mine is no longer moved out of
        // the way and explodes.
        click(0, 0);  // steps on the mine; play goes on
        ASSERT_FALSE(game.GameOver);
        ASSERT_TRUE(shows(0, 0, SkinSlot::Bombed));
        click(2, 2, 2);
        // What counts is the setting at the time of the chord. While it is on, the exploded mine
        // and the flag on (2,2) make 2 and the neighbours open; once it is off, the flag alone
        // makes 1 against the 2 and nothing opens.
        game.options.allowContinues = allowContinuesAtChord;

        middleChord(1, 1);

        EXPECT_EQ(static_cast<bool>(game.grids.Revealed(1, 0)), allowContinuesAtChord);
        EXPECT_EQ(static_cast<bool>(game.grids.Revealed(0, 2)), allowContinuesAtChord);
        EXPECT_FALSE(game.GameOver);
    }
}

TEST_F(ChordTest, TheBlockIsCutAtTheEdgesOfTheBoard) {
    struct Case {
        const char* name;
        CellPos centre;
        std::vector<std::string> pressed;
        std::vector<CellPos> outside;  // cell images just off the board
    };
    // A corner leaves 2 x 2 cells of the block and an edge 2 x 3. The positions in outside lie in
    // column 4 or row 4, one past the last cell of the 4 x 4 board.
    const Case cases[] = {
        {"top-left corner", {0, 0}, {"pp##", "pp##", "####", "####"}, {}},
        {"bottom-right corner", {3, 3}, {"####", "####", "##pp", "##pp"}, {{4, 3}, {3, 4}, {4, 4}, {4, 2}, {2, 4}}},
        {"right edge", {3, 1}, {"##pp", "##pp", "##pp", "####"}, {{4, 0}, {4, 1}, {4, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealRows({"....", "....", "....", "...."});
        mouseDown(c.centre.column, c.centre.row, 4);
        EXPECT_EQ(picture(), c.pressed);
        // A block that was not cut would put a pressed picture on these images, which picture()
        // alone might not reveal.
        for (const CellPos& off : c.outside)
            EXPECT_FALSE(cellImage(off.column, off.row).picture)
                << "no picture for the cell image at " << off.column << ", " << off.row;
        mouseUp(c.centre.column, c.centre.row, 4);
        EXPECT_EQ(picture(), (std::vector<std::string>{"####", "####", "####", "####"}));
    }
}

TEST_F(ChordTest, PressedBlockShowsQuestionMarksPressedAndLeavesFlagsAndOpenCells) {
    startOnTheTwo();
    question(1, 0);
    click(0, 0, 2);
    mouseDown(1, 1, 4);
    // One flag does not satisfy the 2, so the release opens nothing and every pressed cell must go
    // back to its own look: q to ? and p to #.
    EXPECT_EQ(picture(), (std::vector<std::string>{"Fqp#", "p2p#", "ppp#", "####"}));
    mouseUp(1, 1, 4);
    EXPECT_EQ(picture(), (std::vector<std::string>{"F?##", "#2##", "####", "####"}));
}

TEST_F(ChordTest, ReleasedBlockShowsMinesWhileShowMinesIsOn) {
    game.ShowMines = true;
    dealRows(kBoard);
    // Both mines lie in the block around (1,1), so the release draws them again. It has to choose
    // the mine picture for them and not the plain covered one.
    middleChord(1, 1);
    EXPECT_EQ(picture(), (std::vector<std::string>{"*###", "####", "##*#", "####"}));
}

TEST_F(ChordTest, DraggingTheChordMovesTheBlockAndLeavingTheBoardRaisesIt) {
    dealRows(kBoard);
    mouseDown(1, 1, 4);
    EXPECT_EQ(picture(), (std::vector<std::string>{"ppp#", "ppp#", "ppp#", "####"}));
    mouseMove(2, 2, 4);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "#ppp", "#ppp", "#ppp"}));
    // The chord stays held with no block on show. The next move onto the board brings the block
    // back, cut to four cells at the corner.
    mouseMove(4, 2, 4);  // off the board to the right
    EXPECT_EQ(pressedCount(), 0);
    mouseMove(0, 0, 4);  // back on
    EXPECT_EQ(picture(), (std::vector<std::string>{"pp##", "pp##", "####", "####"}));
    mouseUp(0, 0, 4);
    EXPECT_EQ(pressedCount(), 0);
}

TEST_F(ChordTest, TwoButtonChordDraggedWithBothButtonsMovesTheBlock) {
    dealRows(kBoard);
    mouseDown(1, 1, 1);
    mouseDown(1, 1, 2);
    // In a move the button argument is the sum of the buttons held: 1 for left and 2 for right
    // make 3.
    mouseMove(2, 1, 3);
    EXPECT_EQ(picture(), (std::vector<std::string>{"#ppp", "#ppp", "#ppp", "####"}));
    // The first release ends the chord. The left button that is still down has lost its meaning as
    // a click, so letting it go over the covered (2,1) must not uncover that cell.
    mouseUp(2, 1, 2);
    EXPECT_EQ(pressedCount(), 0);
    mouseUp(2, 1, 1);
    EXPECT_EQ(pressedCount(), 0);
    EXPECT_FALSE(game.grids.Revealed(2, 1)) << "the second button up does nothing";
    EXPECT_FALSE(game.grids.Revealed(1, 1));
}

TEST_F(ChordTest, ReleasedOffTheBoardTheChordActsOnTheLastBoardCell) {
    for (const bool useful : {false, true}) {
        SCOPED_TRACE(useful ? "useful clicks only" : "every click");
        setUsefulClicks(useful);
        startOnTheTwo();
        click(0, 0, 2);
        click(2, 2, 2);
        mouseDown(1, 1, 4);
        mouseMove(1, -1, 4);
        EXPECT_EQ(pressedCount(), 0);
        // There is no cell under the pointer at this release, so the chord falls back on (1,1),
        // whose two flags satisfy it.
        mouseUp(1, -1, 4);

        EXPECT_TRUE(game.grids.Revealed(1, 0));
        EXPECT_TRUE(game.grids.Revealed(0, 2));
        // The two settings differ here. With useful clicks only, the chord counts because it
        // opened cells; with the option off, a release outside the board is not counted, although
        // the cells open just the same.
        EXPECT_EQ(game.counters.intMiddleClicks, useful ? 1 : 0);
    }
}

// A left press writes 0 into the pointer cell; when the very next move leaves
// the board, the chord must still act on the cell that took the press, here
// the 1 at (5, 0), and never on cell (0, 0), another satisfied 1.
TEST_F(ChordTest, AChordJustOffTheBoardActsOnTheLastCellReallyUnderThePointer) {
    enum class Act { Down, Move, Up };
    struct Step {
        Act act;
        int button;  // for a move: the buttons held
        Pixel at;
    };
    const Pixel onEdge = centreOf(5, 0);
    const Pixel above{onEdge.x, -2};  // two pixels above the board
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The cases vary the button that joins the held left one, the order of the releases, and
    // whether (5,0) took the press or was only dragged over. In each of them the first release
    // makes the chord, and the board must come out the same.
    const Case cases[] = {
        {"left press, 2 px above, right click",
         {{Act::Down, 1, onEdge}, {Act::Move, 1, above}, {Act::Down, 2, above}, {Act::Up, 2, above},
          {Act::Up, 1, above}}},
        {"left press, 2 px above, right press, left up first",
         {{Act::Down, 1, onEdge}, {Act::Move, 1, above}, {Act::Down, 2, above}, {Act::Up, 1, above},
          {Act::Up, 2, above}}},
        {"left press, 2 px above, middle click",
         {{Act::Down, 1, onEdge}, {Act::Move, 1, above}, {Act::Down, 4, above}, {Act::Up, 4, above},
          {Act::Up, 1, above}}},
        {"left press below, dragged over (5, 0), 2 px above, right click",
         {{Act::Down, 1, centreOf(5, 1)}, {Act::Move, 1, onEdge}, {Act::Move, 1, above},
          {Act::Down, 2, above}, {Act::Up, 2, above}, {Act::Up, 1, above}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cells (0,0) and (5,0) both become 1s with their mine flagged, so a chord on the
        // wrong one would open cells as well and show in the picture. The full row of mines keeps
        // every opening inside rows 0 and 1.
        dealRows({".*....*.", "........", "********", "........", "........", "........", "........",
                  "........"});
        click(0, 0);
        click(5, 0);
        click(1, 0, 2);
        click(6, 0, 2);
        ASSERT_EQ(picture()[0], "1F###1F#");

        for (const Step& step : c.steps) {
            switch (step.act) {
                case Act::Down: mouseDownAt(step.at, step.button); break;
                case Act::Move: mouseMoveTo(step.at, step.button); break;
                case Act::Up: mouseUpAt(step.at, step.button); break;
            }
        }

        // (5, 0) opened its covered neighbours, and the blank (4, 0) its region;
        // nothing opened below (0, 0).
        EXPECT_EQ(picture(), (std::vector<std::string>{"1F1..1F#", "##43344#", "########", "########",
                                                       "########", "########", "########", "########"}));
        EXPECT_FALSE(game.GameOver);
        EXPECT_EQ(game.counters.intMiddleClicks, 0) << "a chord released off the board is not counted";
    }
}

TEST_F(ChordTest, TwoButtonChords) {
    struct Case {
        const char* name;
        int first, second;
        bool flagged;
    };
    const Case cases[] = {
        {"left first: the right press marks nothing", 1, 2, false},
        {"right first: the right press has flagged the cell", 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealRows(kBoard);
        mouseDown(2, 1, c.first);
        mouseDown(2, 1, c.second);
        // The block around (2,1) lies wholly on the board and all of it is covered, so nine cells
        // are pressed. When the right button comes first, its flag takes the centre out and leaves
        // eight.
        EXPECT_EQ(pressedCount(), c.flagged ? 8 : 9);
        EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmileyGuess()));

        mouseUp(2, 1, c.first);  // the chord
        EXPECT_EQ(pressedCount(), 0);
        mouseUp(2, 1, c.second);  // nothing but the win test

        EXPECT_EQ(static_cast<bool>(game.grids.Flagged(2, 1)), c.flagged);
        EXPECT_FALSE(game.grids.Revealed(2, 1));
        EXPECT_FALSE(game.Playing);
        EXPECT_EQ(game.counters.intMiddleClicks, 1);
        EXPECT_EQ(game.counters.intLeftClicks, 0);
        // A right press that comes before the left one acts at once, so it has set its flag and
        // been counted by the time the chord begins. Coming second, it only completes the chord
        // and adds nothing here.
        EXPECT_EQ(game.counters.intRightClicks, c.flagged ? 1 : 0);
        EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmiley()));
    }
}

TEST_F(ChordTest, TwoButtonChordOnASatisfiedNumberOpensItsNeighbours) {
    startOnTheTwo();
    click(0, 0, 2);
    click(2, 2, 2);
    mouseDown(1, 1, 2);  // a right press on an uncovered cell changes nothing
    mouseDown(1, 1, 1);
    // The first button to come up makes the chord and the second release adds nothing, so the
    // board must equal the one the middle button gives in SatisfiedNumberOpensItsOtherNeighbours.
    mouseUp(1, 1, 2);
    mouseUp(1, 1, 1);
    EXPECT_EQ(picture(), (std::vector<std::string>{"F1..", "1211", ".1F#", ".1##"}));
}

TEST_F(ChordTest, ChordsAreCountedByTheUsefulClickRule) {
    enum class Setup { CoveredCell, Unsatisfied, Satisfied, NothingLeftToOpen };
    struct Case {
        const char* name;
        Setup setup;
        int countedOff, countedOn;
    };
    // With useful clicks only, a chord counts when it opens at least one cell; the press and the
    // raised block alone are not enough. With the option off each of the four adds one.
    const Case cases[] = {
        {"chord on a covered cell", Setup::CoveredCell, 1, 0},
        {"unsatisfied number", Setup::Unsatisfied, 1, 0},
        {"satisfied number that opens cells", Setup::Satisfied, 1, 1},
        {"satisfied number with nothing left to open", Setup::NothingLeftToOpen, 1, 0},
    };
    for (const bool useful : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(useful ? "useful clicks only" : "every click");
            setUsefulClicks(useful);
            startOnTheTwo();
            CellPos at{1, 1};
            switch (c.setup) {
                case Setup::CoveredCell: at = {3, 3}; break;
                case Setup::Unsatisfied: click(0, 0, 2); break;
                case Setup::Satisfied:
                    click(0, 0, 2);
                    click(2, 2, 2);
                    break;
                case Setup::NothingLeftToOpen:
                    click(0, 0, 2);
                    click(2, 2, 2);
                    // This chord opens everything the 2 can open. The one under test then meets
                    // the same satisfied number with no covered neighbour left except the flagged
                    // mines.
                    middleChord(1, 1);
                    break;
            }
            // Read after the setup, because the preparing chord of NothingLeftToOpen is counted as
            // well.
            const int before = game.counters.intMiddleClicks;
            middleChord(at.column, at.row);
            EXPECT_EQ(game.counters.intMiddleClicks - before, useful ? c.countedOn : c.countedOff);
        }
    }
}

}  // namespace
}  // namespace quarnel::testing
