#pragma once

// Two copies of the game writing the settings file at once take turns: each
// holds an exclusive lock on a small file beside it ("quarnel.cfg.lock")
// from reading the file again to renaming the new one into place, so neither
// writes over a record the other has just stored.

#include <chrono>
#include <string>

namespace quarnel {

// Long enough for any other copy to finish its write, short enough that a
// copy stuck while holding the lock (stopped in a debugger, say) does not
// hold up the close noticeably.
constexpr std::chrono::milliseconds kSettingsLockPatience{2000};

std::string settingsLockPath(const std::string& settingsPath);

class SettingsLock {
public:
    // Waits at most `patience` for the lock. When it cannot be had (a folder
    // that takes no lock file, another copy that never lets go) the caller
    // writes anyway: a save without the lock beats no save.
    explicit SettingsLock(const std::string& settingsPath,
                          std::chrono::milliseconds patience = kSettingsLockPatience);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace quarnel
