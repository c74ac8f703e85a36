#pragma once

// Replacing a file so that a crash, a kill or a full disk part way through
// never leaves it damaged: the new content goes to a temporary file of its
// own beside it (a unique name, so two copies of the game writing at once
// never share one), which is synced and renamed over the old one only once it
// is complete. Until that rename the old file is untouched; after it the file
// is wholly new.
//
// The replaced file stays what it was to the player: a symbolic link is
// written through (its target is replaced and the link kept), the file keeps
// its permissions and, where the system allows, its owner. Only a regular
// file is ever replaced; a folder, pipe or device at the path is left alone.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>

namespace quarnel {

struct WriteOutcome {
    bool written = false;
    std::string reason;  // the real cause when not written, e.g. "Permission denied"
};

// How the bytes reach the open temporary file; false (with errno set, where
// there is one) when they did not all get there. Tests pass one that fails
// part way.
using WriteBytes = std::function<bool(std::FILE*, std::span<const std::uint8_t>)>;

// Writes every byte, through short writes and interrupted calls.
bool writeAllBytes(std::FILE* file, std::span<const std::uint8_t> bytes);

// The steps of a replacement, in order. A test names one to stop the write
// there, the way a kill or a crash would.
enum class WriteStep { CreateTemporary, WriteContent, SyncFile, Rename, SyncFolder };

struct ReplaceOptions {
    // The settings and options folders are the game's own and are made when
    // missing; a board file goes only where the player's folder already is.
    bool createFolder = true;
    WriteBytes write = writeAllBytes;
    // Called as each step begins.
    std::function<void(WriteStep)> reached;
};

// The start of the names of the temporary files used while `path` is being
// replaced; each write adds six characters of its own.
std::string replacementPath(const std::string& path);

// Writes `bytes` to a new temporary file, then renames it over `path`. On
// failure the temporary file is removed, `path` keeps its old content, and
// the outcome names the cause; a folder that could not be made is named with
// it ("The folder /x/y could not be created: Permission denied").
WriteOutcome replaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                               const ReplaceOptions& options);
WriteOutcome replaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                               const WriteBytes& write = writeAllBytes);

// A write past the file size limit (ulimit -f) raises SIGXFSZ, which ends
// the process by default. Ignored, it is an ordinary failed write (EFBIG)
// with its message. Called once at program start.
void ignoreFileSizeSignal();

}  // namespace quarnel
