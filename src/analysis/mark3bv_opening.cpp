// Marking one opening and its numbered border, cell by cell. Calc3BV counts
// whole boards another way (see calc3bv.cpp) and leaves the same marks; this
// is the step on its own, for callers that mark from one chosen cell.

#include <array>
#include <cstdint>

#include "analysis/calc3bv.h"

#include "engine/board.h"

namespace quarnel {

namespace {

constexpr int kStride = CellGrid<std::int16_t>::kStride;

// kNeighbourOrder as steps between flat indices. The grids are stored column
// by column, so one column to the right is kStride cells further on.
constexpr std::array<int, 8> kNeighbourStep = [] {
    std::array<int, 8> steps{};
    for (std::size_t k = 0; k < steps.size(); ++k)
        steps[k] = kNeighbourOrder[k].dc * kStride + kNeighbourOrder[k].dr;
    return steps;
}();

}  // namespace

// Marks against the Marked3BV of the calculation in progress, which must
// already be sized for the current board.
//
// A flood fill over an explicit work list rather than nested calls: an opening
// can cover the whole 40 x 40 board. A cell is marked when it is first reached
// and only unmarked blank cells go on the list, so each blank cell is expanded
// once and the list never holds more than the board's cells. Every cell
// reached is tested for being revealed, also border cells that an earlier
// opening already marked: a covered number between two openings keeps both
// of them unsolved.
void Mark3BVOpening(Game& game, int column, int row) {
    const int width = game.BWidth;
    const int height = game.BHeight;
    if (column < 0 || column > width - 1 || row < 0 || row > height - 1) return;

    const std::int16_t* board = game.Board.data();
    const Flag* revealed = game.Revealed.data();
    Flag* marked = game.Marked3BV.data();
    const int start = CellGrid<Flag>::index(column, row);

    bool allRevealed = revealed[start];
    const bool expand = !marked[start] && board[start] == 0;
    marked[start] = true;
    if (expand) {
        std::array<std::int16_t, kMaxBoardSide * kMaxBoardSide> work;  // filled before read
        int pending = 0;
        work[pending++] = static_cast<std::int16_t>(start);
        while (pending > 0) {
            const int cell = work[--pending];
            const int c = cell / kStride - 1;
            const int r = cell % kStride - 1;
            for (std::size_t k = 0; k < kNeighbourStep.size(); ++k) {
                // The border ring holds 0 like a blank cell: never step onto it.
                const int nc = c + kNeighbourOrder[k].dc;
                const int nr = r + kNeighbourOrder[k].dr;
                if (nc < 0 || nc >= width || nr < 0 || nr >= height) continue;
                const int next = cell + kNeighbourStep[k];
                if (!revealed[next]) allRevealed = false;
                if (!marked[next] && board[next] == 0)
                    work[pending++] = static_cast<std::int16_t>(next);
                marked[next] = true;
            }
        }
    }
    if (!allRevealed) game.OpeningRevealed = false;
}

}  // namespace quarnel
