// Custom skins: the Custom Skin dialog's load, preview and apply, and the
// restoring of a stored custom skin at start-up.

#include "core/game_fixture.h"
#include "input/settings_state.h"
#include "view/skins_dialog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// Drives the skin dialog with bitmaps made in memory and compares the game's picture slots with
// the expected pixels. A bitmap is registered on the fake platform under a path, a scripted file
// choice hands that path to the dialog's load, and nothing reaches the game's slots until the
// apply click, so a load has to come before an apply. The fixture deals a small opened board and
// keeps the slots as they were before the dialog acts, which lets a test show both change and
// absence of change. A derived fixture empties the slots again and calls the start-up restore
// directly, with its fall-back to the built-in skin.
constexpr std::uint32_t kGap = 0xFF00FEFEu;
// The text gives the height first: the accepted bitmap is 144 pixels wide and 122 high.
constexpr const char* kWrongSize = "Bitmap is not correct size.\nDimensions must be 122 by 144.";
// These paths are keys into the fake platform's pictures, so no file on disk is needed.
constexpr const char* kGood = "/skins/good.bmp";
constexpr const char* kOther = "/skins/other.bmp";
// Width and height are swapped against a good bitmap. The pixel count is the same, so a check of
// the count alone would let it through.
constexpr const char* kTall = "/skins/tall.bmp";

// Every pixel of a slot's rectangle tells the slot and its place in the
// rectangle, so a rectangle cut one pixel off, or from the wrong place,
// shows in the pixels; the red byte is never 0, unlike the gap colour's.
std::uint32_t rectanglePixel(std::size_t slot, int dx, int dy, std::uint32_t variant) {
    // Red holds slot + 1 + variant, green dx and blue dy, so each of the three must stay below
    // 256. Slot 2 at (5, 7) gives 0xFF030507, and with variant 50 it gives 0xFF350507.
    return 0xFF000000u | static_cast<std::uint32_t>(slot + 1 + variant) << 16 |
           static_cast<std::uint32_t>(dx) << 8 | static_cast<std::uint32_t>(dy);
}

// The variant shifts the red byte of the rectangles, so two bitmaps of the same layout can be told
// apart after loading.
PictureRef makeSkinBitmap(std::uint32_t variant = 0) {
    auto bitmap = std::make_shared<Picture>();
    bitmap->width = 144;
    bitmap->height = 122;
    // The gap colour goes down first and the rectangles are written over it. What keeps this
    // colour belongs to no slot and must never turn up in a cut picture.
    bitmap->pixels.assign(144 * 122, kGap);
    // Pixels lie row by row, 144 to a row, so a rectangle's pixel is found at (sourceY + dy) * 144
    // + sourceX + dx.
    for (const SkinSlotInfo& info : skinSlotTable())
        for (int dy = 0; dy < info.height; ++dy)
            for (int dx = 0; dx < info.width; ++dx)
                bitmap->pixels[(info.sourceY + dy) * 144 + info.sourceX + dx] =
                    rectanglePixel(slotIndex(info.slot), dx, dy, variant);
    return bitmap;
}

// True when the picture is exactly the slot's rectangle from a bitmap made with the same variant.
bool holdsRectangle(const PictureRef& picture, const SkinSlotInfo& info, std::uint32_t variant = 0) {
    // Null and wrongly sized pictures are turned away first, so the loop below reads no pixel
    // outside the picture.
    if (!picture || picture->width != info.width || picture->height != info.height) return false;
    for (int dy = 0; dy < info.height; ++dy)
        for (int dx = 0; dx < info.width; ++dx)
            if (picture->at(dx, dy) != rectanglePixel(slotIndex(info.slot), dx, dy, variant)) return false;
    return true;
}

bool containsColour(const PictureRef& picture, std::uint32_t colour) {
    // A null picture counts as not holding the colour, so a caller that needs a picture to be
    // there has to check that itself.
    if (!picture) return false;
    for (std::uint32_t pixel : picture->pixels)
        if (pixel == colour) return true;
    return false;
}

