#pragma once

#include <QKeyEvent>

#include <optional>

namespace quarnel {

// The character a key press types, as the dialogs' key filters see it: its
// Unicode code point, 13 for Enter and 8 for Backspace; nothing for keys that
// type no character (Tab, Escape, Delete, arrows) and for shortcuts with
// Control, Meta or Alt.
std::optional<int> typedCharacter(const QKeyEvent& event);

}  // namespace quarnel
