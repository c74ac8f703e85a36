// Start-up of the main window: skin first, then the board, then a fresh game.

#include "engine/board.h"

namespace quarnel {

void frmQuarnel::Form_Load() {
    platform_.random().mixClock(platform_.clock());
    PressArmed = true;
    PressedCell = -1;
    Win98Skin_Click();
    Beginner_Click();
    Restart();
    RefreshSkin();
}

}  // namespace quarnel