// The tests read the dialog and the main window's slots side by side. Slots are compared by
// picture reference, so a slot refilled with an equal copy would still count as changed.
class CustomSkinTest : public GameFixture {
protected:
    CustomSkinTest() {
        // A path left out of this list is one the platform cannot read, which the tests of missing
        // files rely on.
        platform.pictures = {{kGood, makeSkinBitmap()},
                             {kOther, makeSkinBitmap(50)},
                             {kTall, makeSolidPicture(122, 144, 0xFF000080u)}};
        // Four columns by three rows with mines at (0,0) and (2,2). The two reveals and the flag
        // leave a flag, a covered cell, blanks, ones and a two on show, so a redraw has several
        // slots to prove.
        dealRows({"*...", "....", "..*."});
        reveal(0, 2);  // two blank regions with their numbers
        reveal(3, 0);
        flag(0, 0);
        // Taken last, once the board is set up, so it is the state a dialog finds.
        slotsBefore = currentSlots();
    }

    // Copies the references slot by slot, so the result stays as it is when the game's slots are
    // assigned later.
    SkinPictures currentSlots() const {
        SkinPictures pictures;
        for (std::size_t i = 0; i < kSkinSlotCount; ++i) pictures[i] = game.slot(static_cast<SkinSlot>(i));
        return pictures;
    }
    void loadSkin(frmSkins& dialog, const std::string& path) {
        // The choice must be queued before the click, because the load asks for a file at once and
        // takes an empty queue as a cancelled dialog.
        platform.fileChoices.push_back({path, 1});
        dialog.cmdLoad_Click();
    }
    void expectSkinError(const std::string& text) const {
        // Exactly one message since the start of the test, so an accepted load before the refused
        // one must have been silent. The assertion also guards the reads of the first message
        // below.
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, text);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OK);
        EXPECT_EQ(platform.messages[0].title, "Skin Error");
    }
    // Every picture the main window shows or paints.
    std::vector<PictureRef> picturesOnWindow() const {
        // Gathers the cells, the start button, both counters with their backgrounds and the
        // painted frame. Null pictures are kept in the list so that the caller can notice them.
        std::vector<PictureRef> pictures;
        for (int c = 0; c < game.BWidth; ++c)
            for (int r = 0; r < game.BHeight; ++r) pictures.push_back(cellImage(c, r).picture);
        pictures.push_back(game.controls.imgStart.picture);
        for (const ImageControl& digit : game.controls.imgMinesRemaining) pictures.push_back(digit.picture);
        for (const ImageControl& digit : game.controls.imgTime) pictures.push_back(digit.picture);
        pictures.push_back(game.controls.imgLEDBack1.picture);
        pictures.push_back(game.controls.imgLEDBack2.picture);
        for (const SurfacePiece& piece : game.Surface.pieces) pictures.push_back(piece.picture);
        return pictures;
    }

    // Serves two ways: equal to the current slots it proves that nothing was applied, and searched
    // for a shown picture it proves that nothing old is left.
    SkinPictures slotsBefore;
};

// Follows one accepted bitmap from the file request to the redrawn window, with a check between
// load and apply that the game is still untouched.
TEST_F(CustomSkinTest, ApplyPutsEveryRectangleIntoItsSlot) {
    frmSkins dialog(game);
    loadSkin(dialog, kGood);
    ASSERT_TRUE(platform.messages.empty());
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].filter, "Skin Files (*.bmp)|*.bmp");
    EXPECT_EQ(platform.fileRequests[0].initialFolder, platform.folder);
    EXPECT_EQ(platform.fileRequests[0].mode, FileDialogMode::Open);
    EXPECT_EQ(currentSlots(), slotsBefore);  // nothing applied before Apply
    EXPECT_TRUE(game.strSkinPath.empty());

    dialog.cmdApply_Click();
    // Compares whole rectangles, so two swapped slots or a cut that is one pixel off fails under
    // the slot's own name.
    for (const SkinSlotInfo& info : skinSlotTable()) {
        SCOPED_TRACE(info.name);
        EXPECT_TRUE(holdsRectangle(game.slot(info.slot), info));
    }
    EXPECT_TRUE(game.menu.Skins.checked);
    EXPECT_FALSE(game.menu.Win98Skin.checked || game.menu.Win95Skin.checked || game.menu.BlackWhite.checked);
    EXPECT_FALSE(game.controls.imgA.visible);
    EXPECT_EQ(game.strSkinPath, kGood);
    // Applying uses up the load; a second apply would find nothing to do.
    EXPECT_FALSE(dialog.SkinLoaded);

    // The window is redrawn from the new slots, and the gaps appear nowhere.
    EXPECT_TRUE(cellImage(0, 0).shows(game.pictures.bmpFlag()));
    // (0,2) touches no mine, (1,2) touches the one at (2,2), and (1,1) touches both. (3,2) was
    // never opened and so shows the button.
    EXPECT_TRUE(cellImage(0, 2).shows(game.pictures.bmpNum0()));
    EXPECT_TRUE(cellImage(1, 2).shows(game.pictures.bmpNum1()));
    EXPECT_TRUE(cellImage(1, 1).shows(game.pictures.bmpNum2()));
    EXPECT_TRUE(cellImage(3, 2).shows(game.pictures.bmpButton()));
    EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmiley()));
    EXPECT_TRUE(game.controls.imgLEDBack1.shows(game.pictures.bmpLEDBack()));
    // The frame still has thirteen pieces after the new skin is painted, so the main window's old
    // pieces do not pile up as they do in the dialog's preview.
    EXPECT_EQ(game.Surface.pieces.size(), 13u);
    for (const PictureRef& shown : picturesOnWindow()) {
        // Needed before the colour check, which would pass for a null picture.
        ASSERT_TRUE(shown);
        EXPECT_FALSE(containsColour(shown, kGap));
        // A shown picture found among the old slots would mean a control that the redraw missed.
        EXPECT_EQ(std::count(slotsBefore.begin(), slotsBefore.end(), shown), 0);
    }
}

