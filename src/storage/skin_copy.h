#pragma once

// A custom skin is remembered by its path in a text record of the settings
// file, which holds at most 126 bytes of Latin-1. A bitmap whose path does
// not fit (a deep folder, letters Latin-1 lacks) is copied into the settings
// folder under a short name, and the file names the copy, so the skin
// survives a restart.

#include <string>

namespace quarnel {

// Far beyond any 144 x 122 bitmap, in any format.
constexpr std::size_t kSkinFileLimit = 8 * 1024 * 1024;

// Whether the settings file holds this path exactly.
bool skinPathFits(const std::string& path);

// `path` itself when it fits. Otherwise the path of a copy of the bitmap in
// `folder`, named "skin-" and 16 hex digits of its content, so the same
// bitmap chosen again reuses its copy; `path` unchanged when no copy can be
// made there or its path would not fit either.
std::string storableSkinPath(const std::string& path, const std::string& folder);

}  // namespace quarnel
