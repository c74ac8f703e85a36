// What an uncovered cell without neighbouring mines shows under a built-in skin.

#include "input/main_form.h"

namespace quarnel {

void frmQuarnel::ApplyZerosOption() {
    const SkinPictures* set = nullptr;
    if (Win98Skin.checked)
        set = &templates.win98;
    else if (Win95Skin.checked)
        set = &templates.win95;
    else if (BlackWhite.checked)
        set = &templates.blackWhite;
    if (!set) return;  // a custom skin brings its own bmpNum0
    bmpNum0 = (*set)[slotIndex(Zeros.checked ? SkinSlot::Num0 : SkinSlot::ButtonPress)];
}

}  // namespace quarnel
