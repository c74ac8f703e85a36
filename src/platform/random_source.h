#pragma once

#include <cassert>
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

    // Uniform in [0, 1): a multiple of 2^-53.
    double next() { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }

    // floor(r * size) for the r that next() would have returned, for
    // 1 <= size <= kMaxBelow; always below size. Computed in integers, where
    // the product is exact: a product in doubles can round up to the next
    // whole number.
    static constexpr int kMaxBelow = 1 << 11;
    int below(int size) {
        assert(size >= 1 && size <= kMaxBelow);
        return static_cast<int>(((nextBits() >> 11) * static_cast<std::uint64_t>(size)) >> 53);
    }

    // A random cell: column floor(r1 * width), then row floor(r2 * height),
    // where r1 and r2 are two successive values in [0, 1), multiples of 2^-32:
    // the high and then the low half of one output of the generator, which
    // has no weak bits. The deal draws one of these for every mine it tries,
    // and one generator step instead of two is most of what that costs.
    struct Cell {
        int column;
        int row;
    };
    Cell cellBelow(int width, int height) {
        assert(width >= 1 && height >= 1);
        const std::uint64_t bits = nextBits();
        return {static_cast<int>(((bits >> 32) * static_cast<std::uint64_t>(width)) >> 32),
                static_cast<int>(((bits & 0xFFFFFFFFu) * static_cast<std::uint64_t>(height)) >> 32)};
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