TEST_F(CustomSkinTest, WrongSizeIsRefusedWithTheSkinError) {
    frmSkins dialog(game);
    // One preview picture stands for the preview as a whole: a refused load must not replace it.
    const auto shownBefore = dialog.image(SkinSlot::Flag).image.picture;
    loadSkin(dialog, kTall);  // 122 wide, 144 high
    expectSkinError(kWrongSize);
    EXPECT_FALSE(dialog.SkinLoaded);
    EXPECT_TRUE(dialog.strLoadedSkin.empty());
    EXPECT_TRUE(game.strSkinPath.empty());
    EXPECT_EQ(dialog.image(SkinSlot::Flag).image.picture, shownBefore);
    // With no accepted load there is nothing to apply, so this click must leave the slots and the
    // menu alone.
    dialog.cmdApply_Click();
    EXPECT_EQ(currentSlots(), slotsBefore);
    EXPECT_FALSE(game.menu.Skins.checked);
}

// A path the platform has no picture for is reported with the path in the text, unlike the size
// error, whose text is fixed.
TEST_F(CustomSkinTest, UnreadableFileIsNamedAndChangesNothing) {
    frmSkins dialog(game);
    loadSkin(dialog, "/skins/missing.bmp");
    expectSkinError("The file /skins/missing.bmp cannot be read as a picture.");
    EXPECT_FALSE(dialog.SkinLoaded);
    EXPECT_TRUE(game.strSkinPath.empty());
    dialog.cmdApply_Click();
    EXPECT_EQ(currentSlots(), slotsBefore);
}

// The size check must come before the dialog gives up its earlier bitmap; otherwise a failed
// second load would lose the first.
TEST_F(CustomSkinTest, AcceptedThenRefusedLoadAppliesTheAcceptedBitmap) {
    frmSkins dialog(game);
    loadSkin(dialog, kGood);
    loadSkin(dialog, kTall);
    expectSkinError(kWrongSize);
    // The path and the bitmap have to stay together: a path taken from the refused file would
    // store a skin other than the one applied.
    EXPECT_EQ(dialog.strLoadedSkin, kGood);
    dialog.cmdApply_Click();
    EXPECT_EQ(game.strSkinPath, kGood);
    // The table is indexed by slot number here, so its rows must stand in the order of the slots.
    EXPECT_TRUE(holdsRectangle(game.pictures.bmpMine(), skinSlotTable()[slotIndex(SkinSlot::Mine)]));
}

