// The history's figures: each game's rates, a level's figures from small
// histories written as text, and the chart's personal-best lines.

#include "analysis/history_figures.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace quarnel {

// Readable failures.
void PrintTo(const LevelFigures& f, std::ostream* os) {
    // Tests whether a value is present, not whether it is zero, so a best time of 0 tenths prints
    // as "0" and stays distinct from "none". The auto parameter lets one lambda take optionals of
    // whatever value type the fields hold.
    auto opt = [os](const auto& value) {
        if (value)
            *os << *value;
        else
            *os << "none";
        *os << ' ';
    };
    *os << "played " << f.played << ", won " << f.won << ", win% ";
    opt(f.winPercentage);
    *os << "best ";
    opt(f.bestTimeTenths);
    *os << "best 3BV/s ";
    opt(f.best3BVPerSecond);
    *os << "avg10 ";
    opt(f.averageOfLast10Tenths);
    *os << "avg100 ";
    opt(f.averageOfLast100Tenths);
    *os << "streak " << f.longestWinningStreak;
}

namespace {

// Outcome and eligibility are the same in every row built here, so only the times, 3BV and click
// tallies vary. An empty optional stands for a tally that was not kept, which differs from a tally
// of 0.
GameFigures game(std::int16_t timeTenths, std::int16_t threeBV, std::int16_t solved, std::optional<int> all,
                 std::optional<int> useful) {
    GameFigures g;
    g.outcome = GameOutcome::won;
    g.eligible = true;
    g.timeTenths = timeTenths;
    g.threeBV = threeBV;
    g.solved3BV = solved;
    g.allClicks = all;
    g.usefulClicks = useful;
    return g;
}

TEST(HistoryFiguresTest, EachGamesRatesAndTheirMissingDivisors) {
    struct Case {
        const char* name;
        GameFigures game;
        // An empty expected rate means its divisor is zero or unknown. A rate of 0.0 is a real
        // result: time passed or clicks were made, but nothing came of them.
        std::optional<double> speed, ioe, correct, through;
    };
    // The won game by hand: 30 3BV in 12.5 s is 2.4 per second, 30 over 40 clicks is 0.75, 32
    // useful of 40 clicks is 0.8, and 30 over 32 useful clicks is 0.9375. In the second row the
    // speed counts the 10 solved in 10.0 s, giving 1.0, not the board's 40.
    const Case cases[] = {
        {"a won game", game(125, 30, 30, 40, 32), 2.4, 0.75, 0.8, 0.9375},
        {"a lost game rates what it solved", game(100, 40, 10, 20, 10), 1.0, 2.0, 0.5, 1.0},
        {"no time", game(0, 5, 5, 1, 1), std::nullopt, 5.0, 1.0, 5.0},
        {"no clicks", game(10, 5, 0, 0, 0), 0.0, std::nullopt, std::nullopt, std::nullopt},
        {"no useful click", game(10, 5, 0, 4, 0), 0.0, 1.25, 0.0, std::nullopt},
        {"tallies not kept", game(10, 5, 5, std::nullopt, std::nullopt), 5.0, std::nullopt, std::nullopt, std::nullopt},
        {"only the useful tally kept", game(10, 5, 5, std::nullopt, 5), 5.0, std::nullopt, std::nullopt, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing optionals checks presence as well as value, so a 0.0 returned where nothing
        // can be computed fails here.
        EXPECT_EQ(threeBVPerSecond(c.game), c.speed);
        EXPECT_EQ(efficiency(c.game), c.ioe);
        EXPECT_EQ(correctness(c.game), c.correct);
        EXPECT_EQ(throughput(c.game), c.through);
    }
}

TEST(HistoryFiguresTest, AMissingFigureIsADash) {
    EXPECT_EQ(figureText(std::nullopt, 2, "."), kNoFigure);
    EXPECT_EQ(figureText(0.5, 2, ","), "0,50");
    // 12.25 is exact in binary, so this is a true tie. It has to round up to 12.3, where rounding
    // half to even would give 12.2.
    EXPECT_EQ(figureText(12.25, 1, "."), "12.3");
}

// A level's games, oldest first, as words: "W123:30" a win in 12.3 s of a
// board of 3BV 30, "C..." the same marked Cheated, "L" a loss, "A" a game
// given up.
std::vector<GameFigures> history(const std::string& words) {
    std::vector<GameFigures> games;
    std::istringstream in(words);
    std::string word;
    // Extraction skips runs of blanks, so the leading blank from winsTaking1To does no harm and an
    // empty text gives an empty history.
    while (in >> word) {
        GameFigures g;
        // Any first letter but L or A counts as a win, which is how C becomes a win that the next
        // line leaves ineligible.
        g.outcome = word[0] == 'L' ? GameOutcome::lost : word[0] == 'A' ? GameOutcome::abandoned : GameOutcome::won;
        g.eligible = word[0] == 'W';
        if (g.outcome == GameOutcome::won) {
            const std::size_t colon = word.find(':');
            // The digits between the letter and the colon: in "W123:30" the colon is at 4, so
            // three characters from index 1 give 123.
            g.timeTenths = static_cast<std::int16_t>(std::stoi(word.substr(1, colon - 1)));
            g.threeBV = g.solved3BV = static_cast<std::int16_t>(std::stoi(word.substr(colon + 1)));
        }
        games.push_back(g);
    }
    return games;
}

// `count` eligible wins taking 1, 2, ... `count` tenths, oldest first.
std::string winsTaking1To(int count) {
    std::string words;
    // With 3BV fixed at 10, the one-tenth win is the fastest at 10 / 0.1 s, the 100.0 these
    // histories expect as best 3BV/s.
    for (int t = 1; t <= count; ++t) words += " W" + std::to_string(t) + ":10";
    return words;
}

LevelFigures figuresOf(const std::string& words) {
    LevelTally tally;
    // The order of adding matters, because streaks and the averages of the newest wins depend on
    // it.
    for (const GameFigures& g : history(words)) tally.add(g);
    return tally.figures();
}

TEST(HistoryFiguresTest, ALevelsFiguresFromItsGames) {
    const auto none = std::nullopt;
    struct Case {
        const char* name;
        std::string games;
        LevelFigures expected;
    };
    // In the ties row, 20 in 10.0 s is 2.0 and 30 in 12.0 s is 2.5, so the best speed comes from
    // the slower win. Of twelve wins the newest ten take 3 to 12 tenths, mean 7.5. Of 105 the
    // newest ten take 96 to 105, mean 100.5, and the newest hundred 6 to 105, mean 55.5; the loss
    // after them enters neither average.
    const Case cases[] = {
        {"no games", "", {0, 0, none, none, none, none, none, 0}},
        {"no wins", "L A L", {3, 0, 0.0, none, none, none, none, 0}},
        {"the best time and the best 3BV/s from different games, ties kept once",
         "W100:20 L W100:20 W120:30",
         {4, 3, 75.0, 100, 2.5, none, none, 2}},
        {"a cheated win is a win and part of a streak, but no best",
         "C50:40 W100:20 C80:40",
         {3, 3, 100.0, 100, 2.0, none, none, 3}},
        {"only cheated wins", "C50:40 L", {2, 1, 50.0, none, none, none, none, 1}},
        {"a win in no time has no 3BV/s", "W0:5 W20:5", {2, 2, 100.0, 0, 2.5, none, none, 2}},
        {"a loss or a game given up ends a streak",
         "W10:1 W10:1 L W10:1 W10:1 W10:1 A W10:1",
         {8, 6, 75.0, 10, 1.0, none, none, 3}},
        {"nine wins are too few for the average of 10", winsTaking1To(9), {9, 9, 100.0, 1, 100.0, none, none, 9}},
        {"ten wins", winsTaking1To(10), {10, 10, 100.0, 1, 100.0, 5.5, none, 10}},
        {"the newest ten of twelve", winsTaking1To(12), {12, 12, 100.0, 1, 100.0, 7.5, none, 12}},
        {"cheated wins are left out of the ten",
         winsTaking1To(10) + " C1:10 C1:10",
         {12, 12, 100.0, 1, 100.0, 5.5, none, 12}},
        {"the newest hundred of a hundred and five",
         winsTaking1To(105) + " L",
         {106, 105, 100.0 * 105 / 106, 1, 100.0, 100.5, 55.5, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(figuresOf(c.games), c.expected);
    }
}

TEST(HistoryFiguresTest, TheChartsBestLinesFollowTheEligibleWins) {
    std::vector<GameFigures> wins = history("W200:20 C100:40 W250:50 W150:15 W150:30");
    // The text carries no start times, so each win gets its own here, which lets the loop below
    // prove that points keep the order of the wins.
    for (std::size_t i = 0; i < wins.size(); ++i) wins[i].startSeconds = 1000 + static_cast<std::int64_t>(i);
    const std::vector<ProgressPoint> points = progress(wins);
    ASSERT_EQ(points.size(), wins.size());
    struct Expected {
        double seconds;
        double speed;
        double bestSeconds;
        double bestSpeed;
    };
    // The two bests move independently. The 25.0 s win is slower than 20.0 s but its 50 / 25.0
    // raises the best speed to 2.0, and the first 15.0 s win lowers the best time while its speed
    // of 1.0 changes nothing.
    const Expected expected[] = {
        {20.0, 1.0, 20.0, 1.0}, {10.0, 4.0, 20.0, 1.0},  // cheated: its point shows, the bests stay
        {25.0, 2.0, 20.0, 2.0}, {15.0, 1.0, 15.0, 2.0}, {15.0, 2.0, 15.0, 2.0},
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].startSeconds, wins[i].startSeconds);
        EXPECT_DOUBLE_EQ(points[i].seconds, expected[i].seconds);
        EXPECT_DOUBLE_EQ(points[i].threeBVPerSecond.value(), expected[i].speed);
        EXPECT_DOUBLE_EQ(points[i].bestSeconds.value(), expected[i].bestSeconds);
        EXPECT_DOUBLE_EQ(points[i].best3BVPerSecond.value(), expected[i].bestSpeed);
    }
    // With no eligible win so far there is no best to draw, yet the cheated win still gets its
    // point.
    const std::vector<ProgressPoint> onlyCheated = progress(history("C100:10"));
    ASSERT_EQ(onlyCheated.size(), 1u);
    EXPECT_FALSE(onlyCheated[0].bestSeconds);
    EXPECT_FALSE(onlyCheated[0].best3BVPerSecond);
}

}  // namespace
}  // namespace quarnel
