#pragma once

// Replacing a file so that a crash, a kill or a full disk part way through
// never leaves it damaged: the new content goes to a temporary file beside it,
// which is renamed over the old one only once it is complete. Until that
// rename the old file is untouched; after it the file is wholly new.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>

#include "storage/file_bytes.h"

namespace quarnel {

// How the bytes reach the open temporary file; false when they did not all
// get there. Tests pass one that fails part way.
using WriteBytes = std::function<bool(std::FILE*, std::span<const std::uint8_t>)>;

bool writeAllBytes(std::FILE* file, std::span<const std::uint8_t> bytes);

// The temporary file used while `path` is being replaced.
std::string replacementPath(const std::string& path);

// Writes `bytes` to replacementPath(path), then renames it over `path`,
// creating the folder first when it is missing. On failure the temporary file
// is removed, `path` keeps its old content, and the outcome names the reason.
WriteOutcome replaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                               const WriteBytes& write = writeAllBytes);

}  // namespace quarnel
