#pragma once

// The board in words, for a screen reader: what each cell shows, the two
// counters and the state of the game. Each text follows what is on screen
// (the pictures the controls show), so a reader hears what a player sees.

#include "engine/board.h"

#include <array>
#include <optional>
#include <string>

namespace quarnel {

// What cell (column, row) shows: "covered", "flagged", "question mark",
// "blank", "1" ... "8", "mine", "exploded mine", "wrong flag"; empty when it
// shows no picture.
std::string cellState(const Game& game, int column, int row);
// "row 3, column 5: covered": rows and columns counted from 1.
std::string cellName(const Game& game, int column, int row);

// The number three counter digits show, hundreds last in the array as the
// game keeps them; none while a digit shows another picture.
std::optional<int> counterValue(const Game& game, const std::array<ImageControl, 3>& digits);
// "10 mines left", "1 mine left", "-3 mines left".
std::string minesLeftText(const Game& game);
// "time 12".
std::string timeText(const Game& game);

// The face starts a new game.
constexpr const char* kFaceName = "new game";
// "ready", "playing", "game won", "game lost", "editing the board".
std::string gameStateText(const Game& game);
// "8 by 8 cells, 10 mines".
std::string boardSizeText(const Game& game);

}  // namespace quarnel
