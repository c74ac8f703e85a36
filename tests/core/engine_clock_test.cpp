// The two counters and the game clock: digits on the segment display, the
// shown second, and the tick that measures time and ignores clock jumps.

#include "analysis/statistics.h"
#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// A shown second count, 0 to 999, as three digits.
std::string threeDigits(int value) {
    std::string text = std::to_string(value);
    // Holds for up to three characters; a longer text would make the unsigned subtraction wrap
    // round. For example, 7 becomes "00" + "7".
    return std::string(3 - text.size(), '0') + text;
}

// The second the clock shows for a time in tenths: rounded up.
int shownSecond(int tenths) { return std::min((tenths + 9) / 10, 999); }

// Starts every test on a dealt board that is not yet being played; tests set the clock's fields or
// the platform's time themselves.
class ClockTest : public GameFixture {
protected:
    ClockTest() { dealRandom(8, 8, 10); }
};

TEST_F(ClockTest, DigitPictures) {
    // The index is the digit value, with 10 standing for the dash.
    const SkinSlot expected[] = {SkinSlot::LED0, SkinSlot::LED1, SkinSlot::LED2, SkinSlot::LED3,
                                 SkinSlot::LED4, SkinSlot::LED5, SkinSlot::LED6, SkinSlot::LED7,
                                 SkinSlot::LED8, SkinSlot::LED9, SkinSlot::LEDdash};
    for (int digit = 0; digit <= 10; ++digit) {
        // Fresh for each digit, so a call that assigns nothing cannot pass on the previous
        // picture.
        PictureRef picture;
        game.SetLEDDigit(digit, picture);
        EXPECT_EQ(picture, game.slot(expected[digit])) << "digit " << digit;
    }
}

TEST_F(ClockTest, MinesLeftCounterDigits) {
    struct Case {
        int minesLeft;
        // Three characters because the display has three places, the dash taking the first of
        // them.
        const char* shown;  // hundreds, tens, units; '-' the dash
    };
    // Values above 999 stay at 999. Below zero the dash takes the hundreds place and only the last
    // two digits remain, so -123 shows "-23" and -100 shows "-00".
    const Case cases[] = {
        {10, "010"},   {0, "000"},    {5, "005"},    {998, "998"},   {999, "999"},
        {1520, "999"}, {-1, "-01"},   {-3, "-03"},   {-45, "-45"},   {-99, "-99"},
        {-100, "-00"}, {-123, "-23"},
    };
    for (const Case& c : cases) {
        game.counters.MinesLeft = static_cast<std::int16_t>(c.minesLeft);
        // Setting the counter draws nothing; the display follows when it is asked to.
        game.ShowMinesLeft();
        EXPECT_EQ(minesShown(), c.shown) << "MinesLeft " << c.minesLeft;
    }
}

TEST_F(ClockTest, ShownTimeRoundsUpToTheSecond) {
    struct Case {
        int tenths;
        bool playing;
        // Differs from the input in one case only: a running game at 0 is moved to 1, so it never
        // shows a zero time. In Ready the 0 stays.
        int tenthsAfter;
        const char* shown;
        const char* label;
    };
    // The counter rounds up while the label shows the exact tenths: 10 gives "001" and "1.0", and
    // 11 gives (11 + 9) / 10 = 2, so "002" and "1.1".
    const Case cases[] = {
        {0, false, 0, "000", "0.0"},          {0, true, 1, "001", "0.1"},
        {1, true, 1, "001", "0.1"},           {10, true, 10, "001", "1.0"},
        {11, true, 11, "002", "1.1"},         {9980, true, 9980, "998", "998.0"},
        {9981, true, 9981, "999", "998.1"},   {9999, true, 9999, "999", "999.9"},
        {1, false, 1, "001", "0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("TimeTenths " + std::to_string(c.tenths) +
                     (c.playing ? " while playing" : " in Ready"));
        game.Playing = c.playing;
        game.gameClock.TimeTenths = static_cast<std::int16_t>(c.tenths);
        game.ShowTime();
        EXPECT_EQ(game.gameClock.TimeTenths, c.tenthsAfter);
        // Rounded up, so 9991 and above make 1000: only the display stops at 999.
        EXPECT_EQ(game.gameClock.ShownSeconds, (c.tenthsAfter + 9) / 10);
        EXPECT_EQ(timeShown(), c.shown);
        EXPECT_EQ(game.Statistics().lblTime, c.label);
    }
}

TEST_F(ClockTest, StartingTheClockShowsOneTenth) {
    platform.now = 500.0;
    game.StartClock();
    EXPECT_TRUE(game.Playing);
    EXPECT_TRUE(game.controls.tmrTime.enabled);
    // The start is put a tenth of a second back, so the first tenth has already passed when the
    // game begins. The tolerance allows for the start time being held as a float.
    EXPECT_NEAR(game.gameClock.StartTime, 499.9f, 1e-3);
    EXPECT_EQ(game.gameClock.TimeTenths, 1);
    EXPECT_EQ(game.gameClock.ShownSeconds, 1);
    EXPECT_EQ(timeShown(), "001");

    // 500.05 - 499.9 = 0.15 s, which is cut down to one whole tenth rather than rounded up to two.
    platform.now = 500.05;
    game.tmrTime_Timer();
    EXPECT_EQ(game.gameClock.TimeTenths, 1) << "0.15 s into the game";
    EXPECT_EQ(timeShown(), "001");
}

