#pragma once

// What one run of the game knows about its settings file between start-up
// and close: which file it writes, and the best times as it last saw them
// there. Kept by the main window, used only by settings_file.h.

#include "storage/settings_format.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quarnel {

struct SettingsSession {
    // Start-up has chosen the file; until then a save chooses it itself.
    bool started = false;
    // The file this run writes; empty when there is none it may write.
    std::string path;
    // The folder the platform chose at start-up. When its choice changes
    // during the run (the program's folder turned read-only), saves follow.
    std::string chosenFolder;
    // The best times and holders as this run last read or wrote them in the
    // file `lastSeenPath`: a record that differs from them in that file was
    // set by another copy of the game, one that differs in memory was set (or
    // reset) by this one.
    StoredSettings lastSeen;
    std::string lastSeenPath;
    // Files that were there but could not be read: never written.
    std::vector<std::string> keptUnread;
    // The last problem told to the player, so a save does not repeat it.
    std::string lastTold;

    std::string folder() const {
        return path.empty() ? std::string() : std::filesystem::path(path).parent_path().string();
    }
};

}  // namespace quarnel
