// What an uncovered cell without neighbouring mines shows under a built-in skin.

#include "input/main_form.h"

namespace quarnel {

void frmQuarnel::ApplyZerosOption() {
    const SkinPictures* set = nullptr;
    if (options.skin == SkinChoice::win98)
        set = &templates.win98;
    else if (options.skin == SkinChoice::win95)
        set = &templates.win95;
    else if (options.skin == SkinChoice::blackWhite)
        set = &templates.blackWhite;
    if (!set) return;  // a custom skin brings its own bmpNum0
    pictures.bmpNum0() = (*set)[slotIndex(options.zeros ? SkinSlot::Num0 : SkinSlot::ButtonPress)];
}

}  // namespace quarnel
