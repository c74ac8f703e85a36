/*
 * Mirrors a core control in a Qt timer; repeating an unchanged control leaves the countdown alone.
 */
#include "view/qt/control_timer.h"

#include <QTimerEvent>

namespace quarnel {

void ControlTimer::sync(const TimerControl& control) {
    if (interval_ != control.interval) {
        // Kept even while the timer is stopped, since start() reads it later.
        interval_ = control.interval;
        if (timer_.isActive()) start();
    }
    if (control.enabled && !timer_.isActive())
        start();
    else if (!control.enabled && timer_.isActive())
        timer_.stop();
}

QUARNEL_HOT void ControlTimer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    call_(owner_);
}

}  // namespace quarnel
