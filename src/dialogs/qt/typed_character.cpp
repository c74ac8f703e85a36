#include "dialogs/qt/typed_character.h"

namespace quarnel {

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

}  // namespace

std::optional<int> typedCharacter(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Backspace:
        return kBackspace;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty()) return std::nullopt;
    // The whole character, not its first UTF-16 half: a key may type one
    // beyond the Basic Multilingual Plane (an emoji), which the filters must
    // see as itself.
    const char32_t code = text.toUcs4().value(0);
    // Tab, Escape, Delete and the like move, close or edit; they are not
    // characters typed.
    if (code < 32 || code == 127) return std::nullopt;
    return static_cast<int>(code);
}

}  // namespace quarnel
