#include "storage/settings_file.h"

#include "platform/platform.h"
#include "storage/file_bytes.h"
#include "storage/settings_lock.h"
#include "storage/settings_merge.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace quarnel {

namespace {

constexpr const char* kNoFolder = "there is no folder in which they can be kept";
constexpr const char* kNotSaved = "Your options and best times will not be saved.";
constexpr const char* kOnlyUnreadable = "the settings file there cannot be read";

std::string notSavedText(const std::string& path, const std::string& reason) {
    const std::string where = path.empty() ? std::string() : " in " + path;
    return "Your options and best times could not be saved" + where + ": " + reason + ".";
}

std::string unreadableText(const std::string& path, const std::string& reason) {
    return "The settings file " + path + " cannot be read: " + reason + ". It is left as it is.";
}

bool isUnreadable(const FileRead& read) { return !read.read() && read.status != FileReadStatus::Missing; }

bool keptUnread(const SettingsSession& session, const std::string& path) {
    return std::find(session.keptUnread.begin(), session.keptUnread.end(), path) != session.keptUnread.end();
}

// True when the file at `a` was modified after the one at `b`.
bool modifiedLater(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
    if (first.st_mtim.tv_sec != second.st_mtim.tv_sec) return first.st_mtim.tv_sec > second.st_mtim.tv_sec;
    return first.st_mtim.tv_nsec > second.st_mtim.tv_nsec;
}

// Why the folder cannot take the settings file; empty when it can (made
// when missing, so the player hears at start-up, not after the play).
std::string folderProblem(const std::string& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return {};
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) return {};
    const std::string reason = error ? systemErrorText(error.value()) : systemErrorText(ENOTDIR);
    return "The folder " + folder + " could not be created: " + reason;
}

// The user's folder when the settings may go there instead of `path`.
std::string userFallback(const Platform& platform, const SettingsSession& session, const std::string& path) {
    const std::string user = settingsFileIn(platform.userSettingsFolder());
    if (user.empty() || user == path || keptUnread(session, user)) return {};
    return user;
}

StoredSettings settingsOf(const FileRead& read) {
    return readSettings(read.read() ? std::span<const std::uint8_t>(read.bytes) : std::span<const std::uint8_t>());
}

void tell(Platform& platform, const std::vector<std::string>& parts) {
    if (parts.empty()) return;
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "\n\n") + part;
    platform.messageBox(text, MessageButtons::OK);
}

// A failure the player was already told of is not told again.
void tellOnce(Platform& platform, SettingsSession& session, const std::string& reason, const std::string& text) {
    if (reason == session.lastTold) return;
    session.lastTold = reason;
    platform.messageBox(text, MessageButtons::OK);
}

struct Merged {
    WriteOutcome outcome;
    StoredSettings written;
};

// Under the lock: the file as it is now, merged with `live`, replaces it.
// A file that is there but cannot be read is not written over.
Merged writeMerged(SettingsSession& session, const std::string& path, const StoredSettings& live,
                   const WriteBytes& write) {
    const SettingsLock lock(path);
    const FileRead current = readFileSafely(path, kSettingsReadLimit);
    if (isUnreadable(current)) {
        session.keptUnread.push_back(path);
        return {{false, current.reason}, {}};
    }
    StoredSettings settings = live;
    // A file gone since start-up is simply made anew from this copy's state.
    if (current.read()) {
        const StoredSettings inFile = settingsOf(current);
        settings = path == session.lastSeenPath ? mergeSettings(live, session.lastSeen, inFile)
                                                : mergeSettings(live, inFile);
    }
    const std::vector<std::uint8_t> bytes = writeSettings(settings);
    Merged merged{replaceFileSafely(path, bytes, write), settings};
    if (merged.outcome.written) {
        // What the next write compares with: the file as written, read back
        // the way a reader sees it.
        session.lastSeen = readSettings(bytes);
        session.lastSeenPath = path;
    }
    return merged;
}

}  // namespace

std::string settingsFileIn(const std::string& folder) {
    if (folder.empty()) return {};
    return folder + "/" + kSettingsFileName;
}

