// The face button, the counters and the window background: the faces they
// show, new games from the face, and pressed cells released from outside.

#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// Calls the mouse handlers of the face, the background and the counters directly and compares the
// picture in imgStart and the game flags with what the phase calls for. enter plays a small fixed
// board into a phase, stateFace gives the face that phase shows at rest, and expectNewGame checks
// what a restart leaves behind. Several tests first put the sentinel picture on the face, which
// tells a handler that draws nothing from one that draws the face already there. Tests with
// several cases share one game object, so every case begins with enter.
constexpr float kFaceUnits = 26 * 15;  // the face is 26 pixels square
// Used for x and y alike: 100 lies between 0 and 390, so the point (100, 100) is on the face.
constexpr float kInside = 100.0f;

// Ready is a dealt board before its first click. Ready and Playing share the plain smiley, while
// Lost and Won have faces of their own.
enum class Phase { Ready, Playing, Lost, Won };

const char* phaseName(Phase phase) {
    switch (phase) {
        case Phase::Ready: return "ready";
        case Phase::Playing: return "playing";
        case Phase::Lost: return "lost";
        case Phase::Won: return "won";
    }
    return "?";
}

class FaceAndWindowTest : public GameFixture {
protected:
    FaceAndWindowTest() { showZeroPictures(); }

    // Mines at (0,0) and (3,2).
    void enter(Phase phase) {
        // Each string is a row and each character a column, whereas click and the grids take the
        // column first: the last star is column 3, row 2.
        dealRows({"*...", "....", "...*"});
        if (phase == Phase::Ready) return;
        // This cell touches only the mine at (0,0), so its count is 1 and the click uncovers it
        // alone. Later tests rely on (1,1) being the uncovered cell.
        click(1, 1);
        if (phase == Phase::Lost) click(0, 0);
        // Revealed is read just before each click because a cell with count 0 opens its
        // neighbours. The click at (0,2) opens (1,2), (2,1) and (2,2) as well, so those are
        // skipped, and the one at (2,0) uncovers the last safe cells and wins.
        if (phase == Phase::Won)
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 3; ++r)
                    if (game.grids.Board(c, r) != kMine && !game.grids.Revealed(c, r)) click(c, r);
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on, so
        // its later failures may just follow from a phase that was not reached.
        ASSERT_EQ(static_cast<bool>(game.GameOver), phase == Phase::Lost);
        ASSERT_EQ(static_cast<bool>(game.WinGame), phase == Phase::Won);
    }

    const PictureRef& stateFace(Phase phase) const {
        if (phase == Phase::Lost) return game.pictures.bmpSmileyDead();
        if (phase == Phase::Won) return game.pictures.bmpSmileyWon();
        return game.pictures.bmpSmiley();
    }

    bool faceShows(const PictureRef& face) const { return game.controls.imgStart.shows(face); }

    // A fresh game: nothing uncovered, the clock stopped at 0, the face at rest.
    void expectNewGame() {
        EXPECT_FALSE(game.Playing);
        EXPECT_FALSE(game.GameOver);
        EXPECT_FALSE(game.WinGame);
        EXPECT_EQ(game.gameClock.TimeTenths, 0);
        EXPECT_FALSE(game.controls.tmrTime.enabled);
        EXPECT_EQ(timeShown(), "000");
        // The counter is back at the full two mines, so no flag or lost mine of the previous game
        // is still being subtracted.
        EXPECT_EQ(minesShown(), "002");
        EXPECT_TRUE(faceShows(game.pictures.bmpSmiley()));
        for (int c = 0; c < game.BWidth; ++c)
            for (int r = 0; r < game.BHeight; ++r) {
                EXPECT_FALSE(game.grids.Revealed(c, r));
                EXPECT_FALSE(game.grids.Flagged(c, r));
            }
        // Only the number of mines is compared, so the check holds wherever the new deal puts
        // them.
        EXPECT_EQ(minesOnBoard().size(), 2u);
    }
};

