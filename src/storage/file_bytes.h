#pragma once

// Reading the game's own files: the settings file, the options file, board
// files and skin bitmaps. The formats are read as bytes elsewhere; every one
// of these files is opened for reading here (safe_file_write.h writes).
//
// A read never waits and never runs away: the file is opened without
// blocking, so a named pipe or a device cannot hold the game, and only a
// regular file no longer than the caller's limit is read. The result,
// FileRead, says which case the path met:
//
//   Read            `bytes` holds the whole file (possibly none).
//   Missing         nothing is at the path (or a folder on the way is
//                   missing); the formats read this as an empty file.
//   Unreadable      something is there but could not be opened or read
//                   (no permission, an I/O error, a folder that may not be
//                   searched); the file may hold data worth keeping.
//   NotRegularFile  a folder, named pipe, device or socket.
//   TooLarge        a regular file longer than the limit.
//
// Only Read carries bytes. `reason` is set for every other case, worded like
// the system's own texts so that it can follow a colon in a message
// ("Permission denied", "Is a directory", "Is a named pipe, not a file").
// A caller that must never overwrite what it could not read tells Missing
// apart from the three cases after it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

enum class FileReadStatus { Read, Missing, Unreadable, NotRegularFile, TooLarge };

struct FileRead {
    FileReadStatus status = FileReadStatus::Missing;
    std::vector<std::uint8_t> bytes;
    std::string reason;

    bool read() const { return status == FileReadStatus::Read; }
};

// The whole file at `path`, when it is a regular file of at most `limit`
// bytes. Nothing is created or changed.
FileRead readFileSafely(const std::string& path, std::size_t limit);

// The first `maxBytes` bytes of a regular file (all of it when it is
// shorter); no bytes in every other case. For readers that look at a fixed
// head of the file and take anything past it as not theirs.
std::vector<std::uint8_t> readFileBytes(const std::string& path, std::size_t maxBytes);

// The system's text for an error number, as the reasons above give it.
std::string systemErrorText(int error);

// Why a file of this type (the st_mode of stat) is not read or replaced;
// empty for a regular file.
std::string notRegularFileReason(unsigned int mode);

}  // namespace quarnel
