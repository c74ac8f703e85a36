// Selecting a built-in skin and bringing the window in line with the slots.

#include "input/main_form.h"

namespace quarnel {

void frmQuarnel::fillSlots(const SkinPictures& set) { pictures.fill(set); }

void frmQuarnel::selectBuiltInSkin(SkinChoice choice, const SkinPictures& set) {
    // Choosing Win 98 while it stands in for a stored custom skin changes
    // nothing on screen, but it is the player's pick: the stored skin goes.
    CustomSkinKept = false;
    if (options.skin == choice) return;
    options.skin = choice;
    ShowCheckMarks();
    fillSlots(set);
    // Blank uncovered cells show the pressed button; the Zeros option may
    // put the set's 0 picture back when the board is redrawn.
    pictures.bmpNum0() = set[slotIndex(SkinSlot::ButtonPress)];
    controls.imgA.visible = true;
    RefreshSkin();
}

void frmQuarnel::Win98Skin_Click() { selectBuiltInSkin(SkinChoice::win98, templates.win98); }
void frmQuarnel::Win95Skin_Click() {
    if (options.skin == SkinChoice::win95) return;
    selectBuiltInSkin(SkinChoice::win95, completeWin95Set(templates.win95, templates.win98));
}
void frmQuarnel::BlackWhite_Click() { selectBuiltInSkin(SkinChoice::blackWhite, templates.blackWhite); }

void frmQuarnel::Zeros_Click() {
    options.zeros = !options.zeros;
    ShowCheckMarks();
    RedrawBoard();
}

void frmQuarnel::RefreshSkin() {
    RedrawBoard();
    setFace(stateFace());
    PaintFrame(BHeight != 0 && BWidth != 0);
    controls.imgA.picture = WinGame ? imgOffWhite : imgWhite;
    ShowTime();
    ShowMinesLeft();
    controls.imgLEDBack1.picture = pictures.bmpLEDBack();
    controls.imgLEDBack2.picture = pictures.bmpLEDBack();
}

}  // namespace quarnel
