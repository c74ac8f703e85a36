/*
 * Turns one game's counts into ratios, and a level's games into totals, bests and averages.
 * LevelTally::add updates counters and a ring of recent times game by game, and figures() reads
 * them without changing the tally, so it can be called between games. progress() keeps no such
 * state: it walks a list and carries the running bests from point to point. A figure that cannot
 * be worked out travels as an empty optional until figureText turns it into the dash.
 */
#include "analysis/history_figures.h"

#include "platform/text_format.h"

#include <algorithm>

namespace quarnel {
namespace {

constexpr double kTenthsPerSecond = 10.0;

std::optional<double> ratio(double part, std::optional<std::int32_t> whole) {
    if (!whole || *whole == 0) return std::nullopt;
    return part / *whole;
}

}  // namespace

std::optional<double> threeBVPerSecond(const GameFigures& game) {
    if (game.timeTenths <= 0) return std::nullopt;
    // The factor turns tenths into seconds: 60 solved in 150 tenths gives 60 * 10 / 150 = 4.0.
    return game.solved3BV * kTenthsPerSecond / game.timeTenths;
}

std::optional<double> efficiency(const GameFigures& game) { return ratio(game.threeBV, game.allClicks); }

std::optional<double> correctness(const GameFigures& game) {
    if (!game.usefulClicks) return std::nullopt;
    return ratio(*game.usefulClicks, game.allClicks);
}

std::optional<double> throughput(const GameFigures& game) { return ratio(game.solved3BV, game.usefulClicks); }

bool countsForBests(const GameFigures& game) { return game.outcome == GameOutcome::won && game.eligible; }

void LevelTally::add(const GameFigures& game) {
    ++played_;
    if (game.outcome != GameOutcome::won) {
        streak_ = 0;
        return;
    }
    ++won_;
    longestStreak_ = std::max(longestStreak_, ++streak_);
    // A win that does not count has already raised won_ and the streak by here, but must leave the
    // bests and the ring untouched.
    if (!countsForBests(game)) return;
    if (!bestTime_ || game.timeTenths < *bestTime_) bestTime_ = game.timeTenths;
    if (const std::optional<double> speed = threeBVPerSecond(game); speed && (!bestSpeed_ || *speed > *bestSpeed_))
        bestSpeed_ = speed;
    recentTimes_[next_] = game.timeTenths;
    next_ = (next_ + 1) % kLongAverage;
    recentCount_ = std::min(recentCount_ + 1, kLongAverage);
}

std::optional<double> LevelTally::averageOfLast(std::size_t wins) const {
    if (recentCount_ < wins) return std::nullopt;
    long sum = 0;
    // The newest time sits just before next_. Adding kLongAverage first keeps the unsigned
    // subtraction from wrapping below zero: with next_ at 3, back 1 reads slot 2 and back 4 reads
    // slot 99.
    for (std::size_t back = 1; back <= wins; ++back) sum += recentTimes_[(next_ + kLongAverage - back) % kLongAverage];
    return static_cast<double>(sum) / static_cast<double>(wins);
}

LevelFigures LevelTally::figures() const {
    LevelFigures figures;
    figures.played = played_;
    figures.won = won_;
    if (played_ > 0) figures.winPercentage = 100.0 * won_ / played_;
    figures.bestTimeTenths = bestTime_;
    figures.best3BVPerSecond = bestSpeed_;
    figures.averageOfLast10Tenths = averageOfLast(kShortAverage);
    figures.averageOfLast100Tenths = averageOfLast(kLongAverage);
    figures.longestWinningStreak = longestStreak_;
    return figures;
}

std::string figureText(std::optional<double> value, int decimals, const std::string& separator) {
    return value ? formatFixed(*value, decimals, separator) : std::string(kNoFigure);
}

std::vector<ProgressPoint> progress(std::span<const GameFigures> wins) {
    std::vector<ProgressPoint> points;
    points.reserve(wins.size());
    std::optional<double> bestSeconds;
    std::optional<double> bestSpeed;
    for (const GameFigures& game : wins) {
        ProgressPoint point;
        point.startSeconds = game.startSeconds;
        point.seconds = game.timeTenths / kTenthsPerSecond;
        point.threeBVPerSecond = threeBVPerSecond(game);
        if (countsForBests(game)) {
            if (!bestSeconds || point.seconds < *bestSeconds) bestSeconds = point.seconds;
            if (point.threeBVPerSecond && (!bestSpeed || *point.threeBVPerSecond > *bestSpeed))
                bestSpeed = point.threeBVPerSecond;
        }
        // A win that does not count still gets a point, carrying the bests of earlier wins, or
        // none before the first that counts.
        point.bestSeconds = bestSeconds;
        point.best3BVPerSecond = bestSpeed;
        points.push_back(point);
    }
    return points;
}

}  // namespace quarnel
