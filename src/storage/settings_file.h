#pragma once

// Where the settings file lives, and reading and writing it whole. The
// format itself is in settings_format.h.

#include <string>

#include "storage/safe_file_write.h"
#include "storage/settings_format.h"

namespace quarnel {

class Platform;

constexpr const char* kSettingsFileName = "quarnel.cfg";

// The settings file in the platform's settings folder; empty when the
// platform has no folder for it.
std::string settingsFilePath(const Platform& platform);

// The checked settings in the file; a missing or unreadable file reads as
// no bytes at all, which gives every default.
StoredSettings loadSettings(const Platform& platform);

// Replaces the file with these settings. When that fails the user is told
// once, with the reason, and the old file stays as it was.
void saveSettings(Platform& platform, const StoredSettings& settings,
                  const WriteBytes& write = writeAllBytes);

}  // namespace quarnel
