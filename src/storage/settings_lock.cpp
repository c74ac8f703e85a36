#include "storage/settings_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace quarnel {

namespace {

// Only while another copy holds the lock.
constexpr std::chrono::milliseconds kRetryInterval{1};

// A lock request for the lock file's first byte.
struct flock firstByte(short type) {
    struct flock turn = {};
    turn.l_type = type;
    turn.l_whence = SEEK_SET;
    turn.l_start = 0;
    turn.l_len = 1;
    return turn;
}

// The turn to take the lock next: a lock on the lock file's first byte, of
// the open file (not the process, so that threads take turns too). A copy
// that saves again and again lets go of the lock only for a moment, which a
// copy that tries now and then would seldom catch; holding the turn while it
// waits makes the other wait for it in turn. A file system that has no such
// locks counts as giving the turn at once, as before there were turns.
bool takeTurn(int fd) {
    struct flock turn = firstByte(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &turn) == 0) return true;
    return errno != EAGAIN && errno != EACCES && errno != EINTR;
}

void giveTurn(int fd) {
    struct flock turn = firstByte(F_UNLCK);
    ::fcntl(fd, F_OFD_SETLK, &turn);
}

}  // namespace

std::string settingsLockPath(const std::string& settingsPath) { return settingsPath + ".lock"; }

SettingsLock::SettingsLock(const std::string& settingsPath, std::chrono::milliseconds patience) {
    // The lock file is never removed: a copy removing it while another waits
    // on it would let a third lock a new file, and two would write at once.
    // O_NONBLOCK: a pipe put in its place must not stop the save.
    fd_ = ::open(settingsLockPath(settingsPath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    bool turn = false;
    for (;;) {
        if (!turn) turn = takeTurn(fd_);
        if (turn && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            break;
        }
        if (turn && errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(kRetryInterval);
    }
    // Whoever waits next may take the lock as soon as it is free.
    if (turn) giveTurn(fd_);
}

SettingsLock::~SettingsLock() {
    if (fd_ < 0) return;
    if (held_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

}  // namespace quarnel
