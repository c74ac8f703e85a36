#pragma once

#include <cstdint>

namespace quarnel {

// The game clock: when the game started, the time shown, the last tick.
struct ClockState {
    std::int16_t TimeTenths = 0;
    float sngTime = 0.0f;
    float StartTime = 0.0f;
    float LastTickTime = 0.0f;
    std::int16_t ShownSeconds = 0;
};

}  // namespace quarnel
