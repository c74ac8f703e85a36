// "No-guess boards" in the game: the board dealt at the first uncovering
// click, Replay, the boards the player chose, the fallback to an ordinary
// board, best times, and the option kept in the options file.

#include "analysis/game_position.h"
#include "analysis/solver.h"
#include "core/game_fixture.h"
#include "core/temp_folder.h"
#include "dialogs/search_3bv.h"
#include "storage/options_file.h"
#include "storage/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

const char kNoBestTimes[] =
    "No-guess boards are games of their own kind: a game won on one does not enter the Best Times.";
const char kNoBoardFound[] =
    "No board that can be cleared without guessing was found quickly for this size and number of mines.\r\n"
    "This game is dealt as an ordinary board.";

class NoGuessGameTest : public GameFixture {
protected:
    NoGuessGameTest() { game.options.noGuess = true; }

    // Plays on as a player who never guesses: uncovers every cell the solver
    // proves safe, again and again. True when that wins the game.
    bool playByLogic() {
        while (!game.WinGame && !game.GameOver) {
            const SolverResult result = solve(visiblePosition(game));
            bool uncovered = false;
            for (const BoardCell& cell : result.cellsWith(CellVerdict::safe)) {
                if (game.grids.Revealed(cell.column, cell.row)) continue;
                click(cell.column, cell.row);
                uncovered = true;
            }
            if (!uncovered) return false;
        }
        return game.WinGame;
    }

    int messagesSaying(const std::string& text) const {
        return static_cast<int>(std::count_if(platform.messages.begin(), platform.messages.end(),
                                              [&](const auto& shown) { return shown.text == text; }));
    }
    bool shown(WindowId window) const {
        return std::find(platform.shown.begin(), platform.shown.end(), window) != platform.shown.end();
    }
    std::vector<CellPos> sortedMineList() const {
        std::vector<CellPos> list = mineList();
        std::sort(list.begin(), list.end());
        return list;
    }
};

