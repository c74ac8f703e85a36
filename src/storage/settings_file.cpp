#include "storage/settings_file.h"

#include "platform/platform.h"
#include "storage/file_bytes.h"

namespace quarnel {

namespace {

constexpr const char* kNoFolder = "there is no folder in which they can be kept";

std::string notSavedText(const std::string& path, const std::string& reason) {
    const std::string where = path.empty() ? std::string() : " in " + path;
    return "Your options and best times could not be saved" + where + ": " + reason + ".";
}

}  // namespace

std::string settingsFilePath(const Platform& platform) {
    const std::string folder = platform.settingsFolder();
    if (folder.empty()) return {};
    return folder + "/" + kSettingsFileName;
}

StoredSettings loadSettings(const Platform& platform) {
    const std::string path = settingsFilePath(platform);
    // Bytes past the 19th record are never looked at, so none are read.
    return readSettings(path.empty() ? std::vector<std::uint8_t>() : readFileBytes(path, kSettingsFileSize));
}

void saveSettings(Platform& platform, const StoredSettings& settings, const WriteBytes& write) {
    const std::string path = settingsFilePath(platform);
    if (path.empty()) {
        platform.messageBox(notSavedText(path, kNoFolder), MessageButtons::OK);
        return;
    }
    const std::vector<std::uint8_t> bytes = writeSettings(settings);
    const WriteOutcome outcome = replaceFileSafely(path, bytes, write);
    if (!outcome.written) platform.messageBox(notSavedText(path, outcome.reason), MessageButtons::OK);
}

}  // namespace quarnel