// Loads do not add up: the last accepted one is applied, and applying clears it.
TEST_F(CustomSkinTest, LaterLoadReplacesTheFirstAndApplyWithoutLoadIsIgnored) {
    frmSkins dialog(game);
    loadSkin(dialog, kGood);
    loadSkin(dialog, kOther);
    dialog.cmdApply_Click();
    EXPECT_EQ(game.strSkinPath, kOther);
    // Variant 50 belongs to the second bitmap alone, so the first bitmap's flag would fail here.
    EXPECT_TRUE(holdsRectangle(game.pictures.bmpFlag(), skinSlotTable()[slotIndex(SkinSlot::Flag)], 50));

    // The dialog stays open; Apply again without a new load does nothing.
    const SkinPictures applied = currentSlots();
    // A marker picture is put into the slot by hand. If the second apply wrote the slots again,
    // the marker would be gone.
    game.pictures.bmpFlag() = sentinel;
    dialog.cmdApply_Click();
    EXPECT_EQ(game.pictures.bmpFlag(), sentinel);
    game.pictures.bmpFlag() = applied[slotIndex(SkinSlot::Flag)];
}

// A bitmap loaded but never applied is no choice: Cancel and the close box
// leave the skin, its path and every record the settings file takes from
// them as the dialog found them.
TEST_F(CustomSkinTest, ClosingWithoutApplyLeavesTheSkinChoiceAsItWas) {
    struct Case {
        const char* name;
        bool customInUse;  // kGood applied before the dialog opens
        bool cancelButton;  // false: the close box
        // Loaded in this order. A path that is refused later leaves the accepted one pending.
        std::vector<std::string> loads;
    };
    const Case cases[] = {
        {"built-in skin, Cancel", false, true, {kOther}},
        {"built-in skin, close box", false, false, {kOther}},
        {"custom skin, Cancel", true, true, {kOther}},
        {"custom skin, accepted then refused, close box", true, false, {kOther, kTall}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game, so each begins by returning to the built-in skin and an empty
        // path; the last case would otherwise start from the custom skin of the one before.
        game.strSkinPath.clear();
        if (!game.menu.Win98Skin.checked) game.Win98Skin_Click();
        if (c.customInUse) {
            // A dialog of its own applies the first bitmap and is unloaded, so the dialog under
            // test opens on a custom skin already in use.
            frmSkins applied(game);
            loadSkin(applied, kGood);
            applied.cmdApply_Click();
            applied.Form_Unload();
        }
        // These snapshots follow the set-up, so they hold the skin in use when the dialog opens,
        // built-in or custom.
        const std::string pathBefore = game.strSkinPath;
        const StoredSettings settingsBefore = captureSettings(game);
        const SkinPictures shownBefore = currentSlots();
        const bool markerBefore = game.controls.imgA.visible;
        // Cleared so that the Cancel check below sees this dialog's closing and no earlier one.
        platform.closed.clear();
        {
            frmSkins dialog(game);
            for (const std::string& path : c.loads) loadSkin(dialog, path);
            // Makes sure there is a pending bitmap to throw away. In the last case the tall bitmap
            // is refused, yet the one before it is still loaded.
            ASSERT_TRUE(dialog.SkinLoaded);
            if (c.cancelButton) {
                dialog.cmdCancel_Click();
                EXPECT_EQ(platform.closed, std::vector<WindowId>{WindowId::Skins});
            }
            dialog.Form_Unload();  // however it closes
            // Unloading drops the pending path, so it cannot end up in the settings.
            EXPECT_TRUE(dialog.strLoadedSkin.empty());
        }
        EXPECT_EQ(game.strSkinPath, pathBefore);
        const StoredSettings settingsAfter = captureSettings(game);
        // The skin and its path are compared on their own before the whole record, so a failure
        // tells which of them changed.
        EXPECT_EQ(settingsAfter.skin, settingsBefore.skin);
        EXPECT_EQ(settingsAfter.skinPath, settingsBefore.skinPath);
        EXPECT_TRUE(settingsAfter == settingsBefore);
        EXPECT_EQ(currentSlots(), shownBefore);
        EXPECT_EQ(game.controls.imgA.visible, markerBefore);
        EXPECT_EQ(game.menu.Skins.checked, c.customInUse);
        EXPECT_EQ(game.menu.Win98Skin.checked, !c.customInUse);
    }
}

// Cancelling is no error: no message appears and nothing counts as loaded.
TEST_F(CustomSkinTest, CancelledFileDialogChangesNothing) {
    frmSkins dialog(game);
    dialog.cmdLoad_Click();  // no choice scripted: cancelled
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(dialog.SkinLoaded);
    EXPECT_TRUE(game.strSkinPath.empty());
}

TEST_F(CustomSkinTest, OpeningPreviewsTheSkinInUse) {
    frmSkins dialog(game);
    EXPECT_FALSE(dialog.SkinLoaded);
    for (const SkinSlotInfo& info : skinSlotTable()) {
        SCOPED_TRACE(info.name);
        const PreviewImage& preview = dialog.image(info.slot);
        // The frame slots have preview images too, but these are hidden and empty at opening
        // because the frame is painted on the dialog's surface instead.
        if (preview.image.visible)
            EXPECT_EQ(preview.image.picture, game.slot(info.slot));
        else
            EXPECT_FALSE(preview.image.picture);  // the hidden frame images stay empty
    }
    // The repeated covered cells and counter backgrounds have no slot of their own, so the loop
    // over the slot table does not reach them.
    for (const PreviewImage& cell : dialog.imgButtonCell) EXPECT_EQ(cell.image.picture, game.pictures.bmpButton());
    EXPECT_EQ(dialog.imgLEDBack2.image.picture, game.pictures.bmpLEDBack());
    for (const PreviewImage& back : dialog.imgLEDBack) EXPECT_EQ(back.image.picture, game.pictures.bmpLEDBack());

    // The frame is painted from the main window's frame slots.
    ASSERT_EQ(dialog.Surface.pieces.size(), 13u);
    // Holds plain pointers for comparison; the pieces keep the pictures alive meanwhile.
    std::set<const Picture*> painted;
    for (const SurfacePiece& piece : dialog.Surface.pieces) painted.insert(piece.picture.get());
    // A set counts 0 or 1, so this asks whether the slot's picture was painted. With thirteen
    // pieces for thirteen slots, that leaves one piece for each slot as long as the slots hold
    // different pictures.
    for (SkinSlot slot : {SkinSlot::TopLeftCorner, SkinSlot::AcrossTop, SkinSlot::TopRightCorner,
                          SkinSlot::TopHeightLeft, SkinSlot::TopHeightRight, SkinSlot::MiddleLeftCorner,
                          SkinSlot::AcrossMiddle, SkinSlot::MiddleRightCorner, SkinSlot::BottomHeightLeft,
                          SkinSlot::BottomHeightRight, SkinSlot::BottomLeftCorner, SkinSlot::AcrossBottom,
                          SkinSlot::BottomRightCorner})
        EXPECT_EQ(painted.count(game.slot(slot).get()), 1u);
}

TEST_F(CustomSkinTest, LoadedBitmapFillsThePreviewAndPaintsItsFrame) {
    frmSkins dialog(game);
    loadSkin(dialog, kGood);
    // Covers the hidden frame images as well: empty at opening, they hold their rectangles once a
    // bitmap is loaded.
    for (const SkinSlotInfo& info : skinSlotTable()) {
        SCOPED_TRACE(info.name);
        EXPECT_TRUE(holdsRectangle(dialog.image(info.slot).image.picture, info));
    }
    for (const PreviewImage& cell : dialog.imgButtonCell)
        EXPECT_EQ(cell.image.picture, dialog.image(SkinSlot::Button).image.picture);
    for (const PreviewImage& back : dialog.imgLEDBack)
        EXPECT_EQ(back.image.picture, dialog.image(SkinSlot::LEDBack).image.picture);

    // Painted over the first frame without clearing it: the new pieces follow.
    ASSERT_EQ(dialog.Surface.pieces.size(), 26u);
    struct Expected {
        SkinSlot slot;
        int x, y, width, height;
    };
    // The pieces must meet without a gap. Across, 10 + 12 = 22, 22 + 128 = 150 and 150 + 12 = 162;
    // down, 16 + 11 = 27, 27 + 33 = 60, 60 + 11 = 71, 71 + 48 = 119 and 119 + 12 = 131.
    const Expected expected[] = {
        {SkinSlot::TopLeftCorner, 10, 16, 12, 11},      {SkinSlot::AcrossTop, 22, 16, 128, 11},
        {SkinSlot::TopRightCorner, 150, 16, 12, 11},    {SkinSlot::TopHeightLeft, 10, 27, 12, 33},
        {SkinSlot::TopHeightRight, 150, 27, 12, 33},    {SkinSlot::MiddleLeftCorner, 10, 60, 12, 11},
        {SkinSlot::AcrossMiddle, 22, 60, 128, 11},      {SkinSlot::MiddleRightCorner, 150, 60, 12, 11},
        {SkinSlot::BottomHeightLeft, 10, 71, 12, 48},   {SkinSlot::BottomHeightRight, 150, 71, 12, 48},
        {SkinSlot::BottomLeftCorner, 10, 119, 12, 12},  {SkinSlot::AcrossBottom, 22, 119, 128, 12},
        {SkinSlot::BottomRightCorner, 150, 119, 12, 12},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(skinSlotTable()[slotIndex(e.slot)].name);
        // The search skips the first thirteen pieces, which show the skin in use at opening, and
        // finds the piece by its picture, so the painting order is free.
        const auto found = std::find_if(dialog.Surface.pieces.begin() + 13, dialog.Surface.pieces.end(),
                                        [&](const SurfacePiece& piece) {
                                            return piece.picture == dialog.image(e.slot).image.picture;
                                        });
        // Stops here when no piece matches, since the lines below read through the iterator.
        ASSERT_NE(found, dialog.Surface.pieces.end());
        EXPECT_EQ(found->x, e.x);
        EXPECT_EQ(found->y, e.y);
        EXPECT_EQ(found->width, e.width);
        EXPECT_EQ(found->height, e.height);
    }
}

TEST_F(CustomSkinTest, PreviewIsAMiniatureWindowInsideTheDialog) {
    frmSkins dialog(game);
    const auto images = dialog.visibleImages();
    // 34 slot images (imgLEDBack1 among them), three more backgrounds, seven more cells.
    EXPECT_EQ(images.size(), 34u + 3u + 7u);
    // Right and bottom lie one past the last pixel, so neighbours that touch share a coordinate.
    struct Box {
        int left, top, right, bottom;
        const PreviewImage* image;
    };
    std::vector<Box> boxes;
    for (const PreviewImage* preview : images) {
        // The box takes its size from the picture, so the picture must exist first.
        ASSERT_TRUE(preview->image.picture);
        EXPECT_FALSE(preview->tooltip.empty());
        const Box box{preview->image.left, preview->image.top, preview->image.left + preview->image.picture->width,
                      preview->image.top + preview->image.picture->height, preview};
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.right, frmSkins::kClientWidth);
        EXPECT_LE(box.bottom, frmSkins::kClientHeight);
        boxes.push_back(box);
    }
    // Nothing overlaps, except the digits that lie on their backgrounds.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Each pair is met once, with the earlier image as a. The exception below therefore needs
        // a background to be listed before the digits lying on it.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            // The comparisons are strict, so a box ending at 22 and another starting at 22 do not
            // overlap.
            const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            if (!overlap) continue;
            const bool digitOnBack = a.image->tooltip == "LED Background" && b.image->tooltip.rfind("LED ", 0) == 0;
            EXPECT_TRUE(digitOnBack) << a.image->tooltip << " overlaps " << b.image->tooltip;
        }
    }
    // The cells form the board of three rows inside the painted frame.
    EXPECT_EQ(dialog.image(SkinSlot::Button).image.left, 134);
    EXPECT_EQ(dialog.image(SkinSlot::Num8).image.top, 87);
    EXPECT_EQ(dialog.image(SkinSlot::Num0).image.top, 103);
    EXPECT_EQ(dialog.image(SkinSlot::LEDdash).tooltip, "LED Negative");
    EXPECT_EQ(dialog.image(SkinSlot::SmileyDepressed).tooltip, "Pressed Smiley");
    EXPECT_EQ(dialog.image(SkinSlot::QuestionPress).tooltip, "Question Mark (Pressed)");
}