struct LevelCase {
    const char* name;
    void (Game::*choose)();
    int seeds;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class NoGuessLevelTest : public NoGuessGameTest, public ::testing::WithParamInterface<LevelCase> {};

// On every seed: the first click opens a blank, the count is exact, the
// clock starts as at any first click, logic alone wins the game from there,
// and the win enters no best time (a record time on an empty table).
TEST_P(NoGuessLevelTest, FirstClickIsABlankAndLogicClearsTheRestWithoutAGuess) {
    const LevelCase& level = GetParam();
    for (int seed = 1; seed <= level.seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        platform.random() = RandomSource(static_cast<std::uint64_t>(seed) * 104729u);
        platform.now = 3600.0 + seed;
        (game.*level.choose)();
        const int w = game.BWidth;
        const int h = game.BHeight;
        const CellPos firstClicks[] = {{w / 2, h / 2}, {0, 0}, {w - 1, h - 1}, {0, h / 2}};
        const CellPos first = firstClicks[seed % 4];
        click(first.column, first.row);

        ASSERT_TRUE(game.Playing);
        EXPECT_TRUE(game.NoGuessGame);
        EXPECT_EQ(static_cast<int>(minesOnBoard().size()), game.NumMines);
        EXPECT_EQ(sortedMineList(), minesOnBoard()) << "Replay and a saved board use the list";
        EXPECT_EQ(countsPicture(), referenceCountsPicture());
        EXPECT_EQ(game.grids.Board(first.column, first.row), 0);
        for (const Offset& step : kNeighbourOrder) {
            const int c = first.column + step.dc;
            const int r = first.row + step.dr;
            if (c >= 0 && c < w && r >= 0 && r < h) {
                EXPECT_TRUE(game.grids.Revealed(c, r)) << "the opening";
            }
        }
        EXPECT_TRUE(game.controls.tmrTime.enabled);
        EXPECT_FLOAT_EQ(game.gameClock.StartTime, static_cast<float>(platform.now - 0.1));

        EXPECT_TRUE(playByLogic());
        EXPECT_FALSE(shown(WindowId::Congratulations));
        for (const BestTime& best : {game.bestTimes[0], game.bestTimes[1], game.bestTimes[2]})
            EXPECT_EQ(best.time, kTimeCeilingTenths);
        EXPECT_TRUE(platform.messages.empty()) << "not even the cheated record's message";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, NoGuessLevelTest,
                         ::testing::Values(LevelCase{"Beginner", &Game::Beginner_Click, 60},
                                           LevelCase{"Intermediate", &Game::Intermediate_Click, 30},
                                           LevelCase{"Expert", &Game::Expert_Click, 15}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(NoGuessGameTest, ReplayPlaysTheSameBoardAndDealsNothingNew) {
    game.Expert_Click();
    click(12, 7);
    ASSERT_TRUE(game.NoGuessGame);
    const std::vector<CellPos> board = minesOnBoard();
    const std::vector<CellPos> list = mineList();
    click(0, 0);  // whatever it is: the game goes on or ends

    game.mnuRestart_Click();
    EXPECT_EQ(minesOnBoard(), board);
    EXPECT_TRUE(game.Cheated);
    EXPECT_TRUE(game.NoGuessGame);
    click(12, 7);
    EXPECT_EQ(minesOnBoard(), board);
    EXPECT_EQ(mineList(), list);
    EXPECT_TRUE(game.NoGuessGame);
    EXPECT_TRUE(playByLogic());
    EXPECT_TRUE(platform.messages.empty());

    // A new game is dealt afresh, and is a no-guess game only once dealt.
    game.New_Click();
    EXPECT_FALSE(game.NoGuessGame);
    click(12, 7);
    EXPECT_TRUE(game.NoGuessGame);
    EXPECT_NE(minesOnBoard(), board);
}

// The first click deals anew only a board the last restart dealt at random
// and nothing chose since; everywhere else it keeps the board as it is
// (here no click lands on a mine, so nothing moves at all).
TEST_F(NoGuessGameTest, BoardsThePlayerChoseAreNotDealtAgain) {
    TempFolder folder;
    const std::vector<CellPos> known = {{0, 0}, {7, 0}, {0, 7}, {7, 7}, {3, 0}, {0, 3}};
    const struct {
        const char* name;
        std::function<void()> setUp;
    } cases[] = {
        {"the option off",
         [&] {
             game.options.noGuess = false;
             dealRandom(8, 8, 10);
         }},
        {"a loaded board", [&] { dealMines(8, 8, known); }},
        {"the board editor",
         [&] {
             dealRandom(8, 8, 10);
             game.Edit_Click();
             game.EditorPress(cellIndex(5, 5));
             game.EditorPress(cellIndex(5, 5));
             game.Edit_Click();
         }},
        {"a board saved before the first click",
         [&] {
             dealRandom(8, 8, 10);
             platform.fileChoices.push_back({folder.file("saved.qbf"), 1});
             game.SaveBoard_Click();
         }},
        {"the 3BV search",
         [&] {
             dealRandom(8, 8, 10);
             frmSearch3BV search(game);
             search.select(search.optAtLeast);
             search.txtInput.text = "1";
             search.txtNumber.text = "1";
             search.cmdSearch_Click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.options.noGuess = true;
        c.setUp();
        ASSERT_FALSE(game.Playing);
        const std::vector<CellPos> before = minesOnBoard();
        CellPos safe{-1, -1};
        for (int column = 0; column < game.BWidth && safe.column < 0; ++column)
            for (int row = 0; row < game.BHeight && safe.column < 0; ++row)
                if (game.grids.Board(column, row) != kMine) safe = {column, row};
        click(safe.column, safe.row);
        ASSERT_TRUE(game.Playing || game.WinGame);
        EXPECT_EQ(minesOnBoard(), before);
        EXPECT_FALSE(game.NoGuessGame);
    }
}

// A board too dense for the deal, and a deal that runs out of time: each
// such game says so once and is an ordinary game with the first-click rule.
TEST_F(NoGuessGameTest, NoBoardFoundSaysSoOnceAndDealsAnOrdinaryBoard) {
    const struct {
        const char* name;
        int width, height, mines;
        double clockStep;  // seconds the clock runs on at each reading
    } cases[] = {
        {"more mines than fit outside the opening", 8, 8, 56, 0.0},
        {"out of time", 8, 8, 10, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.clear();
        platform.clockStep = 0.0;
        dealRandom(c.width, c.height, c.mines);
        const std::vector<CellPos> dealt = sortedMineList();
        platform.clockStep = c.clockStep;
        click(3, 3);
        ASSERT_TRUE(game.Playing || game.WinGame);
        EXPECT_EQ(messagesSaying(kNoBoardFound), 1);
        EXPECT_EQ(platform.messages.size(), 1u);
        EXPECT_FALSE(game.NoGuessGame);
        EXPECT_NE(game.grids.Board(3, 3), kMine) << "the first click never finds a mine";
        EXPECT_EQ(static_cast<int>(minesOnBoard().size()), c.mines);
        EXPECT_EQ(sortedMineList(), dealt) << "the list keeps the deal, as for any first click";

        game.mnuRestart_Click();
        click(3, 3);
        EXPECT_EQ(messagesSaying(kNoBoardFound), 1) << "said once per game: Replay is the same game";
        game.New_Click();
        click(3, 3);
        EXPECT_EQ(messagesSaying(kNoBoardFound), 2) << "a new game tries again";
    }
}

// The option's life in the options file: told once, ever, that such games
// enter no best time; switched on and off there with the other options kept;
// back on at the next start; the settings file the same as without it.
class NoGuessOptionTest : public GameFixture {
protected:
    NoGuessOptionTest() {
        platform.settingsDir = settings.path().string();
        platform.setUserSettingsFolder(own.path().string());
    }

    std::string optionsPath() const { return optionsFilePath(own.path().string()); }
    int told() const {
        return static_cast<int>(std::count_if(platform.messages.begin(), platform.messages.end(),
                                              [](const auto& shown) { return shown.text == kNoBestTimes; }));
    }

    TempFolder settings;
    TempFolder own;
};

TEST_F(NoGuessOptionTest, TurningItOnTellsOnceAndTheOptionsFileKeepsIt) {
    putFileBytes(optionsPath(), {'w', 'i', 'n', 'd', 'o', 'w', '.', 'x', '=', '5', '\n',
                                 'w', 'i', 'n', 'd', 'o', 'w', '.', 'y', '=', '6', '\n'});
    game.Form_Load();
    EXPECT_FALSE(game.menu.mnuNoGuess.checked);

    game.mnuNoGuess_Click();
    EXPECT_TRUE(game.options.noGuess);
    EXPECT_TRUE(game.menu.mnuNoGuess.checked);
    EXPECT_EQ(told(), 1);
    StoredOptions stored = loadOptions(optionsPath());
    EXPECT_TRUE(stored.noGuess);
    EXPECT_TRUE(stored.noGuessTold);
    EXPECT_EQ(stored.window, (WindowPosition{5, 6})) << "the other options stay";

    game.mnuNoGuess_Click();
    EXPECT_FALSE(game.menu.mnuNoGuess.checked);
    EXPECT_FALSE(loadOptions(optionsPath()).noGuess);
    game.mnuNoGuess_Click();
    EXPECT_EQ(told(), 1);
    game.Form_Unload();

    FakePlatform nextPlatform;
    nextPlatform.settingsDir = platform.settingsDir;
    nextPlatform.setUserSettingsFolder(own.path().string());
    frmQuarnel next(nextPlatform);
    next.templates = game.templates;
    next.Form_Load();
    EXPECT_TRUE(next.options.noGuess);
    EXPECT_TRUE(next.menu.mnuNoGuess.checked);
    next.mnuNoGuess_Click();
    next.mnuNoGuess_Click();
    EXPECT_TRUE(nextPlatform.messages.empty()) << "told in an earlier run";
}

TEST_F(NoGuessOptionTest, TheSettingsFileIsTheSameWithTheOptionOn) {
    game.Form_Load();
    game.Form_Unload();
    const std::vector<std::uint8_t> without = fileBytes(settings.file(kSettingsFileName));
    game.Form_Load();
    game.mnuNoGuess_Click();
    game.Form_Unload();
    EXPECT_EQ(fileBytes(settings.file(kSettingsFileName)), without);
}

TEST_F(NoGuessOptionTest, WithoutAnOptionsFolderItTellsOncePerRun) {
    platform.setUserSettingsFolder("");
    for (int i = 0; i < 4; ++i) game.mnuNoGuess_Click();
    EXPECT_EQ(told(), 1);
    EXPECT_FALSE(game.options.noGuess);
}

}  // namespace
}  // namespace quarnel::testing
