#pragma once

#include <cstdint>

namespace quarnel {

constexpr double kSecondsPerDay = 86400.0;

// The reading of a wall clock that showed `anchorSeconds` past midnight
// `elapsedSeconds` ago: it passes midnight back to 0 as a wall clock does.
double secondsOfDay(double anchorSeconds, double elapsedSeconds);

// Seconds since midnight, read from a monotonic timer anchored once to the
// local time of day. Changes of the system clock (daylight saving, manual
// setting, time synchronisation) therefore never make the game clock jump;
// only real elapsed time moves it.
class DayClock {
public:
    // Anchored to the current local time of day.
    DayClock();
    explicit DayClock(double anchorSeconds);

    double now() const;

private:
    double anchor_;
    // The monotonic clock read straight from the C library, in nanoseconds:
    // the game reads it at every tick, when the code on the way is cold, and
    // QElapsedTimer or the standard clock would each add a call into one more
    // library on the way to the same reading.
    std::int64_t start_;
};

}  // namespace quarnel
