#include "storage/settings_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace quarnel {

namespace {

constexpr std::chrono::milliseconds kRetryInterval{10};

}  // namespace

std::string settingsLockPath(const std::string& settingsPath) { return settingsPath + ".lock"; }

SettingsLock::SettingsLock(const std::string& settingsPath, std::chrono::milliseconds patience) {
    // The lock file is never removed: a copy removing it while another waits
    // on it would let a third lock a new file, and two would write at once.
    // O_NONBLOCK: a pipe put in its place must not stop the save.
    fd_ = ::open(settingsLockPath(settingsPath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(kRetryInterval);
    }
}

SettingsLock::~SettingsLock() {
    if (fd_ < 0) return;
    if (held_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

}  // namespace quarnel
