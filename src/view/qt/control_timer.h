#pragma once

#include "engine/controls.h"
#include "platform/hot_path.h"

#include <QBasicTimer>
#include <QObject>

class QTimerEvent;

namespace quarnel {

// The timer of a core TimerControl (the game clock's, the hint's), brought in
// line with the control after every event. Its timer event calls the
// handler itself: a QTimer would pass it on through its timeout signal and a
// connected functor, and the clock's tick, 40 times a second, finds all that
// code cold after 25 ms of idling and pays for every page of it. For the same
// reason the handler is a member function called straight, not through a
// function object whose code lies elsewhere.
class ControlTimer : public QObject {
public:
    template <auto Handler>
    struct Calls {};

    // At every timeout, calls `Handler` (a member function taking nothing) on
    // `owner`.
    template <class Owner, void (Owner::*Handler)()>
    ControlTimer(Qt::TimerType type, Owner& owner, Calls<Handler>)
        : type_(type), owner_(&owner), call_(&call<Owner, Handler>) {}

    // Starts or stops the timer as `control` says. A new interval restarts a
    // running timer: it is set only when it changed, or a stream of mouse
    // moves would hold the clock's ticks off.
    void sync(const TimerControl& control);
    void stop() { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    template <class Owner, void (Owner::*Handler)()>
    QUARNEL_HOT static void call(void* owner) {
        (static_cast<Owner*>(owner)->*Handler)();
    }
    void start() { timer_.start(interval_, type_, this); }

    Qt::TimerType type_;
    void* owner_;
    void (*call_)(void*);
    QBasicTimer timer_;
    int interval_ = 0;
};

}  // namespace quarnel
