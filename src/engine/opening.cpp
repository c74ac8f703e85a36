// Uncovering cells: the blank-region opening and the drawing of a cell for play.

#include "engine/board.h"

namespace quarnel {

// Opening a blank cell opens its neighbours, and a blank neighbour its own, and
// so on: on an empty 40 x 40 board that chain is 1600 cells long. It runs from
// a work list instead of nested calls. Every cell is marked revealed when it
// joins the list, exactly where the nested form would have revealed it, so the
// cells opened, the pictures shown and the losses counted are the same.
void Game::OpenArea(int column, int row) {
    openFrom(column, row);
}

void Game::openFrom(int column, int row) {
    if (grids.Revealed(column, row) || column < 0 || column > BWidth - 1 || row < 0 || row > BHeight - 1)
        return;
    if (grids.Flagged(column, row)) return;  // a question mark does not stop the opening
    grids.Revealed(column, row) = true;
    showOpened(column, row);
}

// A revealed cell shows its content; a blank cell not yet expanded opens its
// neighbours. The opening calls this as it reveals each cell, and drawing a
// revealed cell comes here too.
void Game::showOpened(int column, int row) {
    const std::int16_t value = grids.Board(column, row);
    if (!grids.Expanded(column, row) && value == 0) {
        expandBlank(column, row);
    } else if (value >= 1 && value <= 8) {
        show(column, row, numberPicture(value));
    } else if (value == kMine) {
        // The opening reaches a mine only by chording; a drawn cell reaches
        // it when the click that revealed it is drawn. Once the game is lost
        // the bombed picture is shown and nothing is lost a second time.
        if (!controls.imgCell[cellIndex(column, row)].shows(pictures.bmpBombed())) {
            show(column, row, pictures.bmpBombed());
            if (!GameOver) GameLost();
        }
    }
}

void Game::expandBlank(int column, int row) {
    const int base = openQueueSize_;
    openQueue_[openQueueSize_++] = cellIndex(column, row);
    while (openQueueSize_ > base) {
        const std::int16_t index = openQueue_[--openQueueSize_];
        const int c = indexColumn(index);
        const int r = indexRow(index);
        if (grids.Expanded(c, r)) continue;
        show(c, r, pictures.bmpNum0());
        grids.Expanded(c, r) = true;
        for (const Offset& step : kNeighbourOrder) {
            const int nc = c + step.dc;
            const int nr = r + step.dr;
            // The border ring reads as revealed, so the walk stops at the edge.
            if (grids.Revealed(nc, nr) || grids.Flagged(nc, nr)) continue;
            grids.Revealed(nc, nr) = true;
            const std::int16_t value = grids.Board(nc, nr);
            if (value == 0) {
                openQueue_[openQueueSize_++] = cellIndex(nc, nr);
            } else {
                // Neighbours of a blank cell hold no mine: only numbers here.
                showOpened(nc, nr);
            }
        }
    }
}

void Game::DrawCell(int index) {
    const int column = indexColumn(index);
    const int row = indexRow(index);
    const std::int16_t value = grids.Board(column, row);

    if (GameOver) {
        if (value == kMine && !grids.Flagged(column, row))
            show(column, row, grids.Revealed(column, row) ? pictures.bmpBombed() : pictures.bmpMine());
        return;
    }
    if (WinGame) {
        if (value == kMine) show(column, row, pictures.bmpFlag());
        return;
    }

    if (grids.Revealed(column, row)) {
        showOpened(column, row);
        return;
    }

    if (grids.Flagged(column, row)) {
        show(column, row, pictures.bmpFlag());
    } else if (index == input.PressedCell && !input.PointerOffBoard) {
        show(column, row, grids.Questioned(column, row) ? pictures.bmpQuestionPress() : pictures.bmpButtonPress());
    } else if (grids.Questioned(column, row)) {
        show(column, row, pictures.bmpQuestionMark());
    } else {
        show(column, row, pictures.bmpButton());
        if (value == kMine && ShowMines) show(column, row, pictures.bmpMine());
    }
}

}  // namespace quarnel