// The option picks between blank-cell pictures of a built-in skin; a custom skin brings its own
// blank, which must survive the switch.
TEST_F(CustomSkinTest, ZerosOptionChangesNothingUnderACustomSkin) {
    frmSkins dialog(game);
    loadSkin(dialog, kGood);
    dialog.cmdApply_Click();
    const PictureRef blank = game.pictures.bmpNum0();
    ASSERT_TRUE(holdsRectangle(blank, skinSlotTable()[0]));  // the bitmap's (0, 0) cell
    // Two clicks take the option through both states and back to unchecked, where it began.
    for (int i = 0; i < 2; ++i) {
        game.Zeros_Click();
        EXPECT_EQ(game.pictures.bmpNum0(), blank);
        // (3,0) is an opened blank cell, so it would show a wrongly exchanged picture at once.
        EXPECT_TRUE(cellImage(3, 0).shows(blank));
    }
    EXPECT_FALSE(game.menu.Zeros.checked);

    // A built-in skin afterwards follows the check mark and shows the marker.
    game.Zeros_Click();
    game.Win98Skin_Click();
    EXPECT_EQ(game.pictures.bmpNum0(), game.templates.win98[slotIndex(SkinSlot::Num0)]);
    EXPECT_TRUE(game.controls.imgA.visible);
    EXPECT_FALSE(game.menu.Skins.checked);
}

