#pragma once

// Any bytes at all as the settings file, through the whole start-up of a
// fresh main window on the fake platform, a first click and the close. Shared
// by the settings fuzz target and the tests that replay its inputs.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quarnel::testing {

// Every engine limit or settings rule the bytes led to breaking; empty when
// all held.
std::vector<std::string> settingsStartUpProblems(std::span<const std::uint8_t> bytes);

}  // namespace quarnel::testing