StoredSettings loadSettings(Platform& platform, SettingsSession& session) {
    session = SettingsSession{};
    session.started = true;
    session.chosenFolder = platform.settingsFolder();
    std::vector<std::string> problems;
    if (session.chosenFolder.empty()) {
        const std::string reason = kNoFolder;
        session.lastTold = reason;
        tell(platform, {"Your options and best times cannot be saved: " + reason + "."});
        session.lastSeen = readSettings({});
        return session.lastSeen;
    }

    // The other file start-up looks at: the user folder's beside the
    // program's, or the program folder's for a run in the user's folder.
    const std::string& user = platform.userSettingsFolder();
    const std::string program = platform.programFolder();
    const std::string home = settingsFileIn(session.chosenFolder);
    std::string other;
    if (!user.empty() && user != session.chosenFolder)
        other = settingsFileIn(user);
    else if (user == session.chosenFolder && !program.empty() && program != user)
        other = settingsFileIn(program);

    const FileRead homeRead = readFileSafely(home, kSettingsReadLimit);
    const FileRead otherRead = other.empty() ? FileRead{} : readFileSafely(other, kSettingsReadLimit);
    const bool useOther = otherRead.read() && (!homeRead.read() || modifiedLater(other, home));
    const StoredSettings settings = settingsOf(useOther ? otherRead : homeRead);

    session.path = home;
    if (isUnreadable(homeRead)) {
        session.keptUnread.push_back(home);
        session.path = userFallback(platform, session, home);
        if (session.path.empty()) session.lastTold = kOnlyUnreadable;
        problems.push_back(unreadableText(home, homeRead.reason) +
                           (session.path.empty() ? std::string(" ") + kNotSaved
                                                 : " Your options and best times are kept in " + session.path +
                                                       " instead."));
    }
    if (isUnreadable(otherRead)) {
        session.keptUnread.push_back(other);
        problems.push_back(unreadableText(other, otherRead.reason));
    }
    if (!session.path.empty()) {
        if (const std::string problem = folderProblem(session.folder()); !problem.empty()) {
            // Still tried at each save: the folder may be made meanwhile.
            session.lastTold = problem;
            problems.push_back(problem + ". " + kNotSaved);
        }
    }
    tell(platform, problems);

    // A save compares with the file it writes as this run first saw it: the
    // one read, or a missing one, which reads as every default.
    const std::string source = useOther ? other : (homeRead.read() ? home : std::string());
    const FileRead& written = session.path == home ? homeRead : otherRead;
    if (!session.path.empty() && session.path == source) {
        session.lastSeenPath = session.path;
        session.lastSeen = settings;
    } else if (!session.path.empty() && written.status == FileReadStatus::Missing &&
               (session.path == home || session.path == other)) {
        session.lastSeenPath = session.path;
        session.lastSeen = readSettings({});
    }
    return settings;
}

bool saveSettings(Platform& platform, SettingsSession& session, StoredSettings& live, const WriteBytes& write) {
    if (!session.started) loadSettings(platform, session);

    std::string path = session.path;
    std::string movedFrom;
    // The platform moves the settings out of the program's folder once that
    // can no longer be written; the save follows it and says where.
    const std::string now = platform.settingsFolder();
    if (!now.empty() && now != session.chosenFolder && path == settingsFileIn(session.chosenFolder) &&
        !keptUnread(session, settingsFileIn(now))) {
        movedFrom = session.chosenFolder;
        path = settingsFileIn(now);
    }
    if (path.empty()) {
        const std::string reason = session.chosenFolder.empty() ? kNoFolder : kOnlyUnreadable;
        tellOnce(platform, session, reason, notSavedText({}, reason));
        return false;
    }

    Merged merged = writeMerged(session, path, live, write);
    if (!merged.outcome.written) {
        const std::string fallback = userFallback(platform, session, path);
        Merged instead = fallback.empty() ? Merged{} : writeMerged(session, fallback, live, write);
        if (!instead.outcome.written) {
            tellOnce(platform, session, merged.outcome.reason, notSavedText(path, merged.outcome.reason));
            return false;
        }
        platform.messageBox(notSavedText(path, merged.outcome.reason) + " They are saved in " + fallback +
                                " instead.",
                            MessageButtons::OK);
        session.path = fallback;
        takeBestTimes(live, instead.written);
        return true;
    }
    if (!movedFrom.empty()) {
        platform.messageBox("The folder " + movedFrom +
                                " can no longer be written, so your options and best times are saved in " + path +
                                " instead.",
                            MessageButtons::OK);
        session.chosenFolder = now;
    }
    session.path = path;
    takeBestTimes(live, merged.written);
    return true;
}

}  // namespace quarnel