TEST_F(CustomSkinTest, HelpOpensTheProgramsHelpFile) {
    frmSkins dialog(game);
    dialog.Help();
    // Comparing the whole list also proves that the help was opened just once.
    EXPECT_EQ(platform.helpOpened, std::vector<std::string>{game.HelpFilePath()});
}

// ---- Start-up ------------------------------------------------------------------

class StoredSkinTest : public CustomSkinTest {
protected:
    StoredSkinTest() {
        // As at start-up: no skin selected yet, every slot empty, no board.
        game.options.skin = SkinChoice::none;
        // Emptied after the base fixture has filled them, so a picture found in a slot later was
        // put there by the restore.
        for (std::size_t i = 0; i < kSkinSlotCount; ++i) game.slot(static_cast<SkinSlot>(i)) = nullptr;
        platform.messages.clear();
    }
    // Describes the fall-back state: the built-in skin is checked in the menu, its templates are
    // in the slots and the marker is visible.
    void expectWin98() const {
        EXPECT_TRUE(game.menu.Win98Skin.checked);
        EXPECT_FALSE(game.menu.Skins.checked);
        for (std::size_t i = 0; i < kSkinSlotCount; ++i) {
            // The blank cell depends on the zeros option, so it is left out here and only has to
            // be present.
            if (i == slotIndex(SkinSlot::Num0)) continue;
            EXPECT_EQ(game.slot(static_cast<SkinSlot>(i)), game.templates.win98[i]);
        }
        EXPECT_TRUE(game.pictures.bmpNum0());
        EXPECT_TRUE(game.controls.imgA.visible);
    }
};

