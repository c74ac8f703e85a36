/*
 * Turns key=value lines into a StoredOptions record and back, and loads, saves and updates the
 * file that holds them. Reading does not fail as a whole: a line that cannot be used is passed
 * over, and well-formed keys with unknown names are carried along and written out again after the
 * known ones. loadOptions falls back to defaults when the file cannot be read, but updateOptions
 * then writes nothing, since saving defaults would wipe out what the file still holds. Nothing is
 * cached, so a change to one option belongs in updateOptions, which reads the current file first.
 */
#include "storage/options_file.h"

#include "storage/file_bytes.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace quarnel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

// Text of blanks alone gives an empty view. A carriage return is not a blank here; readOptions
// takes it off the line end itself.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Keys are plain ASCII names, so a line of some other text (or a value that
// lost its key) is never mistaken for an option.
bool isKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

// The whole text must be the number: from_chars takes no leading blank or plus sign, and the test
// of `stop` refuses "12px". A number too large for an int comes back as an error, so the range
// test never sees a wrapped value.
std::optional<int> coordinate(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    if (value < kWindowCoordinateMin || value > kWindowCoordinateMax) return std::nullopt;
    return value;
}

// As strict as coordinate. A zoom out of range gives nothing and is not moved to the nearest
// limit.
std::optional<int> zoomValue(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < kMinZoom || value > kMaxZoom) return std::nullopt;
    return value;
}

// A repeated key replaces the earlier value in place, so the last one counts and the file's order
// of keys is kept for writing.
void keep(std::vector<std::pair<std::string, std::string>>& unknown, std::string_view key, std::string_view value) {
    const auto same =
        std::find_if(unknown.begin(), unknown.end(), [key](const auto& entry) { return entry.first == key; });
    if (same != unknown.end())
        same->second = std::string(value);
    else
        unknown.emplace_back(key, value);
}

std::optional<bool> switchValue(std::string_view text) {
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

// A value reads back as written only when the reader's trimming and line
// splitting leave it alone.
bool fitsOnALine(std::string_view value) {
    return !value.empty() && value.find_first_of("\r\n") == std::string_view::npos && trimmed(value) == value;
}

// Nothing is escaped, so the key must hold no '=' and the value no line feed. Pairs that came
// through readOptions meet this already.
void appendLine(std::vector<std::uint8_t>& bytes, std::string_view key, std::string_view value) {
    bytes.insert(bytes.end(), key.begin(), key.end());
    bytes.push_back('=');
    bytes.insert(bytes.end(), value.begin(), value.end());
    bytes.push_back('\n');
}

}  // namespace

StoredOptions readOptions(std::span<const std::uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Left in place, the mark would become part of the first key, which isKey would then refuse,
    // and the first option would be lost.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    // The two halves of the position are checked apart and joined at the end:
    // the file may give them in any order.
    std::optional<int> x;
    std::optional<int> y;
    StoredOptions options;
    while (!text.empty()) {
        // Without a final newline, find gives npos, and min turns that into the rest of the text,
        // so an unterminated last line still counts.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The newline goes with its line; min keeps the count within the text when there is none.
        // At least one byte goes each time, so the loop ends.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);

        // The first '=' divides the line, so a folder name may contain one: "a=b=c" is key "a"
        // with value "b=c".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (!isKey(key)) continue;
        if (key == kWindowXKey) {
            // A value that does not parse leaves an earlier good one standing; the other known
            // keys work the same way.
            if (const auto parsed = coordinate(value)) x = parsed;
        } else if (key == kWindowYKey) {
            if (const auto parsed = coordinate(value)) y = parsed;
        } else if (key == kBoardsFolderKey) {
            if (!value.empty()) options.boardsFolder = std::string(value);
        } else if (key == kSkinsFolderKey) {
            if (!value.empty()) options.skinsFolder = std::string(value);
        } else if (key == kReplaysFolderKey) {
            if (!value.empty()) options.replaysFolder = std::string(value);
        } else if (key == kNoGuessKey) {
            if (const auto on = switchValue(value)) options.noGuess = *on;
        } else if (key == kNoGuessToldKey) {
            if (const auto told = switchValue(value)) options.noGuessTold = *told;
        } else if (key == kZoomKey) {
            if (const auto parsed = zoomValue(value)) options.zoom = parsed;
        } else {
            keep(options.unknown, key, value);
        }
    }
    // One coordinate without the other gives no position at all.
    if (x && y) options.window = WindowPosition{*x, *y};
    return options;
}

std::vector<std::uint8_t> writeOptions(const StoredOptions& options) {
    std::vector<std::uint8_t> bytes;
    if (options.window) {
        appendLine(bytes, kWindowXKey, std::to_string(options.window->x));
        appendLine(bytes, kWindowYKey, std::to_string(options.window->y));
    }
    // A folder ending in a space would read back as a different path, so it is left out rather
    // than written changed. An empty one needs no line, as the reader ignores empty folders.
    if (fitsOnALine(options.boardsFolder)) appendLine(bytes, kBoardsFolderKey, options.boardsFolder);
    if (fitsOnALine(options.skinsFolder)) appendLine(bytes, kSkinsFolderKey, options.skinsFolder);
    if (fitsOnALine(options.replaysFolder)) appendLine(bytes, kReplaysFolderKey, options.replaysFolder);
    if (options.noGuess) appendLine(bytes, kNoGuessKey, "1");
    if (options.noGuessTold) appendLine(bytes, kNoGuessToldKey, "1");
    if (options.zoom) appendLine(bytes, kZoomKey, std::to_string(*options.zoom));
    // An unknown key with an empty value is written as "key=" and kept again at the next reading.
    for (const auto& [key, value] : options.unknown) appendLine(bytes, key, value);
    return bytes;
}

std::optional<StoredOptions> optionsToUpdate(const std::string& path) {
    const FileRead file = readFileSafely(path, kOptionsFileLimit);
    if (file.read()) return readOptions(file.bytes);
    // With no file there is nothing to lose, so an empty record lets the save create it.
    if (file.status == FileReadStatus::Missing) return StoredOptions{};
    return std::nullopt;
}

std::string optionsFilePath(const std::string& folder) {
    // Without this test an empty folder would give a path directly under the root. loadOptions,
    // saveOptions and updateOptions each take the empty path as no options file.
    if (folder.empty()) return {};
    return folder + "/" + kOptionsFileName;
}

StoredOptions loadOptions(const std::string& path) {
    if (path.empty()) return {};
    // One byte past the limit tells an oversized file from one that just fits.
    const std::vector<std::uint8_t> bytes = readFileBytes(path, kOptionsFileLimit + 1);
    // An oversized file is ignored whole, since a cut-off text could end in the middle of a value.
    if (bytes.size() > kOptionsFileLimit) return {};
    return readOptions(bytes);
}

WriteOutcome saveOptions(const std::string& path, const StoredOptions& options, const WriteBytes& write) {
    if (path.empty()) return {false, "there is no folder for the options file"};
    return replaceFileSafely(path, writeOptions(options), write);
}

// `change` gets a record just read, or an empty one for a missing file, and returns whether there
// is anything to save. The outcome of the save is dropped, so callers such as rememberFolder hear
// nothing of a failed write.
void updateOptions(const std::string& path, const std::function<bool(StoredOptions&)>& change) {
    if (path.empty()) return;
    std::optional<StoredOptions> options = optionsToUpdate(path);
    if (options && change(*options)) saveOptions(path, *options);
}

}  // namespace quarnel
