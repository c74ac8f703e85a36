#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>

namespace quarnel::testing {

// Runs `act` on the next modal window (of type T) as soon as it is open, from
// inside its event loop; this is how a test answers a dialog that the code
// under test shows and waits for. Gives up quietly after about two seconds.
template <class T = QWidget>
void whenModalOpens(std::type_identity_t<std::function<void(T*)>> act) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, act = std::move(act)]() {
        T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            QPointer<T> open(modal);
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

// Answers every message box shown while it lives, from inside the box's own
// event loop, and records what each box showed. The boxes take `answers` in
// turn; once they run out, or when a box lacks the answer due, the box's
// escape button closes it, so a box nobody expected never leaves a test
// waiting. Unlike whenModalOpens, nothing outlives the scope.
class MessageBoxes {
public:
    struct Shown {
        QString text;
        QString title;
        QMessageBox::StandardButtons buttons;
    };

    explicit MessageBoxes(std::initializer_list<QMessageBox::StandardButton> answers = {})
        : answers_(answers) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { answer(); });
        timer_.start();
    }

    QList<Shown> shown;

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == answered_) return;
        answered_ = box;
        shown.append({box->text(), box->windowTitle(), box->standardButtons()});
        QAbstractButton* button = nullptr;
        if (!answers_.empty()) {
            button = box->button(answers_.front());
            answers_.pop_front();
        }
        if (!button) button = box->escapeButton();
        if (button) button->click();
        else box->close();
    }

    std::deque<QMessageBox::StandardButton> answers_;
    QPointer<QMessageBox> answered_;
    QTimer timer_;
};

}  // namespace quarnel::testing
