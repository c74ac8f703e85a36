#pragma once

// Any bytes at all as a replay file: read, written back, and played through
// the game's rules to the end and back to the middle. Shared by the replay
// file's fuzz target and the tests that replay its inputs.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quarnel::testing {

// Every rule the bytes led to breaking (a file read but not written back as
// it was, a replay whose board breaks the engine's limits, a refusal without
// a reason); empty when all held. `refused` says whether the reader refused
// the file.
std::vector<std::string> replayFileProblems(std::span<const std::uint8_t> bytes, bool* refused = nullptr);

}  // namespace quarnel::testing
