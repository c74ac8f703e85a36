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
    if (Board(column, row) == kMine) {
        CountAdjacentMines(column, row);
        Board(column, row) = NeighbourCount;
        show(column, row, bmpButton);
        --NumMines;
        --MinesLeft;
        if (NumMines > 0) {
            MineX.assign(NumMines + 1, 0);
            MineY.assign(NumMines + 1, 0);
        }
        int k = 0;
        for (int c = 0; c < BWidth; ++c) {
            for (int r = 0; r < BHeight; ++r) {
                if (Board(c, r) != kMine) continue;
                ++k;
                MineX[k] = static_cast<std::uint8_t>(c);
                MineY[k] = static_cast<std::uint8_t>(r);
            }
        }
    } else if (NumMines + 1 <= editorMineLimit(BWidth, BHeight)) {
        Board(column, row) = kMine;
        show(column, row, bmpMine);
        ++NumMines;
        ++MinesLeft;
        MineX.resize(NumMines + 1, 0);
        MineY.resize(NumMines + 1, 0);
        MineX[NumMines] = static_cast<std::uint8_t>(column);
        MineY[NumMines] = static_cast<std::uint8_t>(row);
    } else {
        platform_.messageBox("You may only cover up to 95% of the board with mines.", MessageButtons::OK);
    }

    for (int c = 0; c < BWidth; ++c) {
        for (int r = 0; r < BHeight; ++r) {
            if (Board(c, r) == kMine) continue;
            CountAdjacentMines(c, r);
            Board(c, r) = NeighbourCount;
            show(c, r, options.showNumbers ? numberPicture(NeighbourCount) : bmpButton);
        }
    }
    Statistics().RefreshStats();
    ShowMinesLeft();
    ChangeDifficulty();
}

}  // namespace quarnel