TEST_F(FaceAndWindowTest, LeftReleaseInsideTheFaceStartsANewGameInEveryPhase) {
    for (const Phase phase : {Phase::Ready, Phase::Playing, Phase::Lost, Phase::Won}) {
        SCOPED_TRACE(phaseName(phase));
        enter(phase);
        // The arguments are button, shift state, x and y. The press only changes the picture; the
        // new game is expected after the release.
        game.imgStart_MouseDown(1, 0, kInside, kInside);
        EXPECT_TRUE(faceShows(game.pictures.bmpSmileyDepressed()));
        game.imgStart_MouseUp(1, 0, kInside, kInside);
        expectNewGame();
    }
}

TEST_F(FaceAndWindowTest, FacePressOnlyCountsInsideTheFace) {
    struct Case {
        const char* name;
        float x, y;
        bool inside;
    };
    // A point is on the face when both coordinates are at least 0 and below 390: 389 still counts
    // and 390 does not. Each outside case leaves by one axis only, so a missing bound on one side
    // cannot hide behind another.
    const Case cases[] = {
        {"top-left pixel", 0.0f, 0.0f, true},
        {"last pixel of the face", kFaceUnits - 1, kFaceUnits - 1, true},
        {"column just right of the face", kFaceUnits, kInside, false},
        {"row just below the face", kInside, kFaceUnits, false},
        {"left of the face", -1.0f, kInside, false},
        {"above the face", kInside, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(Phase::Playing);
        // The press is inside in every case, so it is the place of the release that decides
        // whether a game starts.
        game.imgStart_MouseDown(1, 0, kInside, kInside);
        game.imgStart_MouseMove(1, 0, c.x, c.y);
        EXPECT_TRUE(faceShows(c.inside ? game.pictures.bmpSmileyDepressed() : game.pictures.bmpSmiley()));
        game.imgStart_MouseUp(1, 0, c.x, c.y);
        EXPECT_TRUE(faceShows(game.pictures.bmpSmiley()));
        // enter left a running game with (1,1) uncovered. Released outside, both stay as they
        // were; released inside, both are undone.
        EXPECT_EQ(static_cast<bool>(game.Playing), !c.inside) << "a new game only from inside";
        EXPECT_EQ(static_cast<bool>(game.grids.Revealed(1, 1)), !c.inside);
    }
}

TEST_F(FaceAndWindowTest, DraggingOffTheFaceShowsTheStateFaceAndBackOnTheDepressedOne) {
    for (const Phase phase : {Phase::Playing, Phase::Lost, Phase::Won}) {
        SCOPED_TRACE(phaseName(phase));
        enter(phase);
        game.imgStart_MouseDown(1, 0, kInside, kInside);
        // Leaves to the right, at x 590. The second drag below leaves by the bottom instead, so
        // both axes are tried while the button stays held.
        game.imgStart_MouseMove(1, 0, kFaceUnits + 200, kInside);
        EXPECT_TRUE(faceShows(stateFace(phase)));
        game.imgStart_MouseMove(1, 0, kInside, kInside);
        EXPECT_TRUE(faceShows(game.pictures.bmpSmileyDepressed()));
        game.imgStart_MouseMove(1, 0, kInside, kFaceUnits + 200);
        game.imgStart_MouseUp(1, 0, kInside, kFaceUnits + 200);
        EXPECT_TRUE(faceShows(stateFace(phase)));
        EXPECT_EQ(static_cast<bool>(game.GameOver), phase == Phase::Lost) << "nothing started";
        EXPECT_EQ(static_cast<bool>(game.WinGame), phase == Phase::Won);
    }
}

TEST_F(FaceAndWindowTest, OtherButtonsOnTheFaceStartNothing) {
    // Button values are bits: 1 is left, 2 is right and 4 is middle.
    for (const int button : {2, 4}) {
        SCOPED_TRACE(button);
        enter(Phase::Playing);
        game.controls.imgStart.picture = sentinel;
        game.imgStart_MouseDown(button, 0, kInside, kInside);
        EXPECT_TRUE(faceShows(sentinel)) << "only the left button presses the face";
        game.imgStart_MouseMove(button, 0, kInside, kInside);
        // A move draws even without a press on the face: the sentinel gives way to the plain
        // smiley, and not to the depressed one although the pointer is inside.
        EXPECT_TRUE(faceShows(game.pictures.bmpSmiley()));
        game.imgStart_MouseUp(button, 0, kInside, kInside);
        EXPECT_TRUE(game.Playing);
    }
}

TEST_F(FaceAndWindowTest, LeftDoubleClickOnTheFaceStartsTwoNewGames) {
    enter(Phase::Playing);
    game.imgStart_MouseDown(1, 0, kInside, kInside);
    game.imgStart_MouseUp(1, 0, kInside, kInside);
    expectNewGame();
    click(1, 1);  // something for the second new game to undo
    ASSERT_TRUE(game.Playing);

    // The second press of a double click arrives as DblClick in place of another MouseDown, so it
    // must press the face by itself for the release that follows to start a game.
    game.imgStart_DblClick(1);
    EXPECT_TRUE(faceShows(game.pictures.bmpSmileyDepressed()));
    game.imgStart_MouseUp(1, 0, kInside, kInside);
    expectNewGame();
}

TEST_F(FaceAndWindowTest, TheFaceStartsANewBoardInTheEditorAndTheEditorStaysOn) {
    enter(Phase::Ready);
    game.Edit_Click();
    ASSERT_TRUE(game.EditMode);
    game.imgStart_MouseDown(1, 0, kInside, kInside);
    game.imgStart_MouseUp(1, 0, kInside, kInside);
    EXPECT_TRUE(game.EditMode);
    EXPECT_TRUE(game.menu.Edit.checked);
    EXPECT_EQ(minesOnBoard().size(), 2u);
    // The positions are read from the board and not from enter's layout, since the restart may
    // have dealt the mines elsewhere.
    for (const CellPos& mine : minesOnBoard())
        EXPECT_TRUE(shows(mine.column, mine.row, SkinSlot::Mine)) << "Show Mines stays on";
}

TEST_F(FaceAndWindowTest, BackgroundAndCounterPressesSetTheFace) {
    enum class Target { Background, Counter };
    for (const Target target : {Target::Background, Target::Counter}) {
        for (const Phase phase : {Phase::Ready, Phase::Lost, Phase::Won}) {
            for (const int button : {1, 2, 4}) {
                SCOPED_TRACE(target == Target::Background ? "background" : "counter");
                SCOPED_TRACE(phaseName(phase));
                SCOPED_TRACE(button);
                enter(phase);
                game.controls.imgStart.picture = sentinel;
                const bool ready = phase == Phase::Ready;

                if (target == Target::Background)
                    game.Form_MouseDown(button, 0, 0.0f, 0.0f);
                else
                    game.Counter_MouseDown(button, 0, 0.0f, 0.0f);
                // Once the game is over, any button redraws the face of the result. Only on a
                // ready board does the button matter: left and middle show the guess face, right
                // draws nothing.
                if (!ready)
                    EXPECT_TRUE(faceShows(stateFace(phase)));
                else if (button == 2)
                    EXPECT_TRUE(faceShows(sentinel)) << "the right button leaves the face";
                else
                    EXPECT_TRUE(faceShows(game.pictures.bmpSmileyGuess()));

                // The sentinel goes back on so that the release has to draw the face itself; the
                // picture left by the press would otherwise hide a release that does nothing.
                game.controls.imgStart.picture = sentinel;
                if (target == Target::Background)
                    game.Form_MouseUp(button, 0, 0.0f, 0.0f);
                else
                    game.Counter_MouseUp(button, 0, 0.0f, 0.0f);
                if (!ready)
                    EXPECT_TRUE(faceShows(stateFace(phase)));
                else if (button == 2)
                    EXPECT_TRUE(faceShows(sentinel));
                else
                    EXPECT_TRUE(faceShows(game.pictures.bmpSmiley()));
            }
        }
    }
}

// The window system reports which button was double-clicked. LastButton may
// name the other one: a two-button chord on a cell whose first button came up
// last, then a quick click of the chord's second button just beside the board.
TEST_F(FaceAndWindowTest, DoubleClicksOnTheFaceBackgroundAndCountersPressTheDoubleClickedButton) {
    enum class Target { Face, Background, Counter };
    struct Case {
        const char* name;
        Target target;
        int button;
        std::optional<SkinSlot> face;  // after the replayed press; none: left alone
    };
    const Case cases[] = {
        {"right on the background", Target::Background, 2, std::nullopt},
        {"left on the background", Target::Background, 1, SkinSlot::SmileyGuess},
        {"right on a counter", Target::Counter, 2, std::nullopt},
        {"left on a counter", Target::Counter, 1, SkinSlot::SmileyGuess},
        {"right on the face", Target::Face, 2, std::nullopt},
        {"left on the face", Target::Face, 1, SkinSlot::SmileyDepressed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(Phase::Ready);
        // Swaps left and right: 3 - 1 is 2 and 3 - 2 is 1.
        const int other = 3 - c.button;
        // The other button goes down first and comes up last, which leaves it in LastButton. The
        // ASSERT below confirms this, as the test would prove nothing if LastButton already named
        // the double-clicked button.
        mouseDown(2, 2, other);
        mouseDown(2, 2, c.button);
        mouseUp(2, 2, c.button);
        mouseUp(2, 2, other);
        ASSERT_EQ(game.input.LastButton, other);
        game.controls.imgStart.picture = sentinel;

        switch (c.target) {
            case Target::Face: game.imgStart_DblClick(c.button); break;
            case Target::Background: game.Form_DblClick(c.button); break;
            case Target::Counter: game.Counter_DblClick(c.button); break;
        }

        EXPECT_TRUE(faceShows(c.face ? slotPicture(*c.face) : sentinel));
        // The replayed press also records its own button, so what follows no longer sees the one
        // left over from the chord.
        EXPECT_EQ(game.input.LastButton, c.button);
    }
}

TEST_F(FaceAndWindowTest, BackgroundMoveShowsTheFaceForTheButtonsHeld) {
    struct Case {
        int buttons;
        bool guess;
    };
    // For a move the value is the set of buttons held, so 3 is left and right together. The guess
    // face shows when left or middle is among them. With right alone the plain smiley is drawn,
    // unlike a right press, which leaves the face untouched.
    const Case cases[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, true}};
    for (const Phase phase : {Phase::Ready, Phase::Lost, Phase::Won}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(phaseName(phase));
            SCOPED_TRACE(c.buttons);
            enter(phase);
            game.controls.imgStart.picture = sentinel;
            game.Form_MouseMove(c.buttons, 0, 0.0f, 0.0f);
            if (phase != Phase::Ready)
                EXPECT_TRUE(faceShows(stateFace(phase)));
            else
                EXPECT_TRUE(faceShows(c.guess ? game.pictures.bmpSmileyGuess() : game.pictures.bmpSmiley()));
            EXPECT_TRUE(game.input.PointerOffBoard);
        }
    }
}

