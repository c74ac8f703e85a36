#pragma once

// Where the settings file lives, and reading and writing it whole. The
// format itself is in settings_format.h.
//
// The file lives in the platform's settings folder: the program's own while
// it can be written, else the user's configuration folder. When both folders
// hold one, start-up reads the newer, so the records of a run that had to
// save in the user's folder are not lost once the program's folder can be
// written again, and a first run in the user's folder starts from the
// program folder's file. A file that is there but cannot be read is never
// written over: the settings go to the user's folder instead.

#include "storage/safe_file_write.h"
#include "storage/settings_format.h"
#include "storage/settings_session.h"

#include <string>

namespace quarnel {

class Platform;

constexpr const char* kSettingsFileName = "quarnel.cfg";
// Far beyond the 19 records, which are all that is ever looked at; a bigger
// file is not a settings file and is left alone.
constexpr std::size_t kSettingsReadLimit = 64 * 1024;

// The settings file in `folder`; empty when there is no folder.
std::string settingsFileIn(const std::string& folder);

// Start-up: chooses the file this run reads and the one it writes, tells the
// player once (one message) of every file that cannot be read and of a
// folder that cannot be used, and gives the checked settings read.
StoredSettings loadSettings(Platform& platform, SettingsSession& session);

// Writes `live` to the session's file under the settings lock, with the best
// times another copy of the game stored there meanwhile (see
// settings_merge.h). On success `live` holds the best times written. When the
// file cannot be written it goes to the user's folder, saying where; when it
// cannot be saved at all the player is told, with the path and the reason,
// unless that was already said, and the old file stays as it was.
bool saveSettings(Platform& platform, SettingsSession& session, StoredSettings& live,
                  const WriteBytes& write = writeAllBytes);

}  // namespace quarnel
