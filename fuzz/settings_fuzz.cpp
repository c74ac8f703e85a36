// Any bytes as the settings file: the start-up of a fresh main window must
// neither crash nor hang nor leave the engine outside its limits, and what
// the window writes back on closing must read back as written.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "fake/settings_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto problems = quarnel::testing::settingsStartUpProblems(std::span<const std::uint8_t>(data, size));
    if (problems.empty()) return 0;
    for (const auto& problem : problems) std::fprintf(stderr, "broken: %s\n", problem.c_str());
    std::abort();
}
