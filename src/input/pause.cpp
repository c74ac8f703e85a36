// Pausing a game: the clock's ticks stop and the front end hides the board
// until the player comes back.

#include "input/main_form.h"

namespace quarnel {

void frmQuarnel::Pause_Click() {
    if (Paused) {
        Resume();
        return;
    }
    // Before the first click there is no time to stop, and after the end
    // nothing left to hide.
    if (!Playing) return;
    // A key held on a cell is let go without acting, as when the board
    // loses the keyboard: its release may come while the board is hidden.
    Board_FocusLost();
    Paused = true;
    controls.tmrTime.enabled = false;
}

void frmQuarnel::Resume() {
    if (!Paused) return;
    Paused = false;
    // As when the minimised window is restored: the first tick finds the
    // clock moved on by the time paused and, past a second, discards it
    // through the clock's rule for a gap in its ticks.
    controls.tmrTime.enabled = true;
}

}  // namespace quarnel
