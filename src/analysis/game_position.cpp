/*
 * Builds the player's view of a game: cells not revealed keep what the Position constructor gave
 * them, and a revealed mine is stored as kUncoveredMine instead of the board's own kMine.
 */
#include "analysis/game_position.h"

#include "engine/board.h"

namespace quarnel {

Position visiblePosition(const Game& game) {
    Position position(game.BWidth, game.BHeight, game.NumMines);
    for (int column = 0; column < game.BWidth; ++column)
        for (int row = 0; row < game.BHeight; ++row) {
            if (!game.grids.Revealed(column, row)) continue;
            const std::int16_t value = game.grids.Board(column, row);
            position.at(column, row) =
                value == kMine ? Position::kUncoveredMine : static_cast<std::int8_t>(value);
        }
    return position;
}

}  // namespace quarnel
