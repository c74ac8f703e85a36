#include "platform/random_source.h"

#include <chrono>
#include <cstring>
#include <random>

namespace quarnel {

namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

RandomSource::RandomSource() {
    std::random_device device;
    std::uint64_t seedValue = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    seedValue ^= static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    seed(seedValue);
}

RandomSource::RandomSource(std::uint64_t seedValue) { seed(seedValue); }

void RandomSource::seed(std::uint64_t seedValue) {
    for (auto& word : state_) word = splitMix(seedValue);
}

void RandomSource::mixClock(double secondsSinceMidnight) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof secondsSinceMidnight);
    std::memcpy(&bits, &secondsSinceMidnight, sizeof bits);
    // Fold the reading into the state without ever returning to a state
    // that an earlier deal had: the running state stays part of the seed.
    std::uint64_t mix = bits ^ nextBits();
    for (auto& word : state_) word ^= splitMix(mix);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

}  // namespace quarnel
