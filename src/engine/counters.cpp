// The two three-digit counters: mines left and elapsed time.

#include "engine/board.h"
#include "platform/hot_path.h"

namespace quarnel {

namespace {

constexpr int kDash = 10;

// Units, tens and hundreds of a count for the three digit images; a negative
// count shows a dash and its last two digits, 999 and more show 999.
QUARNEL_HOT void countDigits(int count, int (&digits)[3]) {
    if (count >= 999) {
        digits[0] = digits[1] = digits[2] = 9;
    } else if (count >= 0) {
        digits[0] = count % 10;
        digits[1] = (count % 100) / 10;
        digits[2] = count / 100;
    } else {
        // C++ remainder and division truncate toward zero, as the counter wants.
        digits[0] = -(count % 10);
        digits[1] = -((count % 100) / 10);
        digits[2] = kDash;
    }
}

}  // namespace

QUARNEL_HOT void Game::SetLEDDigit(int digit, PictureRef& picture) {
    const PictureRef& wanted =
        digit == kDash ? pictures.bmpLEDdash() : slot(static_cast<SkinSlot>(static_cast<int>(SkinSlot::LED0) + digit));
    // The clock sets its three digits 40 times a second and changes one of
    // them about once a second: a digit that stays keeps its reference
    // untouched, counts and all.
    if (picture != wanted) picture = wanted;
}

QUARNEL_HOT void Game::showDigits(std::array<ImageControl, 3>& images, const int (&digits)[3]) {
    for (int i = 0; i < 3; ++i) SetLEDDigit(digits[i], images[i].picture);
}

void Game::ShowMinesLeft() {
    int digits[3];
    countDigits(counters.MinesLeft, digits);
    showDigits(controls.imgMinesRemaining, digits);
}

void Game::ShowTime() { showTime(TimeShownBy::step); }

QUARNEL_HOT void Game::showTime(TimeShownBy by) {
    // Whole seconds, rounded up: 0.1 s already shows 1.
    gameClock.ShownSeconds = static_cast<std::int16_t>(gameClock.TimeTenths % 10 == 0 ? gameClock.TimeTenths / 10 : gameClock.TimeTenths / 10 + 1);
    if (gameClock.TimeTenths == 0 && Playing) {
        gameClock.ShownSeconds = 1;
        gameClock.TimeTenths = 1;
    }
    int digits[3];
    countDigits(gameClock.ShownSeconds, digits);
    showDigits(controls.imgTime, digits);
    if (gameListener) gameListener->timeShown(by);
}

}  // namespace quarnel
