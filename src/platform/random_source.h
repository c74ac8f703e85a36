#pragma once

#include <cstdint>

namespace quarnel {

// The game's one random generator (xoshiro256**).
//
// It is seeded once from the system's entropy source together with the clock.
// "Reseeding from the clock" before each deal only mixes the clock reading into
// the running state: two deals within one clock step must still differ, which a
// true reseed from a coarse clock would not give (the 3BV search deals
// thousands of boards a second).
class RandomSource {
public:
    // Seeded from the system's entropy source.
    RandomSource();
    // Seeded deterministically, for tests and benchmarks.
    explicit RandomSource(std::uint64_t seed);

    void seed(std::uint64_t seed);
    void mixClock(double secondsSinceMidnight);

    // Uniform in [0, 1).
    double next() { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }

    // floor(next() * size), for size >= 1; never size itself.
    int below(int size) {
        int value = static_cast<int>(next() * size);
        return value < size ? value : size - 1;
    }

private:
    std::uint64_t nextBits() {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t state_[4] = {};
};

}  // namespace quarnel
