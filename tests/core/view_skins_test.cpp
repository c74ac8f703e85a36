// The built-in skins, the Zeros option and RefreshSkin.

#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// Checks that choosing a skin fills the picture slots from the right template and redraws what is
// on show without changing the state of play. A test puts the game in a known state, often plants
// the sentinel or a custom skin where a change must or must not appear, calls a menu handler and
// compares slots, images and painted pieces with game.templates. Choosing the skin already in use
// does nothing, so tests that need a real refresh may first set options.skin to another value. For
// a built-in skin, slot Num0 depends on Zeros: it holds the skin's zero when on and its pressed
// button when off.
enum class Skin { Win98, Win95, BlackWhite };

struct SkinCase {
    const char* name;
    Skin skin;
};
const SkinCase kSkins[] = {
    {"Win 98", Skin::Win98}, {"Win 95", Skin::Win95}, {"Black and white", Skin::BlackWhite}};

class SkinsTest : public GameFixture {
protected:
    // Goes through the menu handlers, not the options, so that the handlers' own check for the
    // current skin is part of what is tested.
    void select(Skin skin) {
        switch (skin) {
            case Skin::Win98: game.Win98Skin_Click(); break;
            case Skin::Win95: game.Win95Skin_Click(); break;
            case Skin::BlackWhite: game.BlackWhite_Click(); break;
        }
    }

    const SkinPictures& set(Skin skin) const {
        switch (skin) {
            case Skin::Win98: return game.templates.win98;
            case Skin::Win95: return game.templates.win95;
            case Skin::BlackWhite: return game.templates.blackWhite;
        }
        // Not reached for the three enumerators; it gives the function a return value on the path
        // after the switch.
        return game.templates.win98;
    }

    // The template a slot takes from a skin: the Win 95 set brings only the
    // cell and face pictures and borrows the rest from Win 98.
    const PictureRef& expectedSlot(Skin skin, SkinSlot slot) const {
        // Relies on the slot order: the cell and face pictures come first and SmileyDead is the
        // last of them. A slot inserted among them or moved past it would change which template is
        // expected.
        const bool cellOrFace = slotIndex(slot) <= slotIndex(SkinSlot::SmileyDead);
        if (skin == Skin::Win95 && !cellOrFace) return game.templates.win98[slotIndex(slot)];
        return set(skin)[slotIndex(slot)];
    }

    // Returns the checked names joined by "+", so one comparison catches a missing mark, a surplus
    // one and a mark that disagrees with options.skin. Win98 and Win95 both checked while Win95 is
    // in use would read: Win98+Win95 (the skin is "Win95").
    std::string checkedSkins() const {
        std::string names;
        auto add = [&](const MenuItem& item, const char* name) {
            if (!item.checked) return;
            if (!names.empty()) names += "+";
            names += name;
        };
        add(game.menu.Win98Skin, "Win98");
        add(game.menu.Win95Skin, "Win95");
        add(game.menu.BlackWhite, "BlackWhite");
        add(game.menu.Skins, "Custom");
        // The marks only show the skin in use; a mark that says otherwise
        // is reported with the skin.
        const char* skin = "";
        switch (game.options.skin) {
            case SkinChoice::win98: skin = "Win98"; break;
            case SkinChoice::win95: skin = "Win95"; break;
            case SkinChoice::blackWhite: skin = "BlackWhite"; break;
            case SkinChoice::custom: skin = "Custom"; break;
            case SkinChoice::none: break;
        }
        if (names != skin) names += std::string(" (the skin is \"") + skin + "\")";
        return names;
    }

    // As if a custom skin had been applied: every slot a picture of its own.
    void useCustomSkin() {
        game.options.skin = SkinChoice::custom;
        game.ShowCheckMarks();
        const auto& table = skinSlotTable();
        // The index is added to the colour, giving each slot a colour of its own, so a slot left
        // over from the custom skin can be told from a template picture.
        for (std::size_t i = 0; i < kSkinSlotCount; ++i)
            game.slot(static_cast<SkinSlot>(i)) =
                makeSolidPicture(table[i].width, table[i].height, 0xFF400000u + static_cast<std::uint32_t>(i));
        // Hidden here so that a test finding it visible later knows that selecting a built-in skin
        // brought it back.
        game.controls.imgA.visible = false;
    }

