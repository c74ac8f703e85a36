#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;
class QWidget;

namespace quarnel {

class QtPlatform;

// SIGTERM (a logout, a system shutdown), SIGINT (Ctrl+C in a terminal) and
// SIGHUP (the terminal closed) end the game the way its close box does, so
// the options and records are saved. The handler only writes the signal's
// number to a pipe (all a signal handler may safely do); the event loop
// reads it and calls `onQuit` on the user-interface thread. One at a time;
// the signals' previous handling comes back when it is destroyed.
class QuitSignals : public QObject {
    Q_OBJECT

public:
    explicit QuitSignals(std::function<void()> onQuit, QObject* parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    void readSignals();

    std::function<void()> onQuit_;
    QSocketNotifier* notifier_ = nullptr;
    int readEnd_ = -1;
    bool quitting_ = false;
};

// Ends the game as a player would before closing it: a message box or file
// dialog is answered with its Escape button, a record being typed in
// "Congratulations" is stored as its OK button stores it, every other dialog
// is closed, and then the main window through its close handler. Each step
// runs once the event loop has left the dialog the step before closed, so no
// handler is cut off half way. `closed` runs when the main window has closed.
void closeGameForQuit(QtPlatform& platform, QWidget& mainWindow, std::function<void()> closed);

}  // namespace quarnel
