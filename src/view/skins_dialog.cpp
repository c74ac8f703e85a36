#include "view/skins_dialog.h"

#include "input/main_form.h"
#include "storage/file_choice.h"
#include "storage/skin_copy.h"

namespace quarnel {

namespace {

constexpr const char* kSkinFilter = "Skin Files (*.bmp)|*.bmp";
constexpr const char* kSkinErrorTitle = "Skin Error";
constexpr const char* kWrongSize = "Bitmap is not correct size.\nDimensions must be 122 by 144.";

struct Placement {
    int x;
    int y;
    const char* tooltip;  // null: a hidden image that only carries a frame picture
};

// Where each slot's preview image stands, indexed by slot.
constexpr std::array<Placement, kSkinSlotCount> kPlacements = {{
    {134, 103, "Number 0"},
    {22, 87, "Number 1"},
    {38, 87, "Number 2"},
    {54, 87, "Number 3"},
    {70, 87, "Number 4"},
    {86, 87, "Number 5"},
    {102, 87, "Number 6"},
    {118, 87, "Number 7"},
    {134, 87, "Number 8"},
    {134, 71, "Button"},
    {22, 103, "Pressed Button"},
    {38, 103, "Mine"},
    {54, 103, "Flag"},
    {70, 103, "Flagged Wrong"},
    {86, 103, "Hit Mine"},
    {102, 103, "Question Mark"},
    {118, 103, "Question Mark (Pressed)"},
    {73, 31, "Smiley Button"},
    {152, 136, "Pressed Smiley"},
    {32, 136, "Guessing Smiley"},
    {112, 136, "Winning Smiley"},
    {72, 136, "Dead Smiley"},
    {0, 0, nullptr},  // the thirteen frame pieces
    {0, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {0, 0, nullptr},
    {28, 33, "LED 0"},
    {41, 33, "LED 1"},
    {54, 33, "LED 2"},
    {105, 33, "LED 3"},
    {118, 33, "LED 4"},
    {131, 33, "LED 5"},
    {173, 47, "LED 6"},
    {186, 47, "LED 7"},
    {199, 47, "LED 8"},
    {173, 87, "LED 9"},
    {186, 87, "LED Negative"},
    {26, 31, "LED Background"},  // imgLEDBack1
}};

constexpr const char* kLEDBackground = "LED Background";

bool isFrameSlot(SkinSlot slot) { return kPlacements[slotIndex(slot)].tooltip == nullptr; }

// The painted preview frame: a miniature of the main window's, eight cells
// wide and three rows high. A zero size is the picture's own.
struct FramePiece {
    SkinSlot slot;
    int x;
    int y;
    int width;
    int height;
};

constexpr FramePiece kFramePieces[] = {
    {SkinSlot::TopLeftCorner, 10, 16, 0, 0},
    {SkinSlot::AcrossTop, 22, 16, 128, 0},
    {SkinSlot::TopRightCorner, 150, 16, 0, 0},
    {SkinSlot::TopHeightLeft, 10, 27, 0, 33},
    {SkinSlot::TopHeightRight, 150, 27, 0, 33},
    {SkinSlot::MiddleLeftCorner, 10, 60, 0, 0},
    {SkinSlot::AcrossMiddle, 22, 60, 128, 0},
    {SkinSlot::MiddleRightCorner, 150, 60, 0, 0},
    {SkinSlot::BottomHeightLeft, 10, 71, 0, 48},
    {SkinSlot::BottomHeightRight, 150, 71, 0, 48},
    {SkinSlot::BottomLeftCorner, 10, 119, 0, 0},
    {SkinSlot::AcrossBottom, 22, 119, 128, 0},
    {SkinSlot::BottomRightCorner, 150, 119, 0, 0},
};

}  // namespace

frmSkins::frmSkins(frmQuarnel& main, bool mainWindowVisible) : main_(main), mainWindowVisible_(mainWindowVisible) {
    placeImages();
    Form_Load();
}

void frmSkins::placeImages() {
    for (std::size_t i = 0; i < kSkinSlotCount; ++i) {
        const Placement& place = kPlacements[i];
        PreviewImage& preview = slotImages_[i];
        preview.image.left = place.x;
        preview.image.top = place.y;
        preview.image.visible = place.tooltip != nullptr;
        preview.tooltip = place.tooltip ? place.tooltip : "";
    }
    imgLEDBack2.image.left = 103;
    imgLEDBack2.image.top = 31;
    imgLEDBack2.tooltip = kLEDBackground;
    const int extraBackTops[] = {45, 85};
    for (std::size_t i = 0; i < imgLEDBack.size(); ++i) {
        imgLEDBack[i].image.left = 171;
        imgLEDBack[i].image.top = extraBackTops[i];
        imgLEDBack[i].tooltip = kLEDBackground;
    }
    for (std::size_t i = 0; i < imgButtonCell.size(); ++i) {
        imgButtonCell[i].image.left = 22 + 16 * static_cast<int>(i);
        imgButtonCell[i].image.top = 71;
        imgButtonCell[i].tooltip = "Button";
    }
}

std::vector<const PreviewImage*> frmSkins::visibleImages() const {
    std::vector<const PreviewImage*> images;
    images.push_back(&image(SkinSlot::LEDBack));
    images.push_back(&imgLEDBack2);
    for (const PreviewImage& back : imgLEDBack) images.push_back(&back);
    for (const PreviewImage& cell : imgButtonCell) images.push_back(&cell);
    for (std::size_t i = 0; i < kSkinSlotCount; ++i) {
        const auto slot = static_cast<SkinSlot>(i);
        if (slot != SkinSlot::LEDBack && !isFrameSlot(slot)) images.push_back(&slotImages_[i]);
    }
    return images;
}

void frmSkins::Form_Load() {
    // At start-up the dialog only loads and applies; it is never shown.
    if (!mainWindowVisible_) return;
    SkinLoaded = false;
    DisplayPreview();
}

void frmSkins::DisplayPreview() {
    SkinPictures frame{};
    if (!strLoadedSkin.empty()) {
        for (const SkinSlotInfo& info : skinSlotTable()) {
            clpPreview.setClip(info.sourceX, info.sourceY, info.width, info.height);
            image(info.slot).image.picture = clpPreview.clipped();
        }
        for (const FramePiece& piece : kFramePieces)
            frame[slotIndex(piece.slot)] = image(piece.slot).image.picture;
    } else {
        // The skin in use; the hidden frame images stay empty.
        for (std::size_t i = 0; i < kSkinSlotCount; ++i) {
            const auto slot = static_cast<SkinSlot>(i);
            if (isFrameSlot(slot))
                frame[i] = main_.slot(slot);
            else
                slotImages_[i].image.picture = main_.slot(slot);
        }
    }
    for (PreviewImage& cell : imgButtonCell) cell.image.picture = image(SkinSlot::Button).image.picture;
    imgLEDBack2.image.picture = image(SkinSlot::LEDBack).image.picture;
    for (PreviewImage& back : imgLEDBack) back.image.picture = image(SkinSlot::LEDBack).image.picture;
    paintFrame(frame);
}

void frmSkins::paintFrame(const SkinPictures& frame) {
    // Painted over the previous frame at the same places, without clearing.
    for (const FramePiece& piece : kFramePieces) {
        const PictureRef& picture = frame[slotIndex(piece.slot)];
        const int naturalWidth = picture ? picture->width : 0;
        const int naturalHeight = picture ? picture->height : 0;
        Surface.draw(picture, piece.x, piece.y, piece.width != 0 ? piece.width : naturalWidth,
                     piece.height != 0 ? piece.height : naturalHeight);
    }
}

void frmSkins::cmdLoad_Click() {
    Platform& platform = main_.platform();
    std::string path;
    if (mainWindowVisible_)
        path = chooseFileToOpen(platform, FileKind::Skins, kSkinFilter).path;
    else
        path = main_.strSkinPath;
    if (path.empty()) return;

    const PictureRef picture = platform.loadPicture(path);
    if (!picture) {
        platform.messageBox("The file " + path + " cannot be read as a picture.", MessageButtons::OK,
                            kSkinErrorTitle);
        return;
    }
    if (!isSkinBitmap(*picture)) {
        platform.messageBox(kWrongSize, MessageButtons::OK, kSkinErrorTitle);
        return;
    }
    // Only an accepted bitmap enters the clipping, so every rectangle the
    // preview cuts lies inside its source.
    clpPreview.picture = picture;
    strLoadedSkin = path;
    DisplayPreview();
    SkinLoaded = true;
    // strSkinPath waits for Apply: a bitmap only previewed and then
    // cancelled must not become the skin the next start restores.
}

void frmSkins::cmdApply_Click() {
    if (!SkinLoaded) return;
    main_.options.skin = SkinChoice::custom;
    main_.ShowCheckMarks();
    for (std::size_t i = 0; i < kSkinSlotCount; ++i)
        main_.slot(static_cast<SkinSlot>(i)) = slotImages_[i].image.picture;
    main_.RefreshSkin();
    SkinLoaded = false;
    // A path the settings file cannot hold names a copy beside the file.
    main_.strSkinPath = storableSkinPath(strLoadedSkin, main_.SettingsFile.folder());
    main_.CustomSkinKept = false;
    main_.controls.imgA.visible = false;
}

void frmSkins::cmdCancel_Click() { main_.platform().closeWindow(WindowId::Skins); }

void frmSkins::Help() { main_.platform().openHelp(main_.HelpFilePath()); }

void frmSkins::Form_Unload() { strLoadedSkin.clear(); }

bool applyStoredCustomSkin(frmQuarnel& main, const std::string& path) {
    main.strSkinPath = path;
    bool applied = false;
    {
        frmSkins dialog(main, false);
        dialog.cmdLoad_Click();
        applied = dialog.SkinLoaded;
        dialog.cmdApply_Click();  // makes the custom skin the one in use, if the bitmap loaded
        dialog.Form_Unload();
        main.DialogClosed();
    }
    if (!applied) {
        // Nothing was applied and the slots may still be empty: the Win 98
        // skin takes over rather than a window drawn without pictures, its
        // command filling every slot even if it was the skin in use.
        main.options.skin = SkinChoice::none;
        main.Win98Skin_Click();
        main.CustomSkinKept = true;
    }
    return applied;
}

}  // namespace quarnel
