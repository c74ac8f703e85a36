#include "platform/qt/day_clock.h"

#include <QTime>

#include <cmath>

namespace quarnel {

double secondsOfDay(double anchorSeconds, double elapsedSeconds) {
    const double total = anchorSeconds + elapsedSeconds;
    const double folded = std::fmod(total, kSecondsPerDay);
    // fmod keeps the sign of its argument, and rounding can land exactly on
    // the modulus; both must still read as a time of day in [0, 86400).
    if (folded < 0.0) return folded + kSecondsPerDay >= kSecondsPerDay ? 0.0 : folded + kSecondsPerDay;
    return folded >= kSecondsPerDay ? 0.0 : folded;
}

DayClock::DayClock() : DayClock(QTime::currentTime().msecsSinceStartOfDay() / 1000.0) {}

DayClock::DayClock(double anchorSeconds) : anchor_(anchorSeconds) { timer_.start(); }

double DayClock::now() const {
    return secondsOfDay(anchor_, static_cast<double>(timer_.nsecsElapsed()) / 1e9);
}

}  // namespace quarnel
