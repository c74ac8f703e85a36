#pragma once

namespace quarnel {

// Where a fresh game's mines come from. A Replay and a loaded board file
// rebuild the board from the mine list they kept or filled; every other new
// game deals the mines at random.
enum class MineSource {
    random,
    keepList,
};

}  // namespace quarnel
