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
        --counters.MinesLeft;
        ShowMinesLeft();
        return;
    }
    GameOver = true;
    Playing = false;  // the clock stops at its next tick
    setFace(pictures.bmpSmileyDead());
    for (int column = 0; column < BWidth; ++column)
        for (int row = 0; row < BHeight; ++row) RevealAtEnd(column, row);
    if (gameListener) {
        gameListener->figuresChanged();
        gameListener->gameEnded();
    }
}

void Game::RevealAtEnd(int column, int row) {
    const std::int16_t value = grids.Board(column, row);
    const bool revealed = grids.Revealed(column, row);
    const bool contentShown =
        revealed || ((GameOver || EditMode) && !ReaderBoard && options.showNumbers);

    if (contentShown) {
        if (value >= 0 && value <= 8) {
            show(column, row, numberPicture(value));
        } else if (value == kMine) {
            if (revealed)
                show(column, row, pictures.bmpBombed());
            else if (grids.Flagged(column, row))
                show(column, row, pictures.bmpFlag());
            else if (GameOver || ShowMines)
                show(column, row, pictures.bmpMine());
        }
        return;
    }

    if (grids.Flagged(column, row)) {
        show(column, row, value != kMine && GameOver ? pictures.bmpMineWrong() : pictures.bmpFlag());
    } else if (value == kMine && (GameOver || ShowMines)) {
        show(column, row, pictures.bmpMine());
    } else {
        show(column, row, grids.Questioned(column, row) ? pictures.bmpQuestionMark() : pictures.bmpButton());
    }
}

void Game::RedrawBoard() {
    if (gameListener) gameListener->boardRedrawing();
    for (int column = 0; column < BWidth; ++column)
        for (int row = 0; row < BHeight; ++row) RevealAtEnd(column, row);
}

void Game::GameWon() {
    WinGame = true;
    controls.imgA.picture = imgOffWhite;
    Playing = false;  // TimeTenths keeps the last tick's value: the game's time
    counters.MinesLeft = 0;
    ShowMinesLeft();
    setFace(pictures.bmpSmileyWon());

    for (int column = 0; column < BWidth; ++column) {
        for (int row = 0; row < BHeight; ++row) {
            if (grids.Board(column, row) != kMine) continue;
            // A mine stepped on under "Allow continues" keeps its bombed look.
            if (grids.Revealed(column, row) && options.allowContinues) continue;
            grids.Flagged(column, row) = true;
            DrawCell(cellIndex(column, row));
        }
    }

    if (gameListener) {
        gameListener->figuresChanged();
        gameListener->gameEnded();
    }

    // A no-guess board is a game of its own kind: the player was told, when
    // choosing the option, that it enters no best time.
    if (NoGuessGame) return;
    const bool qualifies = (options.level == LevelChoice::beginner && gameClock.TimeTenths < bestTimes[0].time) ||
                           (options.level == LevelChoice::intermediate && gameClock.TimeTenths < bestTimes[1].time) ||
                           (options.level == LevelChoice::expert && gameClock.TimeTenths < bestTimes[2].time);
    if (!qualifies) return;
    if (!Cheated) {
        platform_.setWindowEnabled(WindowId::Main, false);
        platform_.showWindow(WindowId::Congratulations);
    } else {
        platform_.messageBox(kCheatedRecord, MessageButtons::OK);
    }
}

}  // namespace quarnel
