// Setting a board size, starting a fresh game, and dealing the mines.

#include "engine/board.h"
#include "engine/levels.h"
#include "engine/neighbour_counts.h"

#include <algorithm>
#include <array>

namespace quarnel {

void Game::Beginner_Click() { selectPreset(LevelChoice::beginner, kBeginner); }
void Game::Intermediate_Click() { selectPreset(LevelChoice::intermediate, kIntermediate); }
void Game::Expert_Click() { selectPreset(LevelChoice::expert, kExpert); }

void Game::selectPreset(LevelChoice choice, const Level& level) {
    options.level = choice;
    ShowCheckMarks();
    BWidth = level.width;
    BHeight = level.height;
    NumMines = level.mines;
    NewBoard(MineSource::random);
}

void Game::NewBoard(MineSource source) {
    if (gameListener) {
        gameListener->boardStarting();
        gameListener->boardSizeChosen();
        gameListener->figuresChanged();
    }
    resetClickCounters();
    Playing = GameOver = WinGame = false;
    Restart(source);
    ShowMinesLeft();
    ShowTime();
    input.PointerCell = 0;
    input.LastPointerCell = 0;
}

void Game::New_Click() {
    GameOver = WinGame = Playing = false;
    Restart(MineSource::random);
    ShowTime();
    ShowMinesLeft();
}

void Game::mnuRestart_Click() {
    if (!Playing && !GameOver && !WinGame) return;
    // The same mines: a no-guess board stays one.
    const bool noGuess = NoGuessGame;
    GameOver = WinGame = Playing = false;
    Restart(MineSource::keepList);
    NoGuessGame = noGuess;
    ShowTime();
    ShowMinesLeft();
    Cheated = true;
}

void Game::Restart(MineSource source) {
    if (gameListener) gameListener->boardStarting();
    if (source == MineSource::random && NumMines != 0) {
        grids.MineX.assign(NumMines + 1, 0);
        grids.MineY.assign(NumMines + 1, 0);
    }

    controls.tmrTime.enabled = false;
    Paused = false;
    counters.MinesLeft = NumMines;
    gameClock.TimeTenths = 0;
    gameClock.ShownSeconds = 0;
    gameClock.StartTime = 0.0f;
    gameClock.LastTickTime = 0.0f;
    gameClock.sngTime = 0.0f;
    input.PressedCell = -1;

    // Hide the images of the previous board that the new one does not cover.
    for (int column = BWidth; column < LastWidth; ++column) {
        for (int row = 0; row < kMaxBoardSide; ++row) {
            controls.imgCell[cellIndex(column, row)].visible = false;
            controls.imgCell[cellIndex(column, row)].enabled = false;
        }
    }
    for (int column = 0; column < LastWidth; ++column) {
        for (int row = BHeight; row < LastHeight; ++row) {
            controls.imgCell[cellIndex(column, row)].visible = false;
            controls.imgCell[cellIndex(column, row)].enabled = false;
        }
    }
    LastWidth = BWidth;
    LastHeight = BHeight;

    for (int column = 0; column < BWidth; ++column) {
        for (int row = 0; row < BHeight; ++row) {
            ImageControl& image = controls.imgCell[cellIndex(column, row)];
            image.picture = pictures.bmpButton();
            image.enabled = true;
            image.visible = true;
            grids.Board(column, row) = kCleared;
            grids.Flagged(column, row) = false;
            grids.Revealed(column, row) = false;
            grids.Questioned(column, row) = false;
            grids.Expanded(column, row) = false;
            DrawCell(cellIndex(column, row));
        }
    }

    platform_.random().mixClock(platform_.clock());
    placeMines(source);
    countFromMineList();
    ProvisionalDeal = source == MineSource::random;
    NoGuessGame = false;
    controls.HintCell = -1;
    controls.tmrHint.enabled = false;

    RedrawBoard();
    if (gameListener) gameListener->figuresChanged();
    resetClickCounters();
    setFace(pictures.bmpSmiley());
    if (!options.allowContinues && !ShowMines) Cheated = false;
    controls.imgA.picture = imgWhite;
    ReaderBoard = false;
}

void Game::SetMines() {
    dealRandomMines(platform_.clock());
    // Every board cell gets its count or its mine here, so clearing the board
    // first would leave no trace.
    countFromMineList();
}

void Game::dealRandomMines(double clockReading) {
    // A board dealt for the 3BV search is the one searched for.
    ProvisionalDeal = false;
    platform_.random().mixClock(clockReading);
    if (NumMines != 0) {
        // The deal writes every entry but the unused entry 0, so a list of
        // the right length needs only that one cleared: the 3BV search deals
        // boards of one size a million times, and would otherwise fill both
        // lists twice for every board.
        if (grids.MineX.size() != static_cast<std::size_t>(NumMines) + 1 ||
            grids.MineY.size() != static_cast<std::size_t>(NumMines) + 1) {
            grids.MineX.assign(NumMines + 1, 0);
            grids.MineY.assign(NumMines + 1, 0);
        }
        grids.MineX[0] = grids.MineY[0] = 0;
    }
    placeMines(MineSource::random);
}

// The mines go into the mine list and a bit per cell (mineColumns_, which
// the collision test and the 3BV of a search step read); Board gets them
// with the counts. Callers have cleared Board, or rewrite all of it, so "the
// cell already holds a mine" means "placed earlier in this loop".
void Game::placeMines(MineSource source) {
    const bool fromList = source == MineSource::keepList;
    const int width = BWidth;
    const int height = BHeight;
    const int count = NumMines;
    if (fromList && grids.MineX.size() < static_cast<std::size_t>(count) + 1) {
        // A list shorter than the count cannot come from a checked file; the
        // missing entries are dealt at random like repeated ones.
        grids.MineX.resize(count + 1, 0);
        grids.MineY.resize(count + 1, 0);
    }

    // A local copy of the generator: the byte stores may alias anything,
    // which would otherwise send its state through memory on every draw. It
    // is copied back, so the draws are exactly those of the platform's.
    RandomSource random = platform_.random();
    std::uint64_t* const columns = mineColumns_.data();
    for (int column = 0; column < width; ++column) columns[column] = 0;
    std::uint8_t* const mineX = grids.MineX.data();
    std::uint8_t* const mineY = grids.MineY.data();
    if (fromList) {
        for (int j = 1; j <= count; ++j) {
            RandomSource::Cell cell{mineX[j], mineY[j]};
            if (cell.column >= width || cell.row >= height) cell = random.cellBelow(width, height);
            // A cell never takes two mines: a repeated entry is dealt again
            // at random, column first, until it lands on a free cell.
            while ((columns[cell.column] >> cell.row) & 1u) cell = random.cellBelow(width, height);
            columns[cell.column] |= std::uint64_t{1} << cell.row;
            mineX[j] = static_cast<std::uint8_t>(cell.column);
            mineY[j] = static_cast<std::uint8_t>(cell.row);
        }
    } else {
        // The same rule as a stream: every cell drawn is written as entry j,
        // and j moves on only when the cell held no mine, so a taken cell is
        // drawn again for the same entry. Setting a bit that is already set
        // changes nothing, so there is no branch to mispredict on the retries
        // (one in ten draws on Expert). The list is built on the stack, where
        // it needs no pointer kept in a register.
        std::array<std::uint8_t, kMaxBoardSide * kMaxBoardSide + 1> columnOf;  // filled before read
        std::array<std::uint8_t, kMaxBoardSide * kMaxBoardSide + 1> rowOf;     // filled before read
        for (unsigned j = 1; j <= static_cast<unsigned>(count);) {
            const RandomSource::Cell cell = random.cellBelow(width, height);
            const auto column = static_cast<unsigned>(cell.column);
            const std::uint64_t held = columns[column];
            const std::uint64_t bit = std::uint64_t{1} << cell.row;
            columns[column] = held | bit;
            columnOf[j] = static_cast<std::uint8_t>(column);
            rowOf[j] = static_cast<std::uint8_t>(cell.row);
            j += (held & bit) == 0 ? 1u : 0u;
        }
        if (count > 0) {
            std::copy_n(columnOf.begin() + 1, count, mineX + 1);
            std::copy_n(rowOf.begin() + 1, count, mineY + 1);
        }
    }
    platform_.random() = random;
    if (ShowMines)
        for (int j = 1; j <= count; ++j) show(mineX[j], mineY[j], pictures.bmpMine());
}

// The same counts as CountAdjacentMines for every safe cell, in two passes
// over whole columns: a byte mask of the mines (border ring included, which
// holds none), then the sum of each cell's eight neighbours in the mask.
// Handlers that move mines by hand (the first click) call this; the deal
// builds the mask from its mine list instead.
void Game::countAllNeighbours() {
    constexpr int S = CellGrid<std::int16_t>::kStride;
    const std::int16_t* const board = grids.Board.data();
    std::uint8_t* const mines = mineMask_.data();
    const int used = (BWidth + 2) * S;
    for (int i = 0; i < used; ++i) mines[i] = board[i] == kMine;
    grids.Board.rewriteBoard(BWidth, BHeight, [&](std::int16_t* cells) {
        neighbour_counts::countAll(mines, cells, BWidth, BHeight);
    });
}

static_assert(neighbour_counts::kMineValue == kMine);

void Game::countFromMineList() {
    constexpr int S = CellGrid<std::int16_t>::kStride;
    // Local copies: the byte stores could otherwise alias the list and the count.
    const int count = NumMines;
    const std::uint8_t* const mineX = grids.MineX.data();
    const std::uint8_t* const mineY = grids.MineY.data();
    std::uint8_t* const mines = mineMask_.data();
    std::fill_n(mines, (BWidth + 2) * S, std::uint8_t{0});
    for (int j = 1; j <= count; ++j) mines[CellGrid<std::int16_t>::index(mineX[j], mineY[j])] = 1;
    grids.Board.rewriteBoard(BWidth, BHeight, [&](std::int16_t* cells) {
        neighbour_counts::countAll(mines, cells, BWidth, BHeight);
    });
}

void Game::CountAdjacentMines(int column, int row) {
    NeighbourCount = 0;
    for (const Offset& step : kNeighbourOrder) AddIfMine(NeighbourCount, column + step.dc, row + step.dr);
}

void Game::AddIfMine(std::uint8_t& counter, int column, int row) {
    if (grids.Board(column, row) == kMine) ++counter;
}

void Game::resetClickCounters() {
    counters.intRightClicks = 0;
    counters.intLeftClicks = 0;
    counters.intMiddleClicks = 0;
    counters.allClicks = 0;
    counters.usefulClicks = 0;
    if (gameListener) gameListener->clickCountersReset();
}

}  // namespace quarnel
