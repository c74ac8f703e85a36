// Mouse input on the board's cells: pressed-cell feedback, uncovering, flags
// and question marks, click counting and the win test.

#include <cmath>

#include "analysis/statistics.h"
#include "engine/frame_geometry.h"
#include "input/main_form.h"
#include "input/mouse_buttons.h"
#include "platform/text_format.h"

namespace quarnel {

void frmQuarnel::TrackPointerCell(int index, float x, float y) {
    const int dc = static_cast<int>(std::floor(x / kCellUnits));
    const int dr = static_cast<int>(std::floor(y / kCellUnits));
    PointerCol = static_cast<std::int16_t>(indexColumn(index) + dc);
    PointerRow = static_cast<std::int16_t>(indexRow(index) + dr);
    if (PointerCol >= 0 && PointerCol <= BWidth - 1 && PointerRow >= 0 && PointerRow <= BHeight - 1) {
        PointerOffBoard = false;
        PointerCell = cellIndex(PointerCol, PointerRow);
        LastBoardCell = PointerCell;
    } else {
        // Off the board the pointer cell keeps naming the last board cell.
        PointerOffBoard = true;
        PointerCol = static_cast<std::int16_t>(indexColumn(PointerCell));
        PointerRow = static_cast<std::int16_t>(indexRow(PointerCell));
    }
}

void frmQuarnel::CountClick(int button) {
    std::int16_t* counter = nullptr;
    std::string* label = nullptr;
    frmStatistics& statistics = Statistics();
    switch (button) {
        case kLeftButton: counter = &intLeftClicks; label = &statistics.lblLeftClicks; break;
        case kRightButton: counter = &intRightClicks; label = &statistics.lblRightClicks; break;
        case kMiddleButton: counter = &intMiddleClicks; label = &statistics.lblMiddleClicks; break;
        default: return;
    }
    *counter = static_cast<std::int16_t>(*counter + 1 >= 1000 ? 999 : *counter + 1);
    *label = decimalText(*counter);
}

// With "Only count useful clicks", a flag taken back also takes back the
// click that placed it; the counter has no lower limit.
void frmQuarnel::changeRightCounter(int delta) {
    intRightClicks = static_cast<std::int16_t>(intRightClicks + delta);
    Statistics().lblRightClicks = decimalText(intRightClicks);
}

void frmQuarnel::imgCell_MouseDown(int index, int button, int /*shift*/, float x, float y) {
    if (EditMode) {
        EditorPress(index);
        return;
    }
    TrackPointerCell(index, x, y);
    if (button == kLeftButton) LeftDown = true;
    if (button == kRightButton) RightDown = true;
    if (button == kMiddleButton) MiddleDown = true;
    LastButton = static_cast<std::int16_t>(button);
    LastX = x;
    LastY = y;
    PressArmed = true;
    if (GameOver || WinGame) return;

    if (button == kMiddleButton || (LeftDown && RightDown) || MiddleDown) {
        chordPress();
        return;
    }

    const int column = indexColumn(index);
    const int row = indexRow(index);
    if (button == kLeftButton) {
        if (!Revealed(column, row) && !PointerOffBoard && !Flagged(column, row)) {
            show(column, row, Questioned(column, row) ? bmpQuestionPress : bmpButtonPress);
            PressedCell = static_cast<std::int16_t>(index);
        }
        setFace(bmpSmileyGuess);
        PointerCell = PointerCol = PointerRow = LastPointerCell = 0;
        return;
    }
    if (button != kRightButton) return;

    const bool useful = ClickUseful;
    const int pc = indexColumn(PointerCell);
    const int pr = indexRow(PointerCell);
    if (Revealed(pc, pr) || PointerCell == PressedCell || PointerOffBoard) {
        if (!useful) CountClick(kRightButton);
        return;
    }
    // The mark cycle: covered -> flag -> (question mark ->) covered.
    int counted = 1;  // +1: CountClick; 0: unchanged; -1: one click taken back
    if (!Flagged(pc, pr) && !Questioned(pc, pr)) {
        Flagged(pc, pr) = true;
        --MinesLeft;
    } else if (Flagged(pc, pr) && options.marks) {
        Flagged(pc, pr) = false;
        Questioned(pc, pr) = true;
        ++MinesLeft;
        counted = useful ? 0 : 1;
    } else if (Questioned(pc, pr)) {
        Questioned(pc, pr) = false;
        counted = useful ? -1 : 1;
    } else {
        Flagged(pc, pr) = false;
        ++MinesLeft;
        counted = useful ? -1 : 1;
    }
    DrawCell(PointerCell);
    if (counted > 0)
        CountClick(kRightButton);
    else if (counted < 0)
        changeRightCounter(-1);
    ShowMinesLeft();
}

void frmQuarnel::imgCell_MouseMove(int index, int button, int /*shift*/, float x, float y) {
    if (EditMode) return;
    forgetButtonsIfNoneHeld(button);
    TrackPointerCell(index, x, y);
    if (!GameOver && !WinGame && PressArmed) {
        if (button == kLeftAndRightButtons || button == kMiddleButton || MiddleDown || (LeftDown && RightDown))
            chordDrag(index);
        if (button == kLeftButton && !PointerOffBoard) {
            if (index == PointerCell) {
                PressedCell = PointerCell;
                DrawCell(LastPointerCell);
            }
            const int column = indexColumn(index);
            const int row = indexRow(index);
            if (x > 0 && x < kCellUnits && y > 0 && y < kCellUnits) {
                if (!Revealed(column, row) && !Flagged(column, row))
                    show(column, row, Questioned(column, row) ? bmpQuestionPress : bmpButtonPress);
            } else {
                // The pressed look follows the pointer; the cell left behind
                // is drawn released.
                PressedCell = PointerCell;
                DrawCell(PressedCell);
                if (PointerCell != LastPointerCell) DrawCell(LastPointerCell);
                DrawCell(index);
            }
            LastPointerCell = PointerCell;
        } else if ((button == kLeftAndRightButtons || button == kMiddleButton) && PointerOffBoard) {
            chordLeaveBoard();
        } else if (PointerOffBoard) {
            PressedCell = -1;
            DrawCell(LastPointerCell);
            DrawCell(index);
        }
    }
    LastX = x;
    LastY = y;
}

void frmQuarnel::imgCell_MouseUp(int index, int button, int /*shift*/, float x, float y) {
    if (EditMode) return;
    TrackPointerCell(index, x, y);
    if (button == kLeftButton) LeftDown = false;
    if (button == kRightButton) RightDown = false;
    if (button == kMiddleButton) MiddleDown = false;
    LastButton = static_cast<std::int16_t>(button);
    LastX = x;
    LastY = y;

    if (!GameOver && !WinGame && PressArmed) {
        const bool chord = (button == kLeftButton && RightDown) || (button == kRightButton && LeftDown) ||
                           button == kMiddleButton || MiddleDown;
        if (chord) {
            chordRelease();
        } else if (button == kLeftButton) {
            if (!PointerOffBoard) {
                const int pc = indexColumn(PointerCell);
                const int pr = indexRow(PointerCell);
                if (!ClickUseful || (!Revealed(pc, pr) && !Flagged(pc, pr)))
                    CountClick(kLeftButton);
                DrawCell(index);
                if (!Flagged(pc, pr)) {
                    Revealed(pc, pr) = true;
                    if (!Playing) firstUncoveringClick();
                }
                DrawCell(PointerCell);
                PointerCell = PointerCol = PointerRow = LastPointerCell = 0;
                PressedCell = -10;
            }
            if (!GameOver) setFace(bmpSmiley);
        }
        Statistics().RefreshStats();
    }
    winTest();
}

void frmQuarnel::imgCell_DblClick(int index, int button) {
    // The second press of a double click arrives only as this event. It is
    // pressed with the button that was double-clicked, not LastButton: after
    // a two-button chord LastButton names the chord's other button, whose
    // flag the replayed press would set and no release would clear.
    imgCell_MouseDown(EditMode ? index : PointerCell, button, 0, 0.0f, 0.0f);
}

void frmQuarnel::firstUncoveringClick() {
    const int pc = PointerCol;
    const int pr = PointerRow;
    // No game starts on a mine: it moves to a random free cell, possibly a
    // neighbour. The mine list keeps the dealt position, so Replay deals the
    // mine onto this cell again.
    RandomSource& random = platform_.random();
    while (Board(pc, pr) == kMine) {
        int column;
        int row;
        do {
            column = random.below(BWidth);
            row = random.below(BHeight);
        } while (Board(column, row) == kMine);
        Board(column, row) = kMine;
        Board(pc, pr) = 0;
        if (ShowMines) {
            show(column, row,
                 Questioned(column, row) ? bmpQuestionMark : Flagged(column, row) ? bmpFlag : bmpMine);
        }
    }
    countAllNeighbours();
    Statistics().RefreshStats();
    Revealed(pc, pr) = true;
    Playing = true;
    if (ShowMines || options.allowContinues) Cheated = true;
    StartClock();
}

void frmQuarnel::winTest() {
    for (int column = 0; column < BWidth; ++column)
        for (int row = 0; row < BHeight; ++row)
            if (Board(column, row) != kMine && !Revealed(column, row)) return;
    LeftDown = RightDown = MiddleDown = false;
    if (!WinGame && !GameOver) GameWon();
}

// A release can miss the cells (a menu or a dialog took the mouse while the
// button was down); the next move that reports no button held ends its press,
// so a lost left release does not turn every later right press into a chord.
void frmQuarnel::forgetButtonsIfNoneHeld(int buttons) {
    if (buttons == 0) LeftDown = RightDown = MiddleDown = false;
}

}  // namespace quarnel
