// Setting a board size, starting a fresh game, and dealing the mines.

#include "analysis/statistics.h"
#include "engine/board.h"
#include "platform/text_format.h"

namespace quarnel {

namespace {

struct Preset {
    std::int16_t width;
    std::int16_t height;
    std::int16_t mines;
};

constexpr Preset kBeginner{8, 8, 10};
constexpr Preset kIntermediate{16, 16, 40};
constexpr Preset kExpert{30, 16, 99};

}  // namespace

void frmQuarnel::Beginner_Click() { selectPreset(Beginner, kBeginner.width, kBeginner.height, kBeginner.mines); }

void frmQuarnel::Intermediate_Click() {
    selectPreset(Intermediate, kIntermediate.width, kIntermediate.height, kIntermediate.mines);
}

void frmQuarnel::Expert_Click() { selectPreset(Expert, kExpert.width, kExpert.height, kExpert.mines); }

void frmQuarnel::selectPreset(MenuItem& level, std::int16_t width, std::int16_t height, std::int16_t mines) {
    Beginner.checked = Intermediate.checked = Expert.checked = Custom.checked = false;
    level.checked = true;
    BWidth = width;
    BHeight = height;
    NumMines = mines;
    NewBoard();
}

void frmQuarnel::NewBoard() {
    LayoutBoard();
    Statistics().RefreshStats();
    resetClickCounters();
    Playing = GameOver = WinGame = false;
    Restart();
    ShowMinesLeft();
    ShowTime();
    PointerCell = 0;
    LastPointerCell = 0;
}

void frmQuarnel::New_Click() {
    GameOver = WinGame = Playing = false;
    Restart();
    ShowTime();
    ShowMinesLeft();
}

void frmQuarnel::mnuRestart_Click() {
    if (!Playing && !GameOver && !WinGame) return;
    // The check mark of "Load Board..." asks Restart to keep the mine list.
    LoadBoard.checked = true;
    GameOver = WinGame = Playing = false;
    Restart();
    ShowTime();
    ShowMinesLeft();
    LoadBoard.checked = false;
    Cheated = true;
}

void frmQuarnel::Restart() {
    const bool keepMineList = LoadBoard.checked;
    if (!keepMineList && NumMines != 0) {
        MineX.assign(NumMines + 1, 0);
        MineY.assign(NumMines + 1, 0);
    }

    tmrTime.enabled = false;
    MinesLeft = NumMines;
    TimeTenths = 0;
    ShownSeconds = 0;
    StartTime = 0.0f;
    LastTickTime = 0.0f;
    sngTime = 0.0f;
    PressedCell = -1;

    // Hide the images of the previous board that the new one does not cover.
    for (int column = BWidth; column < LastWidth; ++column) {
        for (int row = 0; row < kMaxBoardSide; ++row) {
            imgCell[cellIndex(column, row)].visible = false;
            imgCell[cellIndex(column, row)].enabled = false;
        }
    }
    for (int column = 0; column < LastWidth; ++column) {
        for (int row = BHeight; row < LastHeight; ++row) {
            imgCell[cellIndex(column, row)].visible = false;
            imgCell[cellIndex(column, row)].enabled = false;
        }
    }
    LastWidth = BWidth;
    LastHeight = BHeight;

    for (int column = 0; column < BWidth; ++column) {
        for (int row = 0; row < BHeight; ++row) {
            ImageControl& image = imgCell[cellIndex(column, row)];
            image.picture = bmpButton;
            image.enabled = true;
            image.visible = true;
            Board(column, row) = kCleared;
            Flagged(column, row) = false;
            Revealed(column, row) = false;
            Questioned(column, row) = false;
            Expanded(column, row) = false;
            DrawCell(cellIndex(column, row));
        }
    }

    platform_.random().mixClock(platform_.clock());
    placeMines(keepMineList);
    countAllNeighbours();

    RedrawBoard();
    Statistics().RefreshStats();
    resetClickCounters();
    setFace(bmpSmiley);
    if (!AllowContinues.checked && !DebugCheat.checked) Cheated = false;
    imgA.picture = imgWhite;
    ReaderBoard = false;
}

void frmQuarnel::SetMines() {
    platform_.random().mixClock(platform_.clock());
    if (NumMines != 0) {
        // assign() keeps the storage: the 3BV search deals boards of one size
        // thousands of times and must not allocate for each.
        MineX.assign(NumMines + 1, 0);
        MineY.assign(NumMines + 1, 0);
    }
    for (int column = 0; column < BWidth; ++column)
        for (int row = 0; row < BHeight; ++row) Board(column, row) = kCleared;
    placeMines(false);
    countAllNeighbours();
}

void frmQuarnel::placeMines(bool fromList) {
    RandomSource& random = platform_.random();
    if (fromList && MineX.size() < static_cast<std::size_t>(NumMines) + 1) {
        // A list shorter than the count cannot come from a checked file; the
        // missing entries are dealt at random like repeated ones.
        MineX.resize(NumMines + 1, 0);
        MineY.resize(NumMines + 1, 0);
    }
    for (int j = 1; j <= NumMines; ++j) {
        int column;
        int row;
        if (fromList && MineX[j] < BWidth && MineY[j] < BHeight) {
            column = MineX[j];
            row = MineY[j];
        } else {
            column = random.below(BWidth);
            row = random.below(BHeight);
        }
        // A cell never takes two mines: a repeated entry is dealt again at
        // random, column first, until it lands on a free cell.
        while (Board(column, row) == kMine) {
            column = random.below(BWidth);
            row = random.below(BHeight);
        }
        MineX[j] = static_cast<std::uint8_t>(column);
        MineY[j] = static_cast<std::uint8_t>(row);
        Board(column, row) = kMine;
        if (ShowMines) show(column, row, bmpMine);
    }
}

// The same counts as CountAdjacentMines for every safe cell, in two passes
// that the compiler can vectorise: a byte mask of the mines (border ring
// included, which holds none), then the sum of each cell's eight neighbours
// in the mask. The 3BV search runs this for every board it tries.
void frmQuarnel::countAllNeighbours() {
    constexpr int S = CellGrid<std::int16_t>::kStride;
    std::int16_t* __restrict board = Board.data();
    std::uint8_t* __restrict mines = mineMask_.data();
    // Local copies: a store into the board could otherwise alias the sizes.
    const int width = BWidth;
    const int height = BHeight;
    const int used = (width + 2) * S;
    for (int i = 0; i < used; ++i) mines[i] = board[i] == kMine;
    for (int column = 0; column < width; ++column) {
        const int first = CellGrid<std::int16_t>::index(column, 0);
        for (int i = first; i < first + height; ++i) {
            const int count = mines[i + 1] + mines[i + S + 1] + mines[i + S] + mines[i + S - 1] +
                              mines[i - 1] + mines[i - S - 1] + mines[i - S] + mines[i - S + 1];
            board[i] = mines[i] ? kMine : static_cast<std::int16_t>(count);
        }
    }
}

void frmQuarnel::CountAdjacentMines(int column, int row) {
    NeighbourCount = 0;
    for (const Offset& step : kNeighbourOrder) AddIfMine(NeighbourCount, column + step.dc, row + step.dr);
}

void frmQuarnel::AddIfMine(std::uint8_t& counter, int column, int row) {
    if (Board(column, row) == kMine) ++counter;
}

void frmQuarnel::resetClickCounters() {
    intRightClicks = 0;
    intLeftClicks = 0;
    intMiddleClicks = 0;
    frmStatistics& statistics = Statistics();
    statistics.lblRightClicks = decimalText(intRightClicks);
    statistics.lblLeftClicks = decimalText(intLeftClicks);
    statistics.lblMiddleClicks = decimalText(intMiddleClicks);
}

}  // namespace quarnel