// Each tick measures from the clock; a reading more than a second away from
// the last accepted one is discarded and the clock goes on from there.
TEST_F(ClockTest, TickCountsTimeAndDiscardsJumps) {
    struct Tick {
        // What the platform's clock says at the tick, in seconds, and not the time played.
        double reading;
        int tenths;  // TimeTenths after the tick
    };
    struct Case {
        const char* name;
        // The last tick is in seconds since the start, not a clock reading: start 100 and last
        // tick 0.5 mean that the clock then stood at 100.5.
        float startTime, lastTick;
        int tenths;
        std::vector<Tick> ticks;
        bool timerRunsOn;
    };
    // In the two-second gap, 102.55 makes 2.55 s played, more than a second from 0.5, so the count
    // stays at 5. The next reading is 0.28 s later and gives 0.5 + 0.28 = 0.78 s, so 7. The
    // midnight case works alike: 9.55 + 0.28 = 9.83 s, so 98.
    const Case cases[] = {
        {"ticks within a second count", 100.0f, 0.5f, 5, {{100.73, 7}, {101.43, 14}}, true},
        {"a gap just under a second counts in full", 100.0f, 0.5f, 5, {{101.45, 14}}, true},
        {"a two-second gap is discarded, counting resumes from the last tick",
         100.0f, 0.5f, 5, {{102.55, 5}, {102.83, 7}}, true},
        {"the clock falling back to 0 at midnight is discarded", 86389.9f, 9.55f, 95,
         {{0.05, 95}, {0.33, 98}}, true},
        {"the clock set back by three seconds is discarded", 100.0f, 5.05f, 50,
         {{103.0, 50}, {103.33, 53}}, true},
        {"the ceiling of 999.9 seconds freezes the clock", 0.0f, 999.55f, 9995,
         {{999.93, 9999}}, false},
        {"a tick past the ceiling is held at it", 0.0f, 999.85f, 9998, {{1000.43, 9999}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.Playing = true;
        game.controls.tmrTime.enabled = true;
        // The fields are set directly, so a case can begin late in a game or just before midnight
        // without the ticks that would lead there.
        game.gameClock.StartTime = c.startTime;
        game.gameClock.LastTickTime = c.lastTick;
        game.gameClock.TimeTenths = static_cast<std::int16_t>(c.tenths);
        // Draws the starting time first, so a discarded tick is checked against a display that
        // matches its count.
        game.ShowTime();
        for (const Tick& tick : c.ticks) {
            SCOPED_TRACE("clock reading " + std::to_string(tick.reading));
            platform.now = tick.reading;
            game.tmrTime_Timer();
            EXPECT_EQ(game.gameClock.TimeTenths, tick.tenths);
            EXPECT_EQ(timeShown(), threeDigits(shownSecond(tick.tenths)));
        }
        EXPECT_TRUE(game.Playing) << "the clock never ends the game";
        EXPECT_EQ(game.controls.tmrTime.enabled, c.timerRunsOn);
        if (!c.timerRunsOn) {
            // The tick that reaches the ceiling also holds the second count at 999, where drawing
            // 9999 tenths alone would make it 1000.
            EXPECT_EQ(game.gameClock.ShownSeconds, 999);
        }
    }
}

// The timer also runs when the window is restored outside a game, and after a
// game ends it ticks once more: such a tick only turns the timer off.
TEST_F(ClockTest, TickOutsideAGameOnlyStopsTheTimer) {
    // The three states without a running game: before the first click and after either ending.
    enum class Phase { Ready, Lost, Won };
    struct Case {
        const char* name;
        Phase phase;
    };
    const Case cases[] = {{"ready", Phase::Ready}, {"lost", Phase::Lost}, {"won", Phase::Won}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealRows({"*...", "....", "...."});
        // Both endings need a game with time on the clock: it starts at 10.0, counted from 9.9,
        // and 10.63 - 9.9 = 0.73 s gives 7 tenths.
        if (c.phase != Phase::Ready) {
            platform.now = 10.0;
            game.StartClock();
            platform.now = 10.63;
            game.tmrTime_Timer();
            ASSERT_EQ(game.gameClock.TimeTenths, 7);
            if (c.phase == Phase::Lost)
                reveal(0, 0);
            else
                game.GameWon();
        }
        // Turned on by hand, as the tick is to find a running timer in each phase.
        game.controls.tmrTime.enabled = true;
        // Read after the game has ended, so the comparison shows what the late tick does and not
        // what the ending did.
        const int tenths = game.gameClock.TimeTenths;
        const std::string shown = timeShown();
        platform.now = 12.0;
        game.tmrTime_Timer();
        EXPECT_FALSE(game.controls.tmrTime.enabled);
        EXPECT_EQ(game.gameClock.TimeTenths, tenths);
        EXPECT_EQ(timeShown(), shown);
        EXPECT_FALSE(game.Playing);
    }
}

}  // namespace
}  // namespace quarnel::testing