    // Mines at (0,0) and (3,2); (3,0) is blank once opened.
    void playSomeCells() {
        dealRows({"*...", "....", "...*"});
        // The cell is opened without a click: the flag is set by hand and DrawCell() then spreads
        // from the blank to its neighbours. The check on (2,0), which nothing here sets directly,
        // proves that the spread took place.
        game.grids.Revealed(3, 0) = true;
        game.DrawCell(cellIndex(3, 0));
        ASSERT_TRUE(game.grids.Revealed(2, 0));
    }
};

TEST_F(SkinsTest, ChoosingTheCheckedSkinChangesNothing) {
    for (const SkinCase& c : kSkins) {
        SCOPED_TRACE(c.name);
        game.Beginner_Click();
        // The first selection makes this skin current, whatever was in use before; only the
        // second, after the sentinels are planted, is under test.
        select(c.skin);
        game.pictures.bmpFlag() = sentinel;
        cellImage(0, 0).picture = sentinel;
        game.controls.imgStart.picture = sentinel;
        const unsigned generation = game.Surface.generation;

        select(c.skin);

        EXPECT_EQ(game.pictures.bmpFlag(), sentinel);
        EXPECT_TRUE(cellImage(0, 0).shows(sentinel)) << "nothing is redrawn";
        EXPECT_TRUE(game.controls.imgStart.shows(sentinel));
        EXPECT_EQ(game.Surface.generation, generation);
    }
}

TEST_F(SkinsTest, SelectingABuiltInSkinFillsEverySlotFromItsTemplates) {
    // Both Zeros settings are run because Num0 is filled differently: with Zeros off it equals the
    // skin's ButtonPress picture.
    for (const bool zeros : {false, true}) {
        for (const SkinCase& c : kSkins) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(zeros ? "Zeros on" : "Zeros off");
            game.Beginner_Click();
            useCustomSkin();
            // Written straight to the option after the marks were last refreshed, so the Zeros
            // mark checked at the end has to be brought up to date by the skin selection.
            game.options.zeros = zeros;

            select(c.skin);

            for (std::size_t i = 0; i < kSkinSlotCount; ++i) {
                const auto which = static_cast<SkinSlot>(i);
                SCOPED_TRACE(skinSlotTable()[i].name);
                if (which == SkinSlot::Num0)
                    EXPECT_EQ(game.pictures.bmpNum0(), set(c.skin)[slotIndex(zeros ? SkinSlot::Num0 : SkinSlot::ButtonPress)]);
                else
                    EXPECT_EQ(game.slot(which), expectedSlot(c.skin, which));
            }
            EXPECT_EQ(checkedSkins(), std::string(c.skin == Skin::Win98 ? "Win98"
                                                  : c.skin == Skin::Win95 ? "Win95"
                                                                          : "BlackWhite"));
            EXPECT_TRUE(game.controls.imgA.visible);
            EXPECT_EQ(game.menu.Zeros.checked, zeros) << "selecting a skin leaves the option alone";
        }
    }
}

TEST_F(SkinsTest, Win95KeepsTheWin98FrameDigitsAndCounterBackground) {
    game.Beginner_Click();
    // Clears the current skin so that the next click performs a full refresh even if Win 98 was
    // already in use.
    game.options.skin = SkinChoice::none;
    game.Win98Skin_Click();
    std::vector<PictureRef> frame98;
    for (const SurfacePiece& piece : game.Surface.pieces) frame98.push_back(piece.picture);
    // The pictures are copied before the change. The mine count stays the same throughout, so a
    // different digit picture could come only from the skin.
    const PictureRef led98 = game.controls.imgMinesRemaining[0].picture;
    const PictureRef back98 = game.controls.imgLEDBack1.picture;

    game.Win95Skin_Click();

    std::vector<PictureRef> frame95;
    for (const SurfacePiece& piece : game.Surface.pieces) frame95.push_back(piece.picture);
    EXPECT_EQ(frame95, frame98);
    EXPECT_EQ(frame95.size(), 13u);
    EXPECT_EQ(game.controls.imgMinesRemaining[0].picture, led98);
    EXPECT_EQ(game.controls.imgLEDBack1.picture, back98);
    EXPECT_EQ(game.controls.imgLEDBack2.picture, back98);
    // Shows that Win 95 really was applied; without this the equalities above would also hold if
    // the click had done nothing.
    EXPECT_EQ(game.pictures.bmpButton(), game.templates.win95[slotIndex(SkinSlot::Button)]);
}

