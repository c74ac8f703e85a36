#pragma once

#include <cstdint>

namespace quarnel {

// Times are counted in tenths of a second. The clock stops at 999.9 seconds,
// and the same value stands for a best time not yet set: a game that ends at
// the ceiling never beats it.
constexpr std::int16_t kTimeCeilingTenths = 9999;

}  // namespace quarnel
