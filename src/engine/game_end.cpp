// Losing, winning, and drawing the whole board from its state.

#include "engine/board.h"

namespace quarnel {

namespace {

constexpr const char* kCheatedRecord =
    "You have a new high score, but you used 3BV search, show 3BV statistics before end, played "
    "on a loaded board,\r\nsaved the board, restarted or cheated, so your time will not be counted.";

}  // namespace

void Game::GameLost() {
    if (options.allowContinues) {
        // Play goes on; the mine stays uncovered and costs one off the counter.
        --MinesLeft;
        ShowMinesLeft();
        return;
    }
    GameOver = true;
    Playing = false;  // the clock stops at its next tick
    setFace(bmpSmileyDead);
    for (int column = 0; column < BWidth; ++column)
        for (int row = 0; row < BHeight; ++row) RevealAtEnd(column, row);
    if (gameListener) gameListener->figuresChanged();
}

void Game::RevealAtEnd(int column, int row) {
    const std::int16_t value = Board(column, row);
    const bool revealed = Revealed(column, row);
    const bool contentShown =
        revealed || ((GameOver || EditMode) && !ReaderBoard && options.showNumbers);

    if (contentShown) {
        if (value >= 0 && value <= 8) {
            show(column, row, numberPicture(value));
        } else if (value == kMine) {
            if (revealed)
                show(column, row, bmpBombed);
            else if (Flagged(column, row))
                show(column, row, bmpFlag);
            else if (GameOver || ShowMines)
                show(column, row, bmpMine);
        }
        return;
    }

    if (Flagged(column, row)) {
        show(column, row, value != kMine && GameOver ? bmpMineWrong : bmpFlag);
    } else if (value == kMine && (GameOver || ShowMines)) {
        show(column, row, bmpMine);
    } else {
        show(column, row, Questioned(column, row) ? bmpQuestionMark : bmpButton);
    }
}

void Game::RedrawBoard() {
    if (gameListener) gameListener->boardRedrawing();
    for (int column = 0; column < BWidth; ++column)
        for (int row = 0; row < BHeight; ++row) RevealAtEnd(column, row);
}

void Game::GameWon() {
    WinGame = true;
    imgA.picture = imgOffWhite;
    Playing = false;  // TimeTenths keeps the last tick's value: the game's time
    MinesLeft = 0;
    ShowMinesLeft();
    setFace(bmpSmileyWon);

    for (int column = 0; column < BWidth; ++column) {
        for (int row = 0; row < BHeight; ++row) {
            if (Board(column, row) != kMine) continue;
            // A mine stepped on under "Allow continues" keeps its bombed look.
            if (Revealed(column, row) && options.allowContinues) continue;
            Flagged(column, row) = true;
            DrawCell(cellIndex(column, row));
        }
    }

    if (gameListener) gameListener->figuresChanged();

    const bool qualifies = (options.level == LevelChoice::beginner && TimeTenths < Time1) ||
                           (options.level == LevelChoice::intermediate && TimeTenths < Time2) ||
                           (options.level == LevelChoice::expert && TimeTenths < Time3);
    if (!qualifies) return;
    if (!Cheated) {
        platform_.setWindowEnabled(WindowId::Main, false);
        platform_.showWindow(WindowId::Congratulations);
    } else {
        platform_.messageBox(kCheatedRecord, MessageButtons::OK);
    }
}

}  // namespace quarnel
