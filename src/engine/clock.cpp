// The game clock: a 25 ms timer measuring elapsed time from the system clock.

#include "engine/board.h"
#include "engine/time_ceiling.h"
#include "platform/hot_path.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quarnel {

namespace {

constexpr float kCeilingSeconds = 999.9f;

}  // namespace

void Game::StartClock() {
    Playing = true;
    controls.tmrTime.enabled = true;
    // A game's time starts at one tenth of a second.
    gameClock.StartTime = static_cast<float>(platform_.clock()) - 0.1f;
    ShowTime();
}

QUARNEL_HOT void Game::tmrTime_Timer() {
    if (!Playing) {
        controls.tmrTime.enabled = false;
        return;
    }
    if (gameListener) gameListener->clockTicking();
    // The digits as shown before, to report those this tick changes.
    std::array<const Picture*, 3> shownDigits{};
    for (std::size_t i = 0; i < shownDigits.size(); ++i) shownDigits[i] = controls.imgTime[i].picture.get();

    const float reading = static_cast<float>(platform_.clock());
    gameClock.sngTime = reading - gameClock.StartTime;
    if (gameClock.sngTime < gameClock.LastTickTime - 1.0f || gameClock.sngTime > gameClock.LastTickTime + 1.0f) {
        // Midnight, a changed system time, or ticks that stopped for more than
        // a second (a minimised window): go on from the last accepted time.
        gameClock.sngTime = gameClock.LastTickTime;
        gameClock.StartTime = reading - gameClock.sngTime;
    } else {
        gameClock.LastTickTime = gameClock.sngTime;
        // A frozen clock woken by quick restores of the window can creep past
        // the ceiling; keep the conversion inside the 16-bit range.
        gameClock.TimeTenths = static_cast<std::int16_t>(std::min(std::trunc(gameClock.sngTime * 10.0f), 32767.0f));
        showTime(TimeShownBy::tick);
    }
    if (gameClock.sngTime > kCeilingSeconds) {
        gameClock.TimeTenths = kTimeCeilingTenths;
        gameClock.ShownSeconds = 999;
        controls.tmrTime.enabled = false;  // Playing stays true: the game goes on, frozen at 999.9
    }
    if (controlListener) {
        for (std::size_t i = 0; i < shownDigits.size(); ++i)
            if (controls.imgTime[i].picture.get() != shownDigits[i]) controlListener->imageChanged(controls.imgTime[i]);
    }
}

}  // namespace quarnel