TEST_F(FaceAndWindowTest, BackgroundMoveReleasesAPressedChordBlock) {
    enter(Phase::Ready);
    mouseDown(1, 1, 4);
    // The middle button presses the 3 x 3 block around (1,1), columns 0 to 2, so column 3 stays
    // covered.
    ASSERT_EQ(picture(), (std::vector<std::string>{"ppp#", "ppp#", "ppp#"}));
    // No button is held any more, so this move has to end the chord: the block is covered again,
    // with nothing opened, and MiddleDown is cleared.
    game.Form_MouseMove(0, 0, 0.0f, 0.0f);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "####", "####"}));
    EXPECT_FALSE(game.input.MiddleDown);
    EXPECT_TRUE(faceShows(game.pictures.bmpSmiley()));
}

TEST_F(FaceAndWindowTest, BackgroundMoveWithTheLeftButtonReleasesThePressedCell) {
    enter(Phase::Ready);
    mouseDown(1, 1, 1);
    // Dragging moves the pressed look from (1,1) to (2,1), so the cell to release is the current
    // one and not the one first pressed.
    mouseMove(2, 1, 1);
    ASSERT_EQ(picture(), (std::vector<std::string>{"####", "##p#", "####"}));
    // The left button is still down: the cell is let go, but the guess face stays.
    game.Form_MouseMove(1, 0, 0.0f, 0.0f);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "####", "####"}));
    EXPECT_TRUE(faceShows(game.pictures.bmpSmileyGuess()));
}

}  // namespace
}  // namespace quarnel::testing
