#pragma once

#include "platform/platform.h"

namespace quarnel {

constexpr int kKeyBackspace = 8;
constexpr int kKeyEnter = 13;

// The keys a box for a whole number takes: digits and Backspace go in, Enter
// runs `onEnter` (the dialog's default button) instead of going in, and any
// other key beeps. Returns the character to insert, or 0 when the key is
// swallowed.
template <typename OnEnter>
int filterNumberKey(int keyAscii, Platform& platform, OnEnter&& onEnter) {
    if (keyAscii == kKeyEnter) {
        onEnter();
        return 0;
    }
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == kKeyBackspace) return keyAscii;
    platform.beep();
    return 0;
}

}  // namespace quarnel
