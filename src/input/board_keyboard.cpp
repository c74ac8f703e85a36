// The keyboard on the board: the cursor's moves, and the button keys, which
// act on the cursor's cell through the cell handlers exactly as the mouse
// does: a move over the cell with no button, the press, the moves of a key
// held while the cursor travels, the release.

#include "engine/frame_geometry.h"
#include "input/main_form.h"

namespace quarnel {

namespace {

// The pointer a key stands for is at the middle of a cell.
constexpr float kCellMiddle = kCellUnits / 2.0f;

// The position of the middle of cell (column, row) relative to the image of
// cell `from`, in mouse units, as the cell that took a press hears it.
float unitsFrom(int from, int to) { return static_cast<float>((to - from) * kCellUnits) + kCellMiddle; }

}  // namespace

void frmQuarnel::Board_KeyDown(BoardKey key, int shift, bool autoRepeat) {
    // The hidden board takes no keys; the pause panel's keys resume.
    if (Paused) return;
    const std::optional<KeyBinding> binding = boardKeyBinding(key);
    // Alt belongs to the menus.
    if (!binding || (shift & kAltMask) != 0) return;
    if (autoRepeat && !binding->repeats) return;
    keyCursor.clampTo(BWidth, BHeight);
    // The first key shows where the cursor stands before anything acts on
    // a cell the player cannot see.
    if (!keyCursor.visible) {
        keyCursor.visible = true;
        return;
    }
    if (binding->role == KeyRole::Button) {
        if (keyCursor.heldKey) return;  // one button key at a time, as a chord has its own key
        const int cell = cellIndex(keyCursor.column, keyCursor.row);
        imgCell_MouseMove(cell, 0, shift, kCellMiddle, kCellMiddle);
        keyCursor.heldKey = key;
        keyCursor.heldButton = binding->button;
        keyCursor.captureCell = cell;
        imgCell_MouseDown(cell, binding->button, shift, kCellMiddle, kCellMiddle);
        return;
    }
    const CursorPlace to = cursorTarget(*binding, shift, {keyCursor.column, keyCursor.row}, BWidth, BHeight);
    keyCursor.column = to.column;
    keyCursor.row = to.row;
    // A held button key drags its press along, as a held mouse button does.
    if (keyCursor.heldKey) {
        const int capture = keyCursor.captureCell;
        imgCell_MouseMove(capture, keyCursor.heldButton, shift, unitsFrom(indexColumn(capture), to.column),
                          unitsFrom(indexRow(capture), to.row));
    }
}

void frmQuarnel::Board_KeyUp(BoardKey key, int shift, bool autoRepeat) {
    if (Paused || autoRepeat || keyCursor.heldKey != key) return;
    keyCursor.heldKey.reset();
    const int capture = keyCursor.captureCell;
    imgCell_MouseUp(capture, keyCursor.heldButton, shift, unitsFrom(indexColumn(capture), keyCursor.column),
                    unitsFrom(indexRow(capture), keyCursor.row));
}

// The release of a held key went to another window: the press is let go
// without acting, as a pointer that leaves the board over the window's
// background with the button held and lets go there (a release off the
// board would still carry out a chord).
void frmQuarnel::Board_FocusLost() {
    if (!keyCursor.heldKey) return;
    keyCursor.heldKey.reset();
    const int capture = keyCursor.captureCell;
    imgCell_MouseMove(capture, keyCursor.heldButton, 0, unitsFrom(indexColumn(capture), -1),
                      unitsFrom(indexRow(capture), -1));
    Form_MouseMove(0, 0, 0.0f, 0.0f);
}

void frmQuarnel::Board_MousePress(int index) {
    keyCursor.visible = false;
    if (indexColumn(index) < BWidth && indexRow(index) < BHeight) {
        keyCursor.column = indexColumn(index);
        keyCursor.row = indexRow(index);
    }
}

}  // namespace quarnel
