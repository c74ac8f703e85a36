// "No-guess boards": the option, and the board dealt at the first uncovering
// click that logic alone clears from there.

#include "analysis/no_guess_deal.h"
#include "input/main_form.h"
#include "storage/options_file.h"

#include <optional>

namespace quarnel {

namespace {

constexpr const char* kNoBestTimes =
    "No-guess boards are games of their own kind: a game won on one does not enter the Best Times.";
constexpr const char* kNoBoardFound =
    "No board that can be cleared without guessing was found quickly for this size and number of mines.\r\n"
    "This game is dealt as an ordinary board.";

// The first click waits for the deal, so it gives up after this long (a
// dense custom board) and the game takes the ordinary deal it already has.
// Expert needs a few milliseconds.
constexpr double kDealSeconds = 1.0;
constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;

}  // namespace

void frmQuarnel::mnuNoGuess_Click() {
    options.noGuess = !options.noGuess;
    ShowCheckMarks();
    const std::string path = optionsFilePath(platform_.userSettingsFolder());
    std::optional<StoredOptions> stored;
    if (!path.empty()) stored = optionsToUpdate(path);
    // Said once, ever; without a file to remember it in, once in this run.
    if (options.noGuess && !noGuessTold_ && !(stored && stored->noGuessTold)) {
        platform_.messageBox(kNoBestTimes, MessageButtons::OK);
        noGuessTold_ = true;
    }
    if (!stored) return;
    stored->noGuess = options.noGuess;
    stored->noGuessTold = stored->noGuessTold || noGuessTold_;
    saveOptions(path, *stored);
}

void frmQuarnel::dealNoGuessBoard() {
    // Whatever comes of it, this game's board is settled now: a Replay plays
    // it again as it is.
    ProvisionalDeal = false;
    const BoardCell first{input.PointerCol, input.PointerRow};
    const double start = platform_.clock();
    RandomSource& random = platform_.random();
    random.mixClock(start);
    NoGuessBudget budget;
    budget.outOfTime = [this, start] {
        double elapsed = platform_.clock() - start;
        if (elapsed < 0.0) elapsed += kSecondsPerDay;  // the deal ran past midnight
        return elapsed > kDealSeconds;
    };
    const std::optional<MineLayout> layout = dealNoGuess(BWidth, BHeight, NumMines, first, random, budget);
    if (!layout) {
        platform_.messageBox(kNoBoardFound, MessageButtons::OK);
        return;
    }
    // The mine list is the board's from now on, for Replay and a saved board.
    grids.MineX.assign(NumMines + 1, 0);
    grids.MineY.assign(NumMines + 1, 0);
    int j = 0;
    for (int column = 0; column < BWidth; ++column) {
        for (int row = 0; row < BHeight; ++row) {
            if (!layout->isMine(column, row)) continue;
            ++j;
            grids.MineX[j] = static_cast<std::uint8_t>(column);
            grids.MineY[j] = static_cast<std::uint8_t>(row);
        }
    }
    countFromMineList();
    NoGuessGame = true;
    if (ShowMines) {
        // The mines on show were the provisional deal's.
        for (int column = 0; column < BWidth; ++column)
            for (int row = 0; row < BHeight; ++row)
                if (!grids.Revealed(column, row)) RevealAtEnd(column, row);
    }
}

}  // namespace quarnel
