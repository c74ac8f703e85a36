// The board editor: while it is on, every press on a cell lays or takes away
// a mine, and the mine list always equals the mines on the board.

#include "analysis/statistics.h"
#include "input/main_form.h"

namespace quarnel {

namespace {

constexpr const char* kRestartQuestion =
    "Activating the board editor will restart this game.  Proceed?";
constexpr const char* kEditingNow =
    "You are now in editing mode.\r\nYou may click on a square to place or remove a mine.";

}  // namespace

void frmQuarnel::Edit_Click() {
    if (Playing || WinGame || GameOver) {
        if (platform_.messageBox(kRestartQuestion, MessageButtons::OKCancel, "Notice") !=
            MessageAnswer::OK)
            return;
        mnuRestart_Click();
    }
    if (EditMode) {
        EditMode = false;
        ShowCheckMarks();
        DebugCheat_Click();  // the editor kept the mines shown; cover them again
    } else {
        if (!ShowMines) DebugCheat_Click();
        EditMode = true;
        ShowCheckMarks();
    }
    RedrawBoard();
    if (EditMode) platform_.messageBox(kEditingNow, MessageButtons::OK);
}

void frmQuarnel::EditorPress(int index) {
    const int column = indexColumn(index);
    const int row = indexRow(index);
    if (grids.Board(column, row) == kMine) {
        CountAdjacentMines(column, row);
        grids.Board(column, row) = NeighbourCount;
        show(column, row, pictures.bmpButton());
        --NumMines;
        --counters.MinesLeft;
        if (NumMines > 0) {
            grids.MineX.assign(NumMines + 1, 0);
            grids.MineY.assign(NumMines + 1, 0);
        }
        int k = 0;
        for (int c = 0; c < BWidth; ++c) {
            for (int r = 0; r < BHeight; ++r) {
                if (grids.Board(c, r) != kMine) continue;
                ++k;
                grids.MineX[k] = static_cast<std::uint8_t>(c);
                grids.MineY[k] = static_cast<std::uint8_t>(r);
            }
        }
    } else if (NumMines + 1 <= editorMineLimit(BWidth, BHeight)) {
        grids.Board(column, row) = kMine;
        show(column, row, pictures.bmpMine());
        ++NumMines;
        ++counters.MinesLeft;
        grids.MineX.resize(NumMines + 1, 0);
        grids.MineY.resize(NumMines + 1, 0);
        grids.MineX[NumMines] = static_cast<std::uint8_t>(column);
        grids.MineY[NumMines] = static_cast<std::uint8_t>(row);
    } else {
        platform_.messageBox("You may only cover up to 95% of the board with mines.", MessageButtons::OK);
    }

    for (int c = 0; c < BWidth; ++c) {
        for (int r = 0; r < BHeight; ++r) {
            if (grids.Board(c, r) == kMine) continue;
            CountAdjacentMines(c, r);
            grids.Board(c, r) = NeighbourCount;
            show(c, r, options.showNumbers ? numberPicture(NeighbourCount) : pictures.bmpButton());
        }
    }
    // The board is the player's own now: neither dealt again at the first
    // click nor a no-guess board any more.
    ProvisionalDeal = false;
    NoGuessGame = false;
    Statistics().RefreshStats();
    ShowMinesLeft();
    ChangeDifficulty();
}

}  // namespace quarnel
