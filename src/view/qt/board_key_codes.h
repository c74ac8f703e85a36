#pragma once

#include "input/board_keys.h"

#include <Qt>

#include <optional>

namespace quarnel {

// The board key of a Qt key code; none for a key the board leaves to the
// window (the menus' shortcuts, Tab, Escape).
std::optional<BoardKey> boardKeyOf(int qtKey);

// The handlers' shift mask of Qt's modifiers: 1 Shift, 2 Ctrl, 4 Alt.
int shiftCodes(Qt::KeyboardModifiers modifiers);

}  // namespace quarnel
