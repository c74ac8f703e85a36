/*
 * Finds a path for a skin bitmap that the settings file can hold, copying the bitmap into the
 * given folder when its own path does not fit, and gives back the original path if any step fails.
 */
#include "storage/skin_copy.h"

#include "platform/text_encoding.h"
#include "storage/file_bytes.h"
#include "storage/safe_file_write.h"
#include "storage/settings_format.h"

#include <cstdint>
#include <cstdio>
#include <span>

namespace quarnel {

namespace {

// FNV-1a: a name that tells bitmaps apart, not a secret.
std::uint64_t contentHash(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string copyName(std::span<const std::uint8_t> bytes) {
    char name[32];
    // The same bytes give the same name, so storing a skin again replaces its one copy.
    std::snprintf(name, sizeof name, "skin-%016llx.bmp", static_cast<unsigned long long>(contentHash(bytes)));
    return name;
}

}  // namespace

bool skinPathFits(const std::string& path) {
    const Latin1Text encoded = latin1FromUtf8(path);
    // The limit counts Latin-1 bytes, so "é" takes one, not its two in UTF-8.
    return encoded.exact && encoded.bytes.size() <= kSettingsTextLimit;
}

std::string storableSkinPath(const std::string& path, const std::string& folder) {
    if (skinPathFits(path) || folder.empty()) return path;
    const FileRead bitmap = readFileSafely(path, kSkinFileLimit);
    if (!bitmap.read()) return path;
    const std::string copy = folder + "/" + copyName(bitmap.bytes);
    // Checked before writing, so no unusable copy is left behind; the name takes 25 bytes and the
    // slash one, leaving the folder 100 of the 126.
    if (!skinPathFits(copy)) return path;
    if (!replaceFileSafely(copy, bitmap.bytes).written) return path;
    return copy;
}

}  // namespace quarnel
