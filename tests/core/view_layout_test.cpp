// The main window's geometry: client size, the moving images, the painted
// frame, the screen test with its fallback, the level marks and minimising.

#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// Drives a game through its menu handlers and through random deals, then checks what the layout
// leaves behind: client size, image positions, frame pieces, messages and level marks. The
// expected figures rest on 16-pixel cells with 12 pixels of frame at either side, 55 pixels above
// the cells and 12 below, and on a board narrower than 8 columns being laid out as 8.
// framePieces() states the frame from those figures and painted() reads the surface back in the
// same form, so the two lists compare whole. A refusal is set up through platform.screen, and the
// board dealt before it, or Beginner when there was none, decides the fallback.
const char kTooLarge[] =
    "Your screen cannot fit a window of that size.  You must change your screen's resolution to "
    "play a board of that size.";

// One painted rectangle in client pixels, identified by slot rather than by picture so that a
// failed comparison can name the piece.
struct Piece {
    SkinSlot slot;
    int x, y, width, height;
};

// Needed by EXPECT_EQ, both on single pieces and on whole vectors, where the painting order counts
// as well as the contents.
bool operator==(const Piece& a, const Piece& b) {
    return a.slot == b.slot && a.x == b.x && a.y == b.y && a.width == b.width &&
           a.height == b.height;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Piece; without it a failure would print raw bytes.
void PrintTo(const Piece& p, std::ostream* os) {
    *os << skinSlotTable()[slotIndex(p.slot)].name << " at (" << p.x << ", " << p.y << ") "
        << p.width << "x" << p.height;
}

// The thirteen frame pieces in painting order, for a window laid out
// `wide` (W') columns wide and `height` rows high.
std::vector<Piece> framePieces(int wide, int height) {
    // Left edge of the right frame column: 12 pixels of left frame plus the cells, so 12 + 16 * 8
    // = 140 for 8 columns.
    const int right = 12 + 16 * wide;
    // Top of the bottom band: the cells begin at y 55, below the top edge (11), the counter panel
    // (33) and the middle bar (11). Sixteen rows give 55 + 256 = 311.
    const int bottom = 55 + 16 * height;
    // The order matters, because tests compare whole lists and also pick pieces by index: 4 is the
    // right side beside the cells and 7 is the bottom band.
    return {
        {SkinSlot::TopLeftCorner, 0, 0, 12, 11},
        {SkinSlot::TopHeightLeft, 0, 11, 12, 33},
        {SkinSlot::MiddleLeftCorner, 0, 44, 12, 11},
        {SkinSlot::BottomHeightLeft, 0, 55, 12, 16 * height},
        {SkinSlot::BottomHeightRight, right, 55, 12, 16 * height},
        {SkinSlot::BottomRightCorner, right, bottom, 12, 12},
        {SkinSlot::BottomLeftCorner, 0, bottom, 12, 12},
        {SkinSlot::AcrossBottom, 12, bottom, 16 * wide, 12},
        {SkinSlot::AcrossMiddle, 12, 44, 16 * wide, 11},
        {SkinSlot::MiddleRightCorner, right, 44, 12, 11},
        {SkinSlot::TopHeightRight, right, 11, 12, 33},
        {SkinSlot::TopRightCorner, right, 0, 12, 11},
        {SkinSlot::AcrossTop, 12, 0, 16 * wide, 11},
    };
}

class LayoutTest : public GameFixture {
protected:
    // The painted surface as pieces named by the slot whose picture each shows.
    std::vector<Piece> painted() const {
        std::vector<Piece> pieces;
        for (const SurfacePiece& s : game.Surface.pieces) {
            SkinSlot which = SkinSlot::Num0;
            bool found = false;
            // The search stops at the first slot with an equal picture, so if two slots held the
            // same picture the lower index would be reported. A null picture matches nothing, even
            // when a slot is null too.
            for (std::size_t i = 0; i < kSkinSlotCount && !found; ++i)
                if (s.picture && s.picture == game.slot(static_cast<SkinSlot>(i))) {
                    which = static_cast<SkinSlot>(i);
                    found = true;
                }
            // A non-fatal check: the piece is still added, under the placeholder Num0, so the
            // caller's comparison shows where in the list the stranger stands.
            EXPECT_TRUE(found) << "a painted piece that no slot holds";
            pieces.push_back({which, s.x, s.y, s.width, s.height});
        }
        return pieces;
    }

    void newBoard(int width, int height, int mines) { dealRandom(width, height, mines); }

    // The qualifier is required: this member hides the free function of the same name, and an
    // unqualified call would look no further than the member, which takes no argument.
    std::string checkedLevels() const { return testing::checkedLevels(game); }

    // The outer window size the screen test must compare, in pixels.
    int outerWidth(int columns) const { return 24 + 16 * columns + platform.frame.width; }
    // Takes the board's own rows and columns, not the 8 columns a narrow board is laid out with.
    // The 67 is the 55 pixels above the cells plus the 12 below.
    int outerHeight(int rows) const { return 67 + 16 * rows + platform.frame.height; }
};

TEST_F(LayoutTest, WindowGeometryFollowsTheBoard) {
    // ledBack2 and face are left edges. The right counter stays 59 pixels from the right client
    // edge (152 - 59 = 93) and the face is 13 pixels left of the middle (152 / 2 - 13 = 63).
    struct Case {
        const char* name;
        int width, height, mines;
        int clientWidth, clientHeight, ledBack2, face;
    };
    const Case cases[] = {
        {"8 x 8", 8, 8, 10, 152, 195, 93, 63},
        {"30 x 16", 30, 16, 99, 504, 323, 445, 239},
        {"16 x 16", 16, 16, 40, 280, 323, 221, 127},
        {"3 columns are laid out as 8", 3, 5, 2, 152, 147, 93, 63},
        {"40 x 40", 40, 40, 300, 664, 707, 605, 319},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newBoard(c.width, c.height, c.mines);
        // Widening to 8 columns must affect the layout alone; a 3-column board that reported 8
        // here would have gained cells.
        EXPECT_EQ(game.BWidth, c.width) << "the board keeps its own width";
        EXPECT_EQ(game.ClientWidth, c.clientWidth);
        EXPECT_EQ(game.ClientHeight, c.clientHeight);
        EXPECT_EQ(game.controls.imgLEDBack2.left, c.ledBack2);
        EXPECT_EQ(game.controls.imgLEDBack2.top, 15);
        // Index 2 is the leftmost digit and index 0 the rightmost, 13 pixels apart, starting 2
        // pixels inside the counter's background.
        EXPECT_EQ(game.controls.imgTime[2].left, c.ledBack2 + 2);
        EXPECT_EQ(game.controls.imgTime[1].left, c.ledBack2 + 15);
        EXPECT_EQ(game.controls.imgTime[0].left, c.ledBack2 + 28);
        for (const ImageControl& digit : game.controls.imgTime) EXPECT_EQ(digit.top, 17);
        EXPECT_EQ(game.controls.imgStart.left, c.face);
        EXPECT_EQ(game.controls.imgStart.top, 15);
        // The mines counter never moves.
        EXPECT_EQ(game.controls.imgLEDBack1.left, 16);
        EXPECT_EQ(game.controls.imgLEDBack1.top, 15);
        EXPECT_EQ(game.controls.imgMinesRemaining[2].left, 18);
        EXPECT_EQ(game.controls.imgMinesRemaining[1].left, 31);
        EXPECT_EQ(game.controls.imgMinesRemaining[0].left, 44);
        EXPECT_EQ(game.controls.imgA.left, 10);
        EXPECT_EQ(game.controls.imgA.top, 45);
    }
}

TEST_F(LayoutTest, EightByEightTimeDigitsSitAt95And108And121) {
    game.Beginner_Click();
    EXPECT_EQ(game.controls.imgTime[2].left, 95);
    EXPECT_EQ(game.controls.imgTime[1].left, 108);
    EXPECT_EQ(game.controls.imgTime[0].left, 121);
}

TEST_F(LayoutTest, LayoutPaintsTheWholeFrame) {
    // `wide` is the column count the frame is painted for, which differs from `width` when the
    // board has fewer than 8 columns.
    struct Case {
        const char* name;
        int width, height, mines, wide;
    };
    const Case cases[] = {
        {"8 x 8", 8, 8, 10, 8},
        {"30 x 16", 30, 16, 99, 30},
        {"3 x 5, painted 8 wide", 3, 5, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newBoard(c.width, c.height, c.mines);
        EXPECT_EQ(painted(), framePieces(c.wide, c.height));
    }
    // The edge cases' landmarks, spelt out.
    newBoard(8, 8, 10);
    EXPECT_EQ(game.Surface.pieces[4].x, 140) << "right frame column of an 8 x 8 board";
    newBoard(30, 16, 99);
    EXPECT_EQ(game.Surface.pieces[7].y, 311) << "bottom band of a 30 x 16 board";
}

TEST_F(LayoutTest, PaintFrameClearsTheSurfaceFirst) {
    newBoard(8, 8, 10);
    // The stray piece lies far outside the frame and matches no slot, so if it survived the
    // repaint the list would hold 14 entries and painted() would complain too.
    game.Surface.draw(sentinel, 500, 500, 16, 16);
    game.PaintFrame(true);
    EXPECT_EQ(painted(), framePieces(8, 8));
}

TEST_F(LayoutTest, NaturalPiecesTakeThePicturesOwnSize) {
    // The pictures are replaced before the board is dealt, since it is the deal that lays out the
    // window and paints the frame.
    game.pictures.bmpTopLeftCorner() = makeSolidPicture(5, 7, 0xFF123456u);
    game.pictures.bmpAcrossBottom() = makeSolidPicture(1, 9, 0xFF654321u);
    newBoard(8, 8, 10);
    const std::vector<Piece> pieces = painted();
    ASSERT_EQ(pieces.size(), 13u);
    // The corner is drawn 5x7 instead of the usual 12x11, so its size comes from the picture and
    // not from a constant.
    EXPECT_EQ(pieces[0], (Piece{SkinSlot::TopLeftCorner, 0, 0, 5, 7}));
    // The band is stretched along one axis: its width is 16 * 8 = 128 although the picture is 1
    // pixel wide, while the height 9 is the picture's. Its place, y = 55 + 128 = 183, does not
    // move.
    EXPECT_EQ(pieces[7], (Piece{SkinSlot::AcrossBottom, 12, 183, 128, 9}));
}

TEST_F(LayoutTest, ABoardOfTheSameLaidOutSizeRepaintsNothing) {
    struct Case {
        const char* name;
        int fromWidth, fromHeight, toWidth, toHeight;
    };
    const Case cases[] = {
        {"5 x 8 to 6 x 8", 5, 8, 6, 8},
        {"8 x 8 to 1 x 8", 8, 8, 1, 8},
        {"a new board of the same size", 16, 16, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newBoard(c.fromWidth, c.fromHeight, 3);
        // The surface's generation serves as the repaint detector; comparing the pieces would not
        // do, because a needless repaint would produce the same list.
        const unsigned generation = game.Surface.generation;
        const int clientWidth = game.ClientWidth;
        newBoard(c.toWidth, c.toHeight, 3);
        EXPECT_EQ(game.Surface.generation, generation);
        EXPECT_EQ(game.ClientWidth, clientWidth);
    }
    // A different laid-out size does repaint.
    const unsigned generation = game.Surface.generation;
    // Only the height differs from the 16 x 16 board left by the last case, so rows must count in
    // the comparison as well as columns.
    newBoard(16, 17, 3);
    EXPECT_NE(game.Surface.generation, generation);
    EXPECT_EQ(painted(), framePieces(16, 17));
}

TEST_F(LayoutTest, TheScreenTestComparesTheOuterWindowWithTheScreen) {
    struct Case {
        const char* name;
        int width, height;
        int screenWidth, screenHeight;
        bool fits;
    };
    // Limits are built from outerWidth() and outerHeight() so that they follow the platform's
    // frame size; the other dimension is set to 2000 to keep it out of the decision. Five columns
    // need 24 + 80 = 104 pixels plus the frame, although 152 are laid out.
    const Case cases[] = {
        {"exactly as wide as the screen", 30, 16, outerWidth(30), 2000, true},
        {"one pixel too wide", 30, 16, outerWidth(30) - 1, 2000, false},
        {"exactly as high as the screen", 16, 40, 2000, outerHeight(40), true},
        {"one pixel too high", 16, 40, 2000, outerHeight(40) - 1, false},
        {"5 columns test their own width, not the 8 laid out", 5, 16, outerWidth(5), 2000, true},
        {"5 columns one pixel too wide", 5, 16, outerWidth(5) - 1, 2000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.screen = {2000, 2000};
        // Deals 16 x 16 on a roomy screen first, so that each refusal has that size to return to.
        // Without it, a case that fitted would leave its own size as the fallback for the next.
        game.Intermediate_Click();
        platform.messages.clear();
        platform.screen = {c.screenWidth, c.screenHeight};

        newBoard(c.width, c.height, 20);

        if (c.fits) {
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_EQ(game.BWidth, c.width);
            EXPECT_EQ(game.BHeight, c.height);
        } else {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].text, kTooLarge);
            EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OK);
            EXPECT_EQ(platform.messages[0].title, "Quarnel");
            EXPECT_EQ(game.BWidth, 16);
            EXPECT_EQ(game.BHeight, 16);
        }
        // Checked for both outcomes: a refusal changes the size but keeps the requested number of
        // mines.
        EXPECT_EQ(game.NumMines, 20);
        EXPECT_EQ(minesOnBoard().size(), 20u);
    }
}

TEST_F(LayoutTest, RefusedBoardRevertsToThePreviousSizeWithTheRequestedCount) {
    struct Case {
        const char* name;
        int mines;
        const char* level;
    };
    const Case cases[] = {
        {"40 mines on the reverted 16 x 16 is Intermediate", 40, "Intermediate"},
        {"99 mines stay 99 on the reverted board", 99, "Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round narrowed the screen, so it is widened again before Intermediate is
        // dealt.
        platform.screen = {1920, 1080};
        game.Intermediate_Click();
        // Between the two sizes: 30 columns need 504 client pixels and are refused, whereas 16
        // columns need 280.
        platform.screen = {400, 1080};
        newBoard(30, 16, c.mines);
        EXPECT_EQ(game.BWidth, 16);
        EXPECT_EQ(game.BHeight, 16);
        EXPECT_EQ(game.NumMines, c.mines);
        EXPECT_EQ(game.counters.MinesLeft, c.mines);
        // The mark follows the final board, not the request: 16 x 16 with 40 mines is
        // Intermediate, while 99 mines count as Expert at 30 x 16 and so are Custom here.
        EXPECT_EQ(checkedLevels(), c.level);
        EXPECT_EQ(game.ClientWidth, 280);
        EXPECT_EQ(game.ClientHeight, 323);
        EXPECT_EQ(game.LastWidth, 16);
    }
}

TEST_F(LayoutTest, RefusedBoardWithTooManyMinesForThePreviousSizeIsBroughtWithinIt) {
    game.Beginner_Click();
    platform.screen = {300, 300};
    newBoard(40, 40, 1520);  // would never finish placing 1520 mines on 64 cells
    EXPECT_EQ(game.BWidth, 8);
    EXPECT_EQ(game.BHeight, 8);
    EXPECT_GE(game.NumMines, 0);
    // Less than the 64 cells of the board, so at least four stay free of mines. The test accepts
    // any count in the range and requires the grid, the counter and the level mark to agree with
    // it.
    EXPECT_LE(game.NumMines, 60);
    EXPECT_EQ(minesOnBoard().size(), static_cast<std::size_t>(game.NumMines));
    EXPECT_EQ(game.counters.MinesLeft, game.NumMines);
    EXPECT_EQ(checkedLevels(), game.NumMines == 10 ? "Beginner" : "Custom");
}

TEST_F(LayoutTest, RefusedFirstBoardBecomesBeginner) {
    platform.screen = {300, 300};
    newBoard(30, 16, 99);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, kTooLarge);
    EXPECT_EQ(game.BWidth, 8);
    EXPECT_EQ(game.BHeight, 8);
    // With no earlier board to return to, the requested 99 is dropped too and the complete
    // Beginner setting is used.
    EXPECT_EQ(game.NumMines, 10);
    EXPECT_EQ(checkedLevels(), "Beginner");
    EXPECT_EQ(game.ClientWidth, 152);
    EXPECT_EQ(game.ClientHeight, 195);
}

TEST_F(LayoutTest, TheRevertedSizeIsNotTestedAgain) {
    game.Intermediate_Click();
    platform.screen = {100, 100};  // nothing fits any more
    newBoard(30, 16, 99);
    // A 16 x 16 board is 280 pixels wide before the frame is added and cannot fit either; testing
    // it again would give a second message.
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(game.BWidth, 16);
    EXPECT_EQ(game.BHeight, 16);
}

TEST_F(LayoutTest, ExactlyOneLevelIsChecked) {
    struct Case {
        int width, height, mines;
        const char* level;
    };
    // 16 x 30 with 99 mines has Expert's area and count but is Custom, so width and height may not
    // be swapped in the comparison.
    const Case cases[] = {
        {8, 8, 10, "Beginner"}, {16, 16, 40, "Intermediate"}, {30, 16, 99, "Expert"},
        {8, 8, 11, "Custom"},   {16, 30, 99, "Custom"},       {16, 16, 99, "Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "/" +
                     std::to_string(c.mines));
        game.options.level = LevelChoice::none;
        // Starts with every mark set, so a mark that ChangeDifficulty() merely failed to clear
        // shows up in the result.
        game.menu.Beginner.checked = game.menu.Intermediate.checked = game.menu.Expert.checked =
            game.menu.Custom.checked = true;
        game.BWidth = static_cast<std::int16_t>(c.width);
        game.BHeight = static_cast<std::int16_t>(c.height);
        game.NumMines = static_cast<std::int16_t>(c.mines);
        game.ChangeDifficulty();
        EXPECT_EQ(checkedLevels(), c.level);
    }
}

TEST_F(LayoutTest, MinimisingStopsTheTicksAndHidesTheStatistics) {
    game.Beginner_Click();
    // Set by hand because no cell has been clicked; otherwise the check below could pass on a
    // timer that never ran.
    game.controls.tmrTime.enabled = true;
    game.Form_Resize(true);
    EXPECT_FALSE(game.controls.tmrTime.enabled);
    ASSERT_FALSE(platform.hidden.empty());
    EXPECT_EQ(platform.hidden.back(), WindowId::Statistics);
}

TEST_F(LayoutTest, RestoringRestartsTheTicksAndShowsTheStatisticsOnlyWhenChecked) {
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "Statistics Window checked" : "unchecked");
        game.Beginner_Click();
        game.options.statisticsWindow = checked;
        game.Form_Resize(true);
        // Forgets windows shown by earlier steps, so what remains was shown by the restore itself.
        platform.shown.clear();
        game.Form_Resize(false);
        EXPECT_TRUE(game.controls.tmrTime.enabled);
        const bool shown = !platform.shown.empty() && platform.shown.back() == WindowId::Statistics;
        EXPECT_EQ(shown, checked);
    }
}

TEST_F(LayoutTest, ClockResumesWhereItStoodAfterAMinimisedPause) {
    dealRows({"*...", "....", "...*"});
    platform.now = 100.0;
    click(1, 1);
    // Eighty ticks of 0.025 s take platform.now from 100.0 to 102.0.
    for (int i = 1; i <= 80; ++i) {  // two seconds of ticks
        platform.now = 100.0 + 0.025 * i;
        game.tmrTime_Timer();
    }
    const std::int16_t before = game.gameClock.TimeTenths;
    game.Form_Resize(true);
    platform.now += 30.0;  // no ticks while minimised
    game.Form_Resize(false);
    game.tmrTime_Timer();
    platform.now += 0.025;
    game.tmrTime_Timer();
    // TimeTenths may grow by one tenth for the two ticks after the restore. Counting the pause
    // would add about 300.
    EXPECT_LE(game.gameClock.TimeTenths - before, 1);
    EXPECT_TRUE(game.controls.tmrTime.enabled);
}

}  // namespace
}  // namespace quarnel::testing
