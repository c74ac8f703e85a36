#pragma once

#include "input/board_keys.h"

#include <optional>

namespace quarnel {

// The keyboard's place on the board. It is hidden until a board key is used
// and hidden again when the mouse presses a cell; hidden, it keeps its place.
struct KeyboardCursor {
    bool visible = false;
    int column = 0;
    int row = 0;

    // The button key holding a press: the key, the button it stands for and
    // the cell that took the press, which hears every move and the release,
    // as the cell that takes a mouse press does.
    std::optional<BoardKey> heldKey;
    int heldButton = 0;
    int captureCell = 0;

    // Keeps the place on a board of this size.
    void clampTo(int width, int height);
};

// Where a moving key takes the cursor on a width x height board; the cursor
// stops at the edges.
struct CursorPlace {
    int column = 0;
    int row = 0;
    friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};
CursorPlace cursorTarget(const KeyBinding& binding, int shift, CursorPlace from, int width, int height);

}  // namespace quarnel
