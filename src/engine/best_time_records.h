#pragma once

#include "engine/time_ceiling.h"

#include <array>
#include <cstdint>
#include <string>

namespace quarnel {

// One level's best time and who holds it.
struct BestTime {
    std::int16_t time = kTimeCeilingTenths;  // tenths of a second
    std::string name;
};

// Beginner, Intermediate, Expert.
using BestTimeRecords = std::array<BestTime, 3>;

}  // namespace quarnel
