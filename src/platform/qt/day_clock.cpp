#include "platform/qt/day_clock.h"

#include <QTime>

#include <cmath>

namespace quarnel {

double secondsOfDay(double anchorSeconds, double elapsedSeconds) {
    const double total = anchorSeconds + elapsedSeconds;
    // Within the day, as every reading but those of a game that runs over
    // midnight is: fmod would give the same value, at a call's cost each tick.
    if (total >= 0.0 && total < kSecondsPerDay) return total;
    const double folded = std::fmod(total, kSecondsPerDay);
    // fmod keeps the sign of its argument, and rounding can land exactly on
    // the modulus; both must still read as a time of day in [0, 86400).
    if (folded < 0.0) return folded + kSecondsPerDay >= kSecondsPerDay ? 0.0 : folded + kSecondsPerDay;
    return folded >= kSecondsPerDay ? 0.0 : folded;
}

DayClock::DayClock() : DayClock(QTime::currentTime().msecsSinceStartOfDay() / 1000.0) {}

DayClock::DayClock(double anchorSeconds) : anchor_(anchorSeconds), start_(std::chrono::steady_clock::now()) {}

double DayClock::now() const {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    return secondsOfDay(anchor_, elapsed.count());
}

}  // namespace quarnel
