#pragma once

namespace quarnel {

// Decides when a long loop on the user-interface thread hands pending events
// to the window system. Asking the window system for events costs far more
// than one pass of the 3BV search, so the loop asks only when `interval`
// seconds have passed since it last did: 200 times a second, which a user
// cannot tell from after every pass.
class EventThrottle {
public:
    explicit EventThrottle(double intervalSeconds) : interval_(intervalSeconds) {}

    // Whether to let events run now, given the platform clock (seconds since
    // midnight): the first time asked, and whenever at least the interval has
    // passed since the last time, or the clock has gone back (it starts again
    // from 0 at midnight).
    bool due(double now) {
        if (started_ && now >= last_ && now - last_ < interval_) return false;
        started_ = true;
        last_ = now;
        return true;
    }

private:
    double interval_;
    double last_ = 0.0;
    bool started_ = false;
};

}  // namespace quarnel
