#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace quarnel::testing {

// Runs `act` on the next modal window as soon as it is open, from inside its
// event loop; this is how a test answers a dialog that the code under test
// shows and waits for. Gives up quietly after about two seconds.
inline void whenModalOpens(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act = std::move(act)]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            QPointer<QWidget> open(modal);
            act(modal);
            // A failed check inside `act` must not leave the test waiting
            // for a dialog nobody will close.
            if (open && open->isVisible()) open->close();
        } else if (++*tries > 400) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

}  // namespace quarnel::testing
