#include "platform/qt/day_clock.h"

#include "platform/hot_path.h"

#include <QTime>

#include <cmath>
#include <ctime>

namespace quarnel {

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

QUARNEL_HOT std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

}  // namespace

QUARNEL_HOT double secondsOfDay(double anchorSeconds, double elapsedSeconds) {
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

DayClock::DayClock(double anchorSeconds) : anchor_(anchorSeconds), start_(monotonicNanoseconds()) {}

QUARNEL_HOT double DayClock::now() const {
    const double elapsed =
        static_cast<double>(monotonicNanoseconds() - start_) / static_cast<double>(kNanosecondsPerSecond);
    return secondsOfDay(anchor_, elapsed);
}

}  // namespace quarnel
