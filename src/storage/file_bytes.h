#pragma once

// Whole-file access for the game's own files. The formats are read and
// written as bytes elsewhere; this is the only place that opens a file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quarnel {

// The first `maxBytes` bytes of the file (all of it when it is shorter).
// A file that cannot be opened or read gives no bytes; nothing is created.
std::vector<std::uint8_t> readFileBytes(const std::string& path, std::size_t maxBytes);

struct WriteOutcome {
    bool written = false;
    std::string reason;  // the system's reason when not written
};

// Replaces the file's whole content with `bytes`, creating it if needed.
WriteOutcome writeFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace quarnel
