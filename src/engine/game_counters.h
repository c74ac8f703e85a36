#pragma once

#include <cstdint>

namespace quarnel {

// The click counters stop here: three digits in the statistics window.
constexpr std::int16_t kClickCeiling = 999;

// What the counters and the statistics figures count for the game in play.
struct GameCounters {
    std::int16_t int3BV = 0;
    std::int16_t intSolved3BV = 0;
    std::int16_t intLeftClicks = 0;
    std::int16_t intMiddleClicks = 0;
    std::int16_t intRightClicks = 0;
    std::int16_t MinesLeft = 0;  // the left counter: mines less flags
    // Every click as the three counters would count it with "Only count
    // useful clicks" off and on, whichever is chosen, and without their
    // ceiling: the history compares the two (correctness, throughput).
    std::int32_t allClicks = 0;
    std::int32_t usefulClicks = 0;
};

}  // namespace quarnel
