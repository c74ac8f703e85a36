#pragma once

#include "engine/flag.h"

#include <cstdint>

namespace quarnel {

// Pointer and button state shared by the cell, chord and window handlers.
struct InputState {
    std::int16_t PressedCell = -1;
    std::int16_t PointerCell = 0;
    std::int16_t LastPointerCell = 0;
    std::int16_t PointerCol = 0;
    std::int16_t PointerRow = 0;
    // The last board cell TrackPointerCell found under the pointer. Unlike
    // PointerCell no left press or release sets it to 0, so a chord whose
    // pointer leaves the board before it crosses another cell still acts on
    // the cell that took the press, not on cell 0.
    std::int16_t LastBoardCell = 0;
    Flag PointerOffBoard;
    Flag LeftDown;
    Flag RightDown;
    Flag MiddleDown;
    Flag PressArmed;
    std::int16_t LastButton = 0;
    float LastX = 0.0f;
    float LastY = 0.0f;
};

}  // namespace quarnel
