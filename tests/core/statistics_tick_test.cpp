// The statistics figures at the clock's tick, which counts the board's 3BV
// only when a step may have changed it: a tick must still show exactly what
// a full refresh shows, after any step of the game.

#include "analysis/statistics.h"
#include "core/game_fixture.h"
#include "storage/board_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// What the window shows of the figures a refresh writes.
struct Figures {
    std::string time, speed, threeBV, solved, estimate;
    int width = 0;
    bool operator==(const Figures&) const = default;
};

void PrintTo(const Figures& f, std::ostream* os) {
    *os << "time " << f.time << ", 3BV/s " << f.speed << ", 3BV " << f.threeBV << ", solved " << f.solved
        << ", est " << f.estimate << ", width " << f.width;
}

class StatisticsTickTest : public GameFixture {
protected:
    StatisticsTickTest() {
        game.Show3BV = true;
        platform.now = 500.0;
        std::string pattern = (std::filesystem::temp_directory_path() / "quarnel-ticks-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        platform.folder = folder_.string();
    }
    ~StatisticsTickTest() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Filter 1 a board file, 2 a reader board file.
    void load(const std::string& name, int filter) {
        platform.fileChoices.push_back({path(name), filter});
        game.LoadBoard_Click();
    }

    Figures figures() {
        const frmStatistics& s = game.Statistics();
        return {s.lblTime, s.lbl3BVSpeed, s.lbl3BV, s.lblSolved, s.lblEst, s.outerWidth};
    }
    // 30 ms rather than 25: no sum of ticks lands on a whole tenth, where
    // the clock's single precision could go either way.
    void tick(double seconds = 0.03) {
        platform.now += seconds;
        game.tmrTime_Timer();
    }
    // Whether the board was counted since the last noteCounts().
    void noteCounts() { counts_ = game.Statistics().boardCounts(); }
    bool counted() { return game.Statistics().boardCounts() != counts_; }

private:
    std::filesystem::path folder_;
    int counts_ = 0;
};

// A row of single cells (each number has a mine to its left) and no opening:
// 3BV 3, each uncovered cell one more solved.
const std::vector<std::string> kSingles = {"*1*1*1"};

TEST_F(StatisticsTickTest, TicksCountNothingUntilAStepChangesTheBoard) {
    dealRows(kSingles);
    click(1, 0);
    ASSERT_TRUE(game.Playing);
    noteCounts();

    for (int k = 0; k < 8; ++k) tick();
    EXPECT_FALSE(counted()) << "a tick counted the board again";
    EXPECT_EQ(figures().time, "0.3");  // 0.1 s at the start and 8 ticks
    EXPECT_EQ(figures().solved, "1");

    click(3, 0);
    EXPECT_TRUE(counted());
    EXPECT_EQ(figures().solved, "2");
    noteCounts();
    tick();
    EXPECT_FALSE(counted());
    // The speed catches up with the click at the tick: 2 solved in 0.3 s.
    EXPECT_EQ(figures().time, "0.3");
    EXPECT_EQ(figures().speed, "6.7");
    EXPECT_EQ(figures().estimate, "0.5");
}

// A new board from a file, while a game runs, reaches the ticks of the game
// played on it: its 3BV, not the last count of the board before.
TEST_F(StatisticsTickTest, ALoadedBoardsFiguresReachTheTicks) {
    // 6 x 1 with mines at columns 0, 2 and 4: the singles board.
    writeFile("three.qbf", {6, 1, 0, 3, 0, 0, 2, 0, 4, 0});
    dealRandom(9, 9, 10);
    click(4, 4);
    tick();
    ASSERT_TRUE(game.Playing);
    load("three.qbf", 1);
    ASSERT_EQ(game.BWidth, 6);
    click(1, 0);
    tick();
    tick();
    EXPECT_EQ(figures().threeBV, "3");
    EXPECT_EQ(figures().solved, "1");
}

// A finished game from a file, on a board of the size and mine count of the
// one before and with the same counts left over: only its own count can show
// its figures, which no tick makes (the game is over), so showing its time
// must count it.
TEST_F(StatisticsTickTest, AReaderBoardIsCountedAsItsTimeIsShown) {
    ReaderBoardData reader;
    reader.width = 6;
    reader.height = 1;
    reader.time1 = 0;
    reader.time2 = 5;
    // Mines at 0 to 2, then 1, blank, blank, all uncovered: one opening.
    const auto mine = static_cast<std::uint8_t>(ReaderCell::Mine);
    reader.cells = {mine, mine, mine, 1, 0, 0};
    writeFile("opening.qrb", writeReaderBoardFile(reader));

    dealRows(kSingles);
    ASSERT_EQ(figures().threeBV, "3");
    ASSERT_EQ(figures().solved, "0");
    load("opening.qrb", 2);
    ASSERT_TRUE(game.ReaderBoard);
    EXPECT_EQ(figures().threeBV, "1");
    EXPECT_EQ(figures().solved, "1");
}

// Random play on a small board, with every kind of step between the ticks:
// clicks of each button, chords, flags, new games, replays, the editor,
// level changes, the statistics options, saved boards loaded again. After
// every tick that refreshed, a full refresh must show the same figures.
TEST_F(StatisticsTickTest, EveryTickShowsWhatAFullRefreshShows) {
    int saved = 0;

    std::mt19937 rng(1717);
    const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    dealRandom(9, 7, 12);
    int ticksCompared = 0;
    for (int step = 0; step < 6000; ++step) {
        const int column = below(game.BWidth);
        const int row = below(game.BHeight);
        const int kind = below(100);
        if (kind < 40) {
            // Mostly short ticks; now and then a gap the clock discards.
            const bool refreshes = game.Playing && kind < 37;
            tick(kind < 37 ? 0.025 * (1 + below(6)) : 1.5);
            if (!refreshes) continue;
            ++ticksCompared;
            const Figures atTick = figures();
            game.Statistics().RefreshStats();
            ASSERT_EQ(figures(), atTick) << "step " << step;
        } else if (kind < 62) {
            click(column, row, 1);
        } else if (kind < 68) {
            click(column, row, 2);
        } else if (kind < 74) {
            click(column, row, 4);
        } else if (kind < 77) {
            mouseDown(column, row, 1);
            mouseDown(column, row, 2);
            mouseUp(column, row, 1);
            mouseUp(column, row, 2);
        } else if (kind < 79) {
            doubleClick(column, row, 1);
        } else if (kind < 83) {
            if (game.GameOver || game.WinGame || kind == 80) game.New_Click();
        } else if (kind < 85) {
            game.mnuRestart_Click();
        } else if (kind < 87) {
            // On and off again, laying or lifting a mine between.
            game.Edit_Click();
            click(column, row, 1);
            game.Edit_Click();
        } else if (kind < 89) {
            game.Statistics().mnuHide3BV_Click();
        } else if (kind < 90) {
            game.Statistics().mnuCountUseful_Click();
        } else if (kind < 92) {
            game.mnuStatistics_Click();
        } else if (kind < 94) {
            platform.fileChoices.push_back({path("board" + std::to_string(saved % 3) + ".qbf"), 1});
            game.SaveBoard_Click();
            ++saved;
        } else if (kind < 96) {
            if (saved == 0) continue;
            load("board" + std::to_string(below(std::min(saved, 3))) + ".qbf", 1);
        } else if (kind < 98) {
            dealRandom(5 + below(8), 5 + below(8), 3 + below(15));
        } else {
            game.Beginner_Click();
        }
    }
    EXPECT_GT(ticksCompared, 1000);
}

}  // namespace
}  // namespace quarnel::testing
