// Chording: the middle button, or left and right together, presses the 3 x 3
// block under the pointer and opens the neighbours of a satisfied number.

#include "analysis/statistics.h"
#include "input/main_form.h"
#include "input/mouse_buttons.h"

namespace quarnel {

namespace {


}  // namespace

void frmQuarnel::PressCell(int index, bool press) {
    if (GameOver || WinGame) return;
    const int column = indexColumn(index);
    const int row = indexRow(index);
    if (grids.Revealed(column, row) || grids.Flagged(column, row)) return;
    const bool question = grids.Questioned(column, row);
    if (press) {
        if (!input.PointerOffBoard) show(column, row, question ? pictures.bmpQuestionPress() : pictures.bmpButtonPress());
        return;
    }
    show(column, row, question ? pictures.bmpQuestionMark() : pictures.bmpButton());
    if (grids.Board(column, row) == kMine && ShowMines) show(column, row, question ? pictures.bmpQuestionMark() : pictures.bmpMine());
}

void frmQuarnel::PressCellAt(int column, int row, bool press) {
    if (column < 0 || column > BWidth - 1 || row < 0 || row > BHeight - 1) return;
    PressCell(cellIndex(column, row), press);
}

void frmQuarnel::PressBlock(int centre, bool press) {
    const int column = indexColumn(centre);
    const int row = indexRow(centre);
    for (const Offset& step : kNeighbourOrder) PressCellAt(column + step.dc, row + step.dr, press);
    PressCellAt(column, row, press);
}

void frmQuarnel::CountIfFlagged(std::int16_t& count, int column, int row) {
    // A mine that exploded while play went on counts as flagged.
    if (grids.Flagged(column, row) ||
        (grids.Board(column, row) == kMine && grids.Revealed(column, row) && options.allowContinues))
        ++count;
}

void frmQuarnel::chordPress() {
    if (input.PointerOffBoard) return;
    PressBlock(input.PointerCell, true);
    input.LastPointerCell = input.PointerCell;
    setFace(pictures.bmpSmileyGuess());
}

void frmQuarnel::chordDrag(int index) {
    PressBlock(input.LastPointerCell, false);
    PressBlock(index, false);
    PressBlock(input.PointerCell, true);
    input.LastPointerCell = input.PointerCell;
}

void frmQuarnel::chordLeaveBoard() {
    PressBlock(input.PointerCell, false);
    input.PressedCell = -1;
}

void frmQuarnel::chordRelease() {
    const bool useful = ClickUseful;
    // Tallied before any cell opens: a mine under the chord ends the game,
    // and the record takes the clicks there.
    if (!input.PointerOffBoard) TallyClick(1, 0);
    if (!useful && !input.PointerOffBoard) CountClick(kMiddleButton);
    // Off the board PointerCell may still hold the 0 of a left press that the
    // pointer left before crossing another cell; the chord belongs to the
    // last cell that really was under the pointer.
    const int centre = input.LastBoardCell;
    PressBlock(centre, false);

    const int column = indexColumn(centre);
    const int row = indexRow(centre);
    if (grids.Revealed(column, row)) {
        std::int16_t flags = 0;
        for (const Offset& step : kNeighbourOrder) CountIfFlagged(flags, column + step.dc, row + step.dr);
        if (grids.Board(column, row) == flags) {
            bool opensSomething = false;
            for (const Offset& step : kNeighbourOrder) {
                const int c = column + step.dc;
                const int r = row + step.dr;
                if (!grids.Revealed(c, r) && !grids.Flagged(c, r)) opensSomething = true;
            }
            if (opensSomething) TallyClick(0, 1);
            if (useful && opensSomething) CountClick(kMiddleButton);
            for (const Offset& step : kNeighbourOrder) OpenArea(column + step.dc, row + step.dr);
        }
    }
    if (!GameOver) setFace(pictures.bmpSmiley());
    input.PressArmed = false;
    input.PressedCell = -1;
}

}  // namespace quarnel
