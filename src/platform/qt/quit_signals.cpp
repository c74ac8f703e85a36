#include "platform/qt/quit_signals.h"

#include "platform/qt/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace quarnel {

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalCount = static_cast<int>(std::size(kQuitSignals));

// Read by the handler, so lock-free: no lock may be taken inside a handler.
std::atomic<int> signalWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction previousActions[kSignalCount];

extern "C" void onQuitSignal(int number) {
    const int savedErrno = errno;
    const int fd = signalWriteEnd.load();
    if (fd >= 0) {
        const char byte = static_cast<char>(number);
        // A full pipe already holds a request to quit: nothing is lost.
        (void)::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

// Steps enough for every dialog the game can have open at once, with a
// message box over one of them; a close that is still refused after that
// many ends the program without the close handler rather than never.
constexpr int kMostQuitSteps = 32;

bool answerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    return true;
}

bool storeTypedRecord(QtPlatform& platform) {
    QWidget* record = platform.window(WindowId::Congratulations);
    if (!record || !record->isVisible() || record->property(kClosedProperty).toBool()) return false;
    if (auto* ok = record->findChild<QAbstractButton*>("cmdOK"))
        ok->click();
    else
        record->close();
    return true;
}

bool closeOpenDialog(QtPlatform& platform) {
    QWidget* dialog = platform.openDialog();
    if (!dialog) return false;
    dialog->close();
    return true;
}

void quitStep(QtPlatform* platform, QPointer<QWidget> main, std::function<void()> closed, int stepsLeft);

// The next step waits for the event loop, so a dialog's exec() that the
// last step ended has returned before anything else is closed.
void nextQuitStep(QtPlatform* platform, QPointer<QWidget> main, std::function<void()> closed, int stepsLeft) {
    QTimer::singleShot(0, main, [=] { quitStep(platform, main, closed, stepsLeft - 1); });
}

void quitStep(QtPlatform* platform, QPointer<QWidget> main, std::function<void()> closed, int stepsLeft) {
    if (!main) return;
    if (stepsLeft > 0 && (answerModal() || storeTypedRecord(*platform) || closeOpenDialog(*platform))) {
        nextQuitStep(platform, main, closed, stepsLeft);
        return;
    }
    if (main->close() || stepsLeft == 0) {
        if (closed) closed();
        return;
    }
    // Refused: something still holds the window; look again.
    nextQuitStep(platform, main, closed, stepsLeft);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit, QObject* parent)
    : QObject(parent), onQuit_(std::move(onQuit)) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    signalWriteEnd.store(ends[1]);
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::readSignals);

    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the game's own file I/O need not
    // expect EINTR.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kQuitSignals[i], &action, &previousActions[i]);
}

QuitSignals::~QuitSignals() {
    if (readEnd_ < 0) return;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kQuitSignals[i], &previousActions[i], nullptr);
    const int writeEnd = signalWriteEnd.exchange(-1);
    ::close(writeEnd);
    ::close(readEnd_);
}

void QuitSignals::readSignals() {
    char bytes[64];
    while (::read(readEnd_, bytes, sizeof bytes) > 0) {
    }
    // A second signal while the game is closing changes nothing.
    if (quitting_) return;
    quitting_ = true;
    if (onQuit_) onQuit_();
}

void closeGameForQuit(QtPlatform& platform, QWidget& mainWindow, std::function<void()> closed) {
    quitStep(&platform, QPointer<QWidget>(&mainWindow), std::move(closed), kMostQuitSteps);
}

}  // namespace quarnel
