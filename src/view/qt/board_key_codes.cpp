/*
 * Turns Qt key codes and modifier flags into the board's own keys and shift mask, by a search
 * through a fixed table and a test for each modifier.
 */
#include "view/qt/board_key_codes.h"

namespace quarnel {

namespace {

struct KeyCode {
    int qtKey;
    BoardKey key;
};

// Return and the keypad's Enter are one key to a player.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Left, BoardKey::Left},   {Qt::Key_Right, BoardKey::Right}, {Qt::Key_Up, BoardKey::Up},
    {Qt::Key_Down, BoardKey::Down},   {Qt::Key_Home, BoardKey::Home},   {Qt::Key_End, BoardKey::End},
    {Qt::Key_Space, BoardKey::Space}, {Qt::Key_Return, BoardKey::Enter}, {Qt::Key_Enter, BoardKey::Enter},
    {Qt::Key_D, BoardKey::D},         {Qt::Key_F, BoardKey::F},         {Qt::Key_H, BoardKey::H},
    {Qt::Key_J, BoardKey::J},         {Qt::Key_K, BoardKey::K},         {Qt::Key_L, BoardKey::L},
};

}  // namespace

std::optional<BoardKey> boardKeyOf(int qtKey) {
    for (const KeyCode& code : kKeyCodes)
        if (code.qtKey == qtKey) return code.key;
    return std::nullopt;
}

// The bits are independent, so Shift and Ctrl together give 1 | 2 = 3. Other modifiers, such as
// Qt's keypad flag, add nothing to the result.
int shiftCodes(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShiftMask : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? kControlMask : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? kAltMask : 0);
}

}  // namespace quarnel
