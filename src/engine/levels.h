#pragma once

#include <cstdint>

// The three preset levels of the Game menu. A board of exactly one of these
// sizes and counts is that level, however it was set, so the check marks, the
// best times and the restored settings all compare against these.

namespace quarnel {

struct Level {
    std::int16_t width;
    std::int16_t height;
    std::int16_t mines;

    constexpr bool matches(int w, int h, int m) const { return width == w && height == h && mines == m; }
};

constexpr Level kBeginner{8, 8, 10};
constexpr Level kIntermediate{16, 16, 40};
constexpr Level kExpert{30, 16, 99};

}  // namespace quarnel
