#pragma once

// The program's own options beyond the game: conveniences such as where the
// main window stood. They live in a small text file of their own, one
// "key=value" line each, so that the settings file keeps its fixed records.
// The file is only a convenience: whatever is in it, reading gives usable
// options, and a file that cannot be read or written changes nothing else.

#include "engine/zoom.h"
#include "storage/safe_file_write.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quarnel {

constexpr const char* kOptionsFileName = "quarnel-options.txt";
// Far beyond any options this program writes; a bigger file is not its own.
constexpr std::size_t kOptionsFileLimit = 64 * 1024;

// Window coordinates the window systems can address at all; a stored value
// outside them is a damaged file, not a place.
constexpr int kWindowCoordinateMin = -32768;
constexpr int kWindowCoordinateMax = 32767;

constexpr const char* kWindowXKey = "window.x";
constexpr const char* kWindowYKey = "window.y";
// The folders the file dialogs last showed: one for board files, one for
// skin bitmaps, one for replay files.
constexpr const char* kBoardsFolderKey = "folder.boards";
constexpr const char* kSkinsFolderKey = "folder.skins";
constexpr const char* kReplaysFolderKey = "folder.replays";
// "No-&guess boards", and whether the player was told that such games enter
// no best time (told once, ever).
constexpr const char* kNoGuessKey = "game.no_guess";
constexpr const char* kNoGuessToldKey = "game.no_guess_told";
// The multiple the player chose for the game area, kMinZoom to kMaxZoom.
constexpr const char* kZoomKey = "view.zoom";

// The top-left corner of the main window's outer frame, in device-independent
// pixels of the desktop.
struct WindowPosition {
    int x = 0;
    int y = 0;

    friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

// The options in the file, checked. Keys this version does not know are kept
// with their values as they were, in their order, so that an older program
// rewriting the file does not wipe a later version's options.
struct StoredOptions {
    std::optional<WindowPosition> window;  // none until both coordinates are valid
    // Empty when none is stored. A folder whose name cannot stand on a line
    // of its own as it is (a line break, blanks at either end) is not
    // written.
    std::string boardsFolder;
    std::string skinsFolder;
    std::string replaysFolder;
    // Written only when true; "1" or "0" when read, anything else passed over.
    bool noGuess = false;
    bool noGuessTold = false;
    std::optional<int> zoom;  // none unless a valid one is stored
    std::vector<std::pair<std::string, std::string>> unknown;

    friend bool operator==(const StoredOptions&, const StoredOptions&) = default;
};

// Any bytes read as options: lines that are not "key=value", and values of
// known keys that are not integers in range, are passed over. A later line
// for a key replaces an earlier one.
StoredOptions readOptions(std::span<const std::uint8_t> bytes);

// The file's bytes: the known options, then the unknown ones, one a line.
std::vector<std::uint8_t> writeOptions(const StoredOptions& options);

// The options in the file at `path` as the base of an update: none when a
// file is there that cannot be read, which a rewrite would destroy.
std::optional<StoredOptions> optionsToUpdate(const std::string& path);

// The options file in `folder`; empty when there is no folder.
std::string optionsFilePath(const std::string& folder);

// The options in the file at `path`; a missing, unreadable or oversized file
// (or an empty path) reads as no options.
StoredOptions loadOptions(const std::string& path);

// Replaces the file at `path` with these options, through a new file beside
// it, so a failed write leaves the old file whole.
WriteOutcome saveOptions(const std::string& path, const StoredOptions& options,
                         const WriteBytes& write = writeAllBytes);

// Changes one option in the file at `path`, keeping the others: `change`
// edits the options read and says whether anything changed, and only then is
// the file written. A file that is there but cannot be read is left alone (a
// rewrite would lose what it holds); a missing one starts from no options.
// Each option is only a convenience, so nothing is reported.
void updateOptions(const std::string& path, const std::function<bool(StoredOptions&)>& change);

}  // namespace quarnel
