#pragma once

// The keys that play on the board, and what each does. A key that stands for
// a mouse button is pressed and released on the cell under the keyboard
// cursor through the cell handlers, so every rule of a click holds for it;
// the others move the cursor.

#include <optional>

namespace quarnel {

// The board's keys as the front end names them to the core.
enum class BoardKey { Left, Right, Up, Down, Home, End, Space, Enter, D, F, H, J, K, L };

// Modifier bits of a key event: the mouse handlers' shift mask.
constexpr int kShiftMask = 1;
constexpr int kControlMask = 2;
constexpr int kAltMask = 4;

// How far a step goes with Ctrl or Shift held.
constexpr int kLongStep = 5;

enum class KeyRole {
    Step,    // one cell towards (dc, dr); kLongStep cells with Ctrl or Shift
    RowEnd,  // the row's first (dc < 0) or last cell; with Ctrl the board's corner that way
    Button,  // a press and a release of `button` on the cursor's cell
};

struct KeyBinding {
    BoardKey key;
    KeyRole role;
    int dc = 0;
    int dr = 0;
    int button = 0;
    // A held key that the keyboard repeats: moves repeat, a button is
    // pressed once however long the key is held.
    bool repeats = false;
};

// The binding of a key; none for a key that does nothing on the board.
std::optional<KeyBinding> boardKeyBinding(BoardKey key);

}  // namespace quarnel
