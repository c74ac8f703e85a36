#pragma once

#include <cmath>

// The two limits on a board's mine count. They differ on some sizes (3 x 20:
// 57 against 56), and both are kept: boards made in the editor or read from
// files follow the first, the Custom Field dialog the second.

namespace quarnel {

// The most mines the board editor lets the player lay: 95 % of the cells,
// rounded down on whole numbers. The board file readers take the same limit,
// so every board the editor makes and the game saves loads back.
constexpr int editorMineLimit(int width, int height) { return 95 * width * height / 100; }

// The most mines the Custom Field dialog accepts: width times the share
// first, then times the height, in double precision, rounded down. 3 x 20
// gives 56.99999999999999, so 57 mines become 56.
inline int customFieldMineLimit(int width, int height) {
    constexpr double kMineShare = 0.95;
    return static_cast<int>(std::floor((width * kMineShare) * height));
}

}  // namespace quarnel
