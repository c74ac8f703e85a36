/*
 * Turns a board key into its action by searching one constant table, whose rows come from three
 * helpers, one per role, that zero the fields the role does not use.
 */
#include "input/board_keys.h"

#include "input/mouse_buttons.h"

namespace quarnel {

namespace {

constexpr KeyBinding step(BoardKey key, int dc, int dr) { return {key, KeyRole::Step, dc, dr, 0, true}; }
constexpr KeyBinding rowEnd(BoardKey key, int dc) { return {key, KeyRole::RowEnd, dc, 0, 0, true}; }
// Not repeating: Board_KeyDown drops the repeats of a held Space, so one hold gives one press.
constexpr KeyBinding button(BoardKey key, int code) { return {key, KeyRole::Button, 0, 0, code, false}; }

// The arrows, and h/j/k/l for hands that stay on the letters.
constexpr KeyBinding kBoardKeys[] = {
    step(BoardKey::Left, -1, 0),  step(BoardKey::H, -1, 0),
    step(BoardKey::Right, 1, 0),  step(BoardKey::L, 1, 0),
    step(BoardKey::Up, 0, -1),    step(BoardKey::K, 0, -1),
    step(BoardKey::Down, 0, 1),   step(BoardKey::J, 0, 1),
    rowEnd(BoardKey::Home, -1),   rowEnd(BoardKey::End, 1),
    button(BoardKey::Space, kLeftButton),
    button(BoardKey::Enter, kLeftButton),
    button(BoardKey::F, kRightButton),
    button(BoardKey::D, kMiddleButton),
};

}  // namespace

std::optional<KeyBinding> boardKeyBinding(BoardKey key) {
    // The first match wins, so a second row for the same key would have no effect.
    for (const KeyBinding& binding : kBoardKeys)
        if (binding.key == key) return binding;
    // Every BoardKey enumerator has a row now; one added without a row ends here and is ignored.
    return std::nullopt;
}

}  // namespace quarnel
