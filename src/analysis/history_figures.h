#pragma once

#include "engine/game_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quarnel {

// The figures the history shows for one game, worked out from its counts.
// Each is none where its divisor is zero or not known (a game kept before
// the click tallies were), and the window shows a dash for it.

// Solved 3BV per second of the game's time, as the statistics window shows
// it: the board's 3BV per second for a won game.
std::optional<double> threeBVPerSecond(const GameFigures& game);
// IOE: the board's 3BV per click of any kind.
std::optional<double> efficiency(const GameFigures& game);
// The share of the clicks that were useful.
std::optional<double> correctness(const GameFigures& game);
// Solved 3BV per useful click.
std::optional<double> throughput(const GameFigures& game);

// Whether a won game counts for the bests and averages: a game marked
// Cheated (Show Mines, continues, a loaded board, 3BV shown...) is a win,
// and part of a streak, but no time of it compares with the others.
bool countsForBests(const GameFigures& game);

// What the history shows for one level.
struct LevelFigures {
    int played = 0;
    int won = 0;
    std::optional<double> winPercentage;
    std::optional<std::int16_t> bestTimeTenths;
    std::optional<double> best3BVPerSecond;
    // The mean time, in tenths, of the newest 10 and 100 wins that count for
    // bests; none while there are fewer.
    std::optional<double> averageOfLast10Tenths;
    std::optional<double> averageOfLast100Tenths;
    // The most wins in a row; a lost or abandoned game ends a run.
    int longestWinningStreak = 0;

    bool operator==(const LevelFigures&) const = default;
};

// Takes a level's games one at a time, oldest first, keeping only what the
// figures need, so a history of any length is read in one pass without
// holding its rows.
class LevelTally {
public:
    static constexpr std::size_t kShortAverage = 10;
    static constexpr std::size_t kLongAverage = 100;

    void add(const GameFigures& game);
    LevelFigures figures() const;

private:
    std::optional<double> averageOfLast(std::size_t wins) const;

    int played_ = 0;
    int won_ = 0;
    int streak_ = 0;
    int longestStreak_ = 0;
    std::optional<std::int16_t> bestTime_;
    std::optional<double> bestSpeed_;
    // The newest eligible wins' times, as a ring; next_ is the oldest once full.
    std::array<std::int16_t, kLongAverage> recentTimes_{};
    std::size_t recentCount_ = 0;
    std::size_t next_ = 0;
};

// A figure as the history shows it: with the pattern "0.0" or "0.00"
// (decimals 1 or 2), or a dash where there is none.
inline constexpr char kNoFigure[] = "\u2013";
std::string figureText(std::optional<double> value, int decimals, const std::string& separator);

// One won game on the history's chart, with the bests up to and including
// it among the wins that count for bests: the personal-best lines.
struct ProgressPoint {
    std::int64_t startSeconds = 0;
    double seconds = 0.0;
    std::optional<double> threeBVPerSecond;
    std::optional<double> bestSeconds;
    std::optional<double> best3BVPerSecond;
};

// `wins`: one level's won games, oldest first.
std::vector<ProgressPoint> progress(std::span<const GameFigures> wins);

}  // namespace quarnel
