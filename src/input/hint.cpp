// "Hint": what logic knows of the game in play, shown on one cell.

#include "analysis/game_position.h"
#include "analysis/solver.h"
#include "input/main_form.h"
#include "platform/text_format.h"

#include <optional>
#include <string>

namespace quarnel {

namespace {

constexpr const char* kHintBeforeFirstClick =
    "The first cell you uncover is never a mine: click any cell to start. Hints need the numbers that follow.";
constexpr const char* kHintAfterEnd = "This game is over. Start a new game (F2) to play again.";
constexpr const char* kHintInEditor = "There are no hints while you edit the board.";

// A safe cell the player has not flagged, if there is one: a wrong flag on
// a safe cell is worth showing only when nothing else is safe.
std::optional<BoardCell> safeCell(const SolverResult& result, const Game& game) {
    std::optional<BoardCell> flagged;
    for (const BoardCell& cell : result.cellsWith(CellVerdict::safe)) {
        if (!game.grids.Flagged(cell.column, cell.row)) return cell;
        if (!flagged) flagged = cell;
    }
    return flagged;
}

std::string guessText(BoardCell cell, double probability, bool exact, const std::string& separator) {
    const std::string where = "column " + decimalText(cell.column + 1) + ", row " + decimalText(cell.row + 1);
    const std::string chance = formatFixed(probability * 100.0, 1, separator) + "%";
    return "No covered cell is certainly safe: you have to guess.\r\nThe one least likely to hold a mine is in " +
           where + " (from the top left), with " + (exact ? "a " : "about a ") + chance + " chance.";
}

}  // namespace

void frmQuarnel::mnuHint_Click() {
    if (EditMode) {
        platform_.messageBox(kHintInEditor, MessageButtons::OK);
        return;
    }
    if (GameOver || WinGame) {
        platform_.messageBox(kHintAfterEnd, MessageButtons::OK);
        return;
    }
    if (!Playing) {
        platform_.messageBox(kHintBeforeFirstClick, MessageButtons::OK);
        return;
    }
    const SolverResult result = solve(visiblePosition(*this));
    if (!result.consistent) return;  // no real board shows such a position
    // Knowing what the board hides, as showing the mines does.
    Cheated = true;
    if (const std::optional<BoardCell> safe = safeCell(result, *this)) {
        frameHint(safe->column, safe->row);
        return;
    }
    const std::optional<BoardCell> least = result.leastLikelyMine();
    if (!least) return;
    frameHint(least->column, least->row);
    platform_.messageBox(
        guessText(*least, result.probability(least->column, least->row), result.exact, platform_.decimalSeparator()),
        MessageButtons::OK);
}

void frmQuarnel::frameHint(int column, int row) {
    controls.HintCell = cellIndex(column, row);
    controls.tmrHint.enabled = true;
}

void frmQuarnel::tmrHint_Timer() {
    controls.HintCell = -1;
    controls.tmrHint.enabled = false;
}

}  // namespace quarnel
