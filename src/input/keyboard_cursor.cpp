/*
 * Works out where a moving key takes the keyboard cursor, with onBoard holding both that target
 * and the cursor's own place within the edges.
 */
#include "input/keyboard_cursor.h"

#include <algorithm>

namespace quarnel {

namespace {

// The inner max keeps the upper bound from falling below 0 on an empty board, as std::clamp
// requires.
CursorPlace onBoard(CursorPlace place, int width, int height) {
    return {std::clamp(place.column, 0, std::max(width - 1, 0)), std::clamp(place.row, 0, std::max(height - 1, 0))};
}

}  // namespace

void KeyboardCursor::clampTo(int width, int height) {
    const CursorPlace place = onBoard({column, row}, width, height);
    column = place.column;
    row = place.row;
}

CursorPlace cursorTarget(const KeyBinding& binding, int shift, CursorPlace from, int width, int height) {
    const bool control = (shift & kControlMask) != 0;
    CursorPlace to = from;
    switch (binding.role) {
    case KeyRole::Step: {
        const int length = (shift & (kShiftMask | kControlMask)) != 0 ? kLongStep : 1;
        to.column += binding.dc * length;
        to.row += binding.dr * length;
        break;
    }
    case KeyRole::RowEnd:
        to.column = binding.dc < 0 ? 0 : width - 1;
        // With Control the key goes to a corner: the first cell or the last.
        if (control) to.row = binding.dc < 0 ? 0 : height - 1;
        break;
    case KeyRole::Button:
        break;
    }
    return onBoard(to, width, height);
}

}  // namespace quarnel
