/*
 * Runs the open and save dialogs and ties them to the options file, which holds a start folder for
 * each kind of file. A choice goes from startFolder to the platform's dialog and then, if a path
 * came back, to rememberFolder, whose result the next startFolder reads. Saving puts two steps in
 * between, first the extension and then the question about replacing, and loops until there is a
 * path to write or the dialog is cancelled. Nothing is kept in memory between calls, and the
 * chosen file itself is not opened here.
 */
#include "storage/file_choice.h"

#include "storage/file_bytes.h"
#include "storage/options_file.h"

#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace quarnel {

namespace {

constexpr char kSeparator = '/';
constexpr const char* kReplaceTitle = "Notice";

// The result refers into `options`, so the same lookup serves for reading a folder and for setting
// it.
std::string& folderOption(StoredOptions& options, FileKind kind) {
    switch (kind) {
        case FileKind::Boards: return options.boardsFolder;
        case FileKind::Skins: return options.skinsFolder;
        case FileKind::Replays: return options.replaysFolder;
    }
    return options.boardsFolder;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A file, or anything else but a folder, that a write to `path` would
// replace. A folder is not asked about: the write refuses it with its own
// message.
bool somethingToReplace(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// The folder part of a path, without a trailing separator ("/" stays).
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind(kSeparator);
    // A bare file name has no folder part; rememberFolder takes the empty result as nothing to
    // keep.
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string(1, kSeparator) : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind(kSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Empty pieces are kept, so descriptions stay at even positions and patterns at odd ones. The
// views point into the caller's text and must not outlive it.
std::vector<std::string_view> filterParts(std::string_view filter) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return parts;
        start = bar + 1;
    }
}

}  // namespace

std::string startFolder(const Platform& platform, FileKind kind) {
    // If the options cannot be read, the folders come back empty; isFolder refuses an empty path,
    // so the choices further down apply.
    StoredOptions options = loadOptions(optionsFilePath(platform.userSettingsFolder()));
    // A folder since removed (or a drive no longer mounted) is passed over.
    if (const std::string& last = folderOption(options, kind); isFolder(last)) return last;
    const std::string program = platform.programFolder();
    if (platform.isWritableFolder(program)) return program;
    const std::string home = platform.homeFolder();
    return home.empty() ? program : home;
}

void rememberFolder(const Platform& platform, FileKind kind, const std::string& chosenPath) {
    const std::string folder = folderOf(chosenPath);
    const std::string path = optionsFilePath(platform.userSettingsFolder());
    if (folder.empty() || path.empty()) return;
    // updateOptions reads the file afresh, so the other options in it survive. Returning false for
    // an unchanged folder spares a write.
    updateOptions(path, [kind, &folder](StoredOptions& options) {
        if (folderOption(options, kind) == folder) return false;
        folderOption(options, kind) = folder;
        return true;
    });
}

std::string filterExtension(const std::string& filter, int filterIndex) {
    const std::vector<std::string_view> parts = filterParts(filter);
    // Pair n has its pattern at part 2n - 1: in "Boards|*.qbf|All|*.*", index 1 picks "*.qbf" and
    // index 2 picks "*.*". An index below 1 wraps round in unsigned arithmetic and is refused on
    // the next line.
    const std::size_t at = 2 * static_cast<std::size_t>(filterIndex) - 1;
    if (filterIndex < 1 || at >= parts.size()) return {};
    const std::string_view pattern = parts[at];
    if (!pattern.starts_with("*.") || pattern.size() <= 2) return {};
    const std::string_view extension = pattern.substr(1);
    // The search starts after the dot. It turns away "*.*" and "*.qbf;*.qrb", which name no single
    // extension to add.
    if (extension.find_first_of("*?;[ ", 1) != std::string_view::npos) return {};
    return std::string(extension);
}

std::string withExtension(const std::string& path, const std::string& extension) {
    // Only the file name is searched for a dot, so one in a folder, as in "a.b/board", does not
    // pass for an extension.
    const std::string name = fileNameOf(path);
    if (extension.empty() || name.empty()) return path;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return path + extension;
    // "board." means the name ends there: the extension takes its dot.
    if (dot + 1 == name.size()) return path + extension.substr(1);
    return path;
}

FileChoice chooseFileToOpen(Platform& platform, FileKind kind, const std::string& filter) {
    FileChoice choice = platform.fileDialog(FileDialogMode::Open, filter, startFolder(platform, kind), "");
    if (!choice.path.empty()) rememberFolder(platform, kind, choice.path);
    return choice;
}

FileChoice chooseFileToSave(Platform& platform, FileKind kind, const std::string& filter) {
    std::string folder = startFolder(platform, kind);
    std::string name;
    for (;;) {
        FileChoice choice = platform.fileDialog(FileDialogMode::Save, filter, folder, name);
        if (choice.path.empty()) return {};
        // This has to come before the test for an existing file: "board" may be free while
        // "board.qbf", the name that will be written, is taken.
        choice.path = withExtension(choice.path, filterExtension(filter, choice.filterIndex));
        const bool replace =
            !somethingToReplace(choice.path) ||
            platform.messageBox("The file " + choice.path + " already exists.\nDo you want to replace it?",
                                MessageButtons::OKCancel, kReplaceTitle) == MessageAnswer::OK;
        if (replace) {
            rememberFolder(platform, kind, choice.path);
            return choice;
        }
        // After a refusal the dialog reopens in the folder of the refused file, with the extension
        // now part of the name. That folder is not remembered unless a file is finally chosen
        // there.
        folder = folderOf(choice.path);
        name = fileNameOf(choice.path);
    }
}

}  // namespace quarnel
