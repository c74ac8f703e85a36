// Any bytes read as a replay file (.qrv): refused with a reason, or a record
// that writes back byte for byte and replays through the rules, to its end
// and back to its middle, without breaking a limit of the engine.

#include "fake/replay_file_probe.h"
#include "fuzz_game.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto problems = quarnel::testing::replayFileProblems(std::span<const std::uint8_t>(data, size));
    if (!problems.empty()) quarnel::fuzz::fail(problems.front());
    return 0;
}
