#pragma once

// The Custom Skin dialog: pick a 144 x 122 skin bitmap, preview it in a
// miniature main window, and apply it to the main window's 47 skin slots.

#include "engine/controls.h"
#include "engine/skin_slots.h"
#include "view/custom_skin.h"

#include <array>
#include <string>
#include <vector>

namespace quarnel {

class frmQuarnel;

// An image of the preview and the tooltip it carries.
struct PreviewImage {
    ImageControl image;
    std::string tooltip;
};

class frmSkins {
public:
    static constexpr int kClientWidth = 224;
    static constexpr int kClientHeight = 248;

    // Creating the dialog runs its load step. `mainWindowVisible` is false
    // only at start-up, when the stored skin is restored without showing any
    // dialog.
    explicit frmSkins(frmQuarnel& main, bool mainWindowVisible = true);

    void cmdLoad_Click();
    void cmdApply_Click();
    // Closes the dialog; its unload step runs as the window closes.
    void cmdCancel_Click();
    // Fills the preview from the loaded bitmap, or from the skin in use when
    // none has been loaded.
    void DisplayPreview();
    // Opens the program's help file.
    void Help();
    // The unload step, however the dialog is closed.
    void Form_Unload();

    // The preview image of a slot's role: imgNum0 ... imgLEDdash, imgLEDBack1
    // for bmpLEDBack, and the thirteen hidden frame images.
    PreviewImage& image(SkinSlot slot) { return slotImages_[slotIndex(slot)]; }
    const PreviewImage& image(SkinSlot slot) const { return slotImages_[slotIndex(slot)]; }
    // Every visible preview image, bottom to top (counter backgrounds below
    // their digits).
    std::vector<const PreviewImage*> visibleImages() const;

    PreviewImage imgLEDBack2;
    std::array<PreviewImage, 2> imgLEDBack;     // the two extra backgrounds
    std::array<PreviewImage, 7> imgButtonCell;  // the covered cells left of imgButton
    // The dialog's persistent drawing surface, holding the preview frame.
    DrawingSurface Surface;
    // The loaded bitmap.
    PictureClip clpPreview;

    // A bitmap of the right size has been loaded and not yet applied.
    bool SkinLoaded = false;
    // Path of the bitmap whose pictures the preview holds.
    std::string strLoadedSkin;

private:
    void Form_Load();
    void placeImages();
    void paintFrame(const SkinPictures& frame);

    frmQuarnel& main_;
    bool mainWindowVisible_;
    std::array<PreviewImage, kSkinSlotCount> slotImages_{};
};

// Start-up with a stored custom skin: with the main window still hidden, the
// bitmap at `path` is loaded (no file dialog) and applied, the custom skin
// becomes the one in use and the dialog, never shown, is closed again. When
// the bitmap cannot be used (empty path, unreadable, wrong size; the messages
// are those of "Load New Skin...") the Win 98 skin is selected instead, so
// the window never shows empty pictures, while the settings keep naming the
// stored skin until the player picks one. True when the custom skin was
// applied.
bool applyStoredCustomSkin(frmQuarnel& main, const std::string& path);

}  // namespace quarnel
