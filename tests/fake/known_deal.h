#pragma once

#include "input/main_form.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace quarnel::testing {

// Deals known mines on the board's own size, the way a loaded board is dealt
// (from the mine list), so no click in a test or a screenshot can win or
// lose by chance. The rest is what "&New" does.
inline void dealKnownMines(frmQuarnel& game, const std::vector<std::pair<int, int>>& mines) {
    game.NumMines = static_cast<std::int16_t>(mines.size());
    game.grids.MineX.assign(mines.size() + 1, 0);
    game.grids.MineY.assign(mines.size() + 1, 0);
    for (std::size_t j = 0; j < mines.size(); ++j) {
        game.grids.MineX[j + 1] = static_cast<std::uint8_t>(mines[j].first);
        game.grids.MineY[j + 1] = static_cast<std::uint8_t>(mines[j].second);
    }
    game.GameOver = game.WinGame = game.Playing = false;
    game.Restart(MineSource::keepList);
    game.ShowTime();
    game.ShowMinesLeft();
}

}  // namespace quarnel::testing