// The restore shares the bitmap's rules with the dialog but must ask for nothing, show no window
// and leave the main window enabled.
TEST_F(StoredSkinTest, StoredBitmapIsLoadedAndAppliedWithoutAnyDialog) {
    EXPECT_TRUE(applyStoredCustomSkin(game, kGood));
    EXPECT_TRUE(platform.fileRequests.empty());
    EXPECT_TRUE(platform.shown.empty());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(game.menu.Skins.checked);
    EXPECT_FALSE(game.menu.Win98Skin.checked);
    EXPECT_EQ(game.strSkinPath, kGood);
    EXPECT_FALSE(game.controls.imgA.visible);
    EXPECT_TRUE(platform.mainEnabled);
    for (const SkinSlotInfo& info : skinSlotTable()) {
        SCOPED_TRACE(info.name);
        EXPECT_TRUE(holdsRectangle(game.slot(info.slot), info));
    }
}

TEST_F(StoredSkinTest, UnusableStoredBitmapFallsBackToWin98) {
    struct Case {
        const char* path;
        // Texts expected in order; an empty list means that the fall-back is silent.
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {kTall, {kWrongSize}},
        {"/skins/gone.bmp", {"The file /skins/gone.bmp cannot be read as a picture."}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        game.options.skin = SkinChoice::none;
        // The case before has left the built-in pictures in the slots, and they would make the
        // fall-back check pass without any work done.
        for (std::size_t i = 0; i < kSkinSlotCount; ++i) game.slot(static_cast<SkinSlot>(i)) = nullptr;
        platform.messages.clear();

        EXPECT_FALSE(applyStoredCustomSkin(game, c.path));
        std::vector<std::string> texts;
        for (const auto& message : platform.messages) texts.push_back(message.text);
        EXPECT_EQ(texts, c.messages);
        EXPECT_TRUE(platform.fileRequests.empty());
        expectWin98();
        // Win 98 only stands in: the choice the next start tries is the stored one.
        const StoredSettings closing = captureSettings(game);
        // The menu shows the built-in skin while the settings still say custom, so a bitmap that
        // is missing for one session is not forgotten.
        EXPECT_EQ(closing.skin, kSkinCustom);
        EXPECT_EQ(closing.skinPath, c.path);
    }
}

}  // namespace
}  // namespace quarnel::testing
