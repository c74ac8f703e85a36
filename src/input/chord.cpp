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
    if (Revealed(column, row) || Flagged(column, row)) return;
    const bool question = Questioned(column, row);
    if (press) {
        if (!PointerOffBoard) show(column, row, question ? bmpQuestionPress : bmpButtonPress);
        return;
    }
    show(column, row, question ? bmpQuestionMark : bmpButton);
    if (Board(column, row) == kMine && ShowMines) show(column, row, question ? bmpQuestionMark : bmpMine);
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
    if (Flagged(column, row) ||
        (Board(column, row) == kMine && Revealed(column, row) && options.allowContinues))
        ++count;
}

void frmQuarnel::chordPress() {
    if (PointerOffBoard) return;
    PressBlock(PointerCell, true);
    LastPointerCell = PointerCell;
    setFace(bmpSmileyGuess);
}

void frmQuarnel::chordDrag(int index) {
    PressBlock(LastPointerCell, false);
    PressBlock(index, false);
    PressBlock(PointerCell, true);
    LastPointerCell = PointerCell;
}

void frmQuarnel::chordLeaveBoard() {
    PressBlock(PointerCell, false);
    PressedCell = -1;
}

void frmQuarnel::chordRelease() {
    const bool useful = ClickUseful;
    if (!useful && !PointerOffBoard) CountClick(kMiddleButton);
    // Off the board PointerCell may still hold the 0 of a left press that the
    // pointer left before crossing another cell; the chord belongs to the
    // last cell that really was under the pointer.
    const int centre = LastBoardCell;
    PressBlock(centre, false);

    const int column = indexColumn(centre);
    const int row = indexRow(centre);
    if (Revealed(column, row)) {
        std::int16_t flags = 0;
        for (const Offset& step : kNeighbourOrder) CountIfFlagged(flags, column + step.dc, row + step.dr);
        if (Board(column, row) == flags) {
            if (useful) {
                bool opensSomething = false;
                for (const Offset& step : kNeighbourOrder) {
                    const int c = column + step.dc;
                    const int r = row + step.dr;
                    if (!Revealed(c, r) && !Flagged(c, r)) opensSomething = true;
                }
                if (opensSomething) CountClick(kMiddleButton);
            }
            for (const Offset& step : kNeighbourOrder) OpenArea(column + step.dc, row + step.dr);
        }
    }
    if (!GameOver) setFace(bmpSmiley);
    PressArmed = false;
    PressedCell = -1;
}

}  // namespace quarnel