TEST_F(SkinsTest, ZerosShowsEachBuiltInSkinsZeroOnBlankCells) {
    for (const SkinCase& c : kSkins) {
        SCOPED_TRACE(c.name);
        playSomeCells();
        select(c.skin);
        // The order follows the toggle: the option starts off, the first click turns it on and the
        // second turns it off again, leaving the next skin the same start.
        for (const bool zeros : {true, false}) {
            SCOPED_TRACE(zeros ? "Zeros on" : "Zeros off");
            game.Zeros_Click();
            EXPECT_EQ(game.menu.Zeros.checked, zeros);
            const PictureRef& blank = set(c.skin)[slotIndex(zeros ? SkinSlot::Num0 : SkinSlot::ButtonPress)];
            EXPECT_EQ(game.pictures.bmpNum0(), blank);
            EXPECT_TRUE(cellImage(3, 0).shows(blank));
            // Cells that are not blank must be untouched by the option: (3,1) touches the mine at
            // (3,2) and shows 1, and (0,2) lies beyond the opened region and is still covered.
            EXPECT_TRUE(cellImage(3, 1).shows(game.pictures.bmpNum1()));
            EXPECT_TRUE(cellImage(0, 2).shows(game.pictures.bmpButton()));
        }
    }
}

TEST_F(SkinsTest, ZerosWithACustomSkinRedrawsButChangesNoPicture) {
    playSomeCells();
    useCustomSkin();
    // Held as a separate copy, since the slot itself is what the clicks might overwrite.
    const PictureRef customZero = game.pictures.bmpNum0();
    // A planted picture separates the two effects: the cell must be redrawn even though the
    // picture it is redrawn with has not changed.
    cellImage(3, 0).picture = sentinel;

    game.Zeros_Click();

    EXPECT_TRUE(game.menu.Zeros.checked);
    EXPECT_EQ(game.pictures.bmpNum0(), customZero);
    EXPECT_TRUE(cellImage(3, 0).shows(customZero)) << "the board is redrawn";

    game.Zeros_Click();
    EXPECT_FALSE(game.menu.Zeros.checked);
    EXPECT_EQ(game.pictures.bmpNum0(), customZero);

    // A built-in skin chosen afterwards follows the check mark.
    game.Zeros_Click();
    // Zeros is on again after three clicks, so the new skin must supply its real zero and not the
    // pressed button.
    game.BlackWhite_Click();
    EXPECT_EQ(game.pictures.bmpNum0(), game.templates.blackWhite[slotIndex(SkinSlot::Num0)]);
    EXPECT_TRUE(cellImage(3, 0).shows(game.pictures.bmpNum0()));
    EXPECT_TRUE(game.controls.imgA.visible);
}

