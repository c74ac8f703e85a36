// Mouse input on the board's cells: pressed-cell feedback, uncovering, flags
// and question marks, click counting and the win test.

#include "analysis/statistics.h"
#include "engine/frame_geometry.h"
#include "input/main_form.h"
#include "input/mouse_buttons.h"
#include "platform/text_format.h"

#include <cmath>

namespace quarnel {

void frmQuarnel::TrackPointerCell(int index, float x, float y) {
    const int dc = static_cast<int>(std::floor(x / kCellUnits));
    const int dr = static_cast<int>(std::floor(y / kCellUnits));
    input.PointerCol = static_cast<std::int16_t>(indexColumn(index) + dc);
    input.PointerRow = static_cast<std::int16_t>(indexRow(index) + dr);
    if (input.PointerCol >= 0 && input.PointerCol <= BWidth - 1 && input.PointerRow >= 0 && input.PointerRow <= BHeight - 1) {
        input.PointerOffBoard = false;
        input.PointerCell = cellIndex(input.PointerCol, input.PointerRow);
        input.LastBoardCell = input.PointerCell;
    } else {
        // Off the board the pointer cell keeps naming the last board cell.
        input.PointerOffBoard = true;
        input.PointerCol = static_cast<std::int16_t>(indexColumn(input.PointerCell));
        input.PointerRow = static_cast<std::int16_t>(indexRow(input.PointerCell));
    }
}

void frmQuarnel::CountClick(int button) {
    std::int16_t* counter = nullptr;
    std::string* label = nullptr;
    frmStatistics& statistics = Statistics();
    switch (button) {
        case kLeftButton: counter = &counters.intLeftClicks; label = &statistics.lblLeftClicks; break;
        case kRightButton: counter = &counters.intRightClicks; label = &statistics.lblRightClicks; break;
        case kMiddleButton: counter = &counters.intMiddleClicks; label = &statistics.lblMiddleClicks; break;
        default: return;
    }
    *counter = static_cast<std::int16_t>(*counter + 1 > kClickCeiling ? kClickCeiling : *counter + 1);
    *label = decimalText(*counter);
}

// With "Only count useful clicks", a flag taken back also takes back the
// click that placed it; the counter has no lower limit.
void frmQuarnel::changeRightCounter(int delta) {
    counters.intRightClicks = static_cast<std::int16_t>(counters.intRightClicks + delta);
    Statistics().lblRightClicks = decimalText(counters.intRightClicks);
}

void frmQuarnel::TallyClick(int all, int useful) {
    counters.allClicks += all;
    counters.usefulClicks += useful;
}

void frmQuarnel::imgCell_MouseDown(int index, int button, int shift, float x, float y) {
    const InputScope recorded = recordInput(InputKind::press, InputControl::cell, index, button, shift, x, y);
    if (EditMode) {
        EditorPress(index);
        return;
    }
    TrackPointerCell(index, x, y);
    if (button == kLeftButton) input.LeftDown = true;
    if (button == kRightButton) input.RightDown = true;
    if (button == kMiddleButton) input.MiddleDown = true;
    input.LastButton = static_cast<std::int16_t>(button);
    input.LastX = x;
    input.LastY = y;
    input.PressArmed = true;
    if (GameOver || WinGame) return;

    if (button == kMiddleButton || (input.LeftDown && input.RightDown) || input.MiddleDown) {
        chordPress();
        return;
    }

    const int column = indexColumn(index);
    const int row = indexRow(index);
    if (button == kLeftButton) {
        if (!grids.Revealed(column, row) && !input.PointerOffBoard && !grids.Flagged(column, row)) {
            show(column, row, grids.Questioned(column, row) ? pictures.bmpQuestionPress() : pictures.bmpButtonPress());
            input.PressedCell = static_cast<std::int16_t>(index);
        }
        setFace(pictures.bmpSmileyGuess());
        input.PointerCell = input.PointerCol = input.PointerRow = input.LastPointerCell = 0;
        return;
    }
    if (button != kRightButton) return;

    const bool useful = ClickUseful;
    const int pc = indexColumn(input.PointerCell);
    const int pr = indexRow(input.PointerCell);
    if (grids.Revealed(pc, pr) || input.PointerCell == input.PressedCell || input.PointerOffBoard) {
        TallyClick(1, 0);
        if (!useful) CountClick(kRightButton);
        return;
    }
    // The mark cycle: covered -> flag -> (question mark ->) covered.
    int usefulStep = 1;  // +1: CountClick; 0: unchanged; -1: one click taken back
    if (!grids.Flagged(pc, pr) && !grids.Questioned(pc, pr)) {
        grids.Flagged(pc, pr) = true;
        --counters.MinesLeft;
    } else if (grids.Flagged(pc, pr) && options.marks) {
        grids.Flagged(pc, pr) = false;
        grids.Questioned(pc, pr) = true;
        ++counters.MinesLeft;
        usefulStep = 0;
    } else if (grids.Questioned(pc, pr)) {
        grids.Questioned(pc, pr) = false;
        usefulStep = -1;
    } else {
        grids.Flagged(pc, pr) = false;
        ++counters.MinesLeft;
        usefulStep = -1;
    }
    TallyClick(1, usefulStep);
    const int counted = useful ? usefulStep : 1;
    DrawCell(input.PointerCell);
    if (counted > 0)
        CountClick(kRightButton);
    else if (counted < 0)
        changeRightCounter(-1);
    ShowMinesLeft();
}

void frmQuarnel::imgCell_MouseMove(int index, int button, int shift, float x, float y) {
    const InputScope recorded = recordInput(InputKind::move, InputControl::cell, index, button, shift, x, y);
    if (EditMode) return;
    forgetButtonsIfNoneHeld(button);
    TrackPointerCell(index, x, y);
    if (!GameOver && !WinGame && input.PressArmed) {
        if (button == kLeftAndRightButtons || button == kMiddleButton || input.MiddleDown || (input.LeftDown && input.RightDown))
            chordDrag(index);
        if (button == kLeftButton && !input.PointerOffBoard) {
            if (index == input.PointerCell) {
                input.PressedCell = input.PointerCell;
                DrawCell(input.LastPointerCell);
            }
            const int column = indexColumn(index);
            const int row = indexRow(index);
            if (x > 0 && x < kCellUnits && y > 0 && y < kCellUnits) {
                if (!grids.Revealed(column, row) && !grids.Flagged(column, row))
                    show(column, row, grids.Questioned(column, row) ? pictures.bmpQuestionPress() : pictures.bmpButtonPress());
            } else {
                // The pressed look follows the pointer; the cell left behind
                // is drawn released.
                input.PressedCell = input.PointerCell;
                DrawCell(input.PressedCell);
                if (input.PointerCell != input.LastPointerCell) DrawCell(input.LastPointerCell);
                DrawCell(index);
            }
            input.LastPointerCell = input.PointerCell;
        } else if ((button == kLeftAndRightButtons || button == kMiddleButton) && input.PointerOffBoard) {
            chordLeaveBoard();
        } else if (input.PointerOffBoard) {
            input.PressedCell = -1;
            DrawCell(input.LastPointerCell);
            DrawCell(index);
        }
    }
    input.LastX = x;
    input.LastY = y;
}

void frmQuarnel::imgCell_MouseUp(int index, int button, int shift, float x, float y) {
    const InputScope recorded = recordInput(InputKind::release, InputControl::cell, index, button, shift, x, y);
    if (EditMode) return;
    TrackPointerCell(index, x, y);
    if (button == kLeftButton) input.LeftDown = false;
    if (button == kRightButton) input.RightDown = false;
    if (button == kMiddleButton) input.MiddleDown = false;
    input.LastButton = static_cast<std::int16_t>(button);
    input.LastX = x;
    input.LastY = y;

    if (!GameOver && !WinGame && input.PressArmed) {
        const bool chord = (button == kLeftButton && input.RightDown) || (button == kRightButton && input.LeftDown) ||
                           button == kMiddleButton || input.MiddleDown;
        if (chord) {
            chordRelease();
        } else if (button == kLeftButton) {
            if (!input.PointerOffBoard) {
                const int pc = indexColumn(input.PointerCell);
                const int pr = indexRow(input.PointerCell);
                const bool opens = !grids.Revealed(pc, pr) && !grids.Flagged(pc, pr);
                TallyClick(1, opens ? 1 : 0);
                if (!ClickUseful || opens) CountClick(kLeftButton);
                DrawCell(index);
                if (!grids.Flagged(pc, pr)) {
                    grids.Revealed(pc, pr) = true;
                    if (!Playing) firstUncoveringClick();
                }
                DrawCell(input.PointerCell);
                input.PointerCell = input.PointerCol = input.PointerRow = input.LastPointerCell = 0;
                input.PressedCell = -10;
            }
            if (!GameOver) setFace(pictures.bmpSmiley());
        }
        Statistics().RefreshStats();
    }
    winTest();
}

void frmQuarnel::imgCell_DblClick(int index, int button) {
    const InputScope recorded = recordInput(InputKind::doubleClick, InputControl::cell, index, button, 0, 0.0f, 0.0f);
    // The second press of a double click arrives only as this event. It is
    // pressed with the button that was double-clicked, not LastButton: after
    // a two-button chord LastButton names the chord's other button, whose
    // flag the replayed press would set and no release would clear.
    imgCell_MouseDown(EditMode ? index : input.PointerCell, button, 0, 0.0f, 0.0f);
}

void frmQuarnel::firstUncoveringClick() {
    const int pc = input.PointerCol;
    const int pr = input.PointerRow;
    if (options.noGuess && ProvisionalDeal) dealNoGuessBoard();
    // No game starts on a mine: it moves to a random free cell, possibly a
    // neighbour. The mine list keeps the dealt position, so Replay deals the
    // mine onto this cell again.
    RandomSource& random = platform_.random();
    while (grids.Board(pc, pr) == kMine) {
        int column;
        int row;
        do {
            column = random.below(BWidth);
            row = random.below(BHeight);
        } while (grids.Board(column, row) == kMine);
        grids.Board(column, row) = kMine;
        grids.Board(pc, pr) = 0;
        if (ShowMines) {
            show(column, row,
                 grids.Questioned(column, row) ? pictures.bmpQuestionMark() : grids.Flagged(column, row) ? pictures.bmpFlag() : pictures.bmpMine());
        }
    }
    countAllNeighbours();
    Statistics().RefreshStats();
    grids.Revealed(pc, pr) = true;
    Playing = true;
    if (ShowMines || options.allowContinues) Cheated = true;
    StartClock();
    recorder.firstClick(*this, platform_.clock());
}

void frmQuarnel::winTest() {
    for (int column = 0; column < BWidth; ++column)
        for (int row = 0; row < BHeight; ++row)
            if (grids.Board(column, row) != kMine && !grids.Revealed(column, row)) return;
    input.LeftDown = input.RightDown = input.MiddleDown = false;
    if (!WinGame && !GameOver) GameWon();
}

// A release can miss the cells (a menu or a dialog took the mouse while the
// button was down); the next move that reports no button held ends its press,
// so a lost left release does not turn every later right press into a chord.
void frmQuarnel::forgetButtonsIfNoneHeld(int buttons) {
    if (buttons == 0) input.LeftDown = input.RightDown = input.MiddleDown = false;
}

}  // namespace quarnel