TEST_F(SkinsTest, RefreshSkinShowsTheFaceAndMarkerOfTheGameState) {
    struct Case {
        const char* name;
        int phase;  // 0 restarted, 1 lost, 2 won
        SkinSlot face;
        bool offWhite;
    };
    const Case cases[] = {
        {"after a restart", 0, SkinSlot::Smiley, false},
        {"after a lost game", 1, SkinSlot::SmileyDead, false},
        {"after a won game", 2, SkinSlot::SmileyWon, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round ended with Win 95; without this the click below would find its skin
        // already in use and refresh nothing.
        game.options.skin = SkinChoice::win98;
        dealRows({"*.", ".."});
        if (c.phase > 0) {
            // The opening click goes to a free cell because the first click of a game moves a mine
            // out of its way; (0,0) can therefore lose only as a later click.
            click(1, 1);
            if (c.phase == 1) {
                click(0, 0);
            } else {
                // The 2 x 2 board has three free cells, each touching the mine, so none opens
                // another and winning takes all three clicks.
                click(1, 0);
                click(0, 1);
            }
        }
        game.controls.imgStart.picture = sentinel;
        game.controls.imgA.picture = sentinel;

        game.Win95Skin_Click();

        EXPECT_TRUE(game.controls.imgStart.shows(game.slot(c.face)));
        EXPECT_EQ(game.slot(c.face), game.templates.win95[slotIndex(c.face)]);
        // The marker differs only after a win; a lost game shows the same one as a fresh board.
        EXPECT_EQ(game.controls.imgA.picture, c.offWhite ? game.imgOffWhite : game.imgWhite);
    }
}

TEST_F(SkinsTest, RefreshSkinRedrawsCellsCountersAndCounterBackgrounds) {
    dealRows({"*...", "....", "...*"});
    click(1, 1);
    click(0, 0, 2);
    // Fifty ticks bring platform.now to 1.25 s, so that a running clock, an opened cell and a flag
    // are all on show when the skin changes.
    for (int i = 1; i <= 50; ++i) {
        platform.now = 0.025 * i;
        game.tmrTime_Timer();
    }
    const std::string mines = minesShown();
    const std::string time = timeShown();
    // The cells are recorded as text, which has to read the same after the change although the
    // pictures behind it are different ones.
    const std::vector<std::string> looks = picture();
    const int clientWidth = game.ClientWidth;

    game.BlackWhite_Click();

    EXPECT_EQ(minesShown(), mines) << "digits drawn with the new pictures";
    EXPECT_EQ(timeShown(), time);
    EXPECT_EQ(picture(), looks);
    EXPECT_TRUE(cellImage(0, 0).shows(game.templates.blackWhite[slotIndex(SkinSlot::Flag)]));
    EXPECT_EQ(game.controls.imgLEDBack1.picture, game.pictures.bmpLEDBack());
    EXPECT_EQ(game.controls.imgLEDBack2.picture, game.pictures.bmpLEDBack());
    EXPECT_EQ(game.pictures.bmpLEDBack(), game.templates.blackWhite[slotIndex(SkinSlot::LEDBack)]);
    EXPECT_EQ(game.ClientWidth, clientWidth);
    ASSERT_EQ(game.Surface.pieces.size(), 13u);
    EXPECT_EQ(game.Surface.pieces.front().picture, game.pictures.bmpTopLeftCorner());
}

TEST_F(SkinsTest, BeforeTheFirstBoardOnlyTheTopLeftPiecesArePainted) {
    game.options.skin = SkinChoice::none;
    game.Win98Skin_Click();
    // These three pieces have fixed places and sizes; the other ten depend on the board's width or
    // height, which do not exist yet.
    ASSERT_EQ(game.Surface.pieces.size(), 3u);
    const SurfacePiece& corner = game.Surface.pieces[0];
    const SurfacePiece& side = game.Surface.pieces[1];
    const SurfacePiece& joint = game.Surface.pieces[2];
    EXPECT_EQ(corner.picture, game.pictures.bmpTopLeftCorner());
    EXPECT_EQ(std::vector<int>({corner.x, corner.y, corner.width, corner.height}),
              std::vector<int>({0, 0, 12, 11}));
    EXPECT_EQ(side.picture, game.pictures.bmpTopHeightLeft());
    EXPECT_EQ(std::vector<int>({side.x, side.y, side.width, side.height}),
              std::vector<int>({0, 11, 12, 33}));
    EXPECT_EQ(joint.picture, game.pictures.bmpMiddleLeftCorner());
    EXPECT_EQ(std::vector<int>({joint.x, joint.y, joint.width, joint.height}),
              std::vector<int>({0, 44, 12, 11}));
    EXPECT_EQ(game.BWidth, 0);
}

TEST_F(SkinsTest, RefreshSkinPaintsANarrowBoardEightColumnsWide) {
    dealRows({"*..", "...", "...", "..."});
    game.options.skin = SkinChoice::none;
    game.Win98Skin_Click();
    ASSERT_EQ(game.Surface.pieces.size(), 13u);
    // The repaint has to widen the board as the layout does: 12 + 128 = 140. Using BWidth directly
    // would put this column at 12 + 48 = 60, inside the window.
    EXPECT_EQ(game.Surface.pieces[4].x, 12 + 16 * 8);
    EXPECT_EQ(game.Surface.pieces[7].width, 16 * 8);
    EXPECT_EQ(game.BWidth, 3) << "the board keeps its own width";
}

}  // namespace
}  // namespace quarnel::testing
