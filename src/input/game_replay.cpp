/*
 * Rebuilds a recorded game on a private window and platform, then passes its events to the
 * window's handlers in order. start lays the board and resets next_; advanceTo and playToEnd move
 * next_ forward through play, and seek begins again from start because events cannot be undone.
 * The record and the lending game are held by reference and read at each start, so both must
 * outlive the replay. The new window's recorder is given no sink here, so a replay is not itself
 * recorded.
 */
#include "input/game_replay.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace quarnel {

namespace {

constexpr double kSecondsPerDay = 86400.0;

}  // namespace

GameReplay::GameReplay(const GameRecord& record, const Game& look, std::string decimalSeparator)
    : record_(record), look_(look), separator_(std::move(decimalSeparator)) {
    start();
}

// Undoes the recorder's secondsBetween: with the first click at 86390, an event at 15000 ms gives
// 86405, which wraps to 5.
double GameReplay::clockAt(std::int32_t ms) const {
    // Across midnight the platform clock starts again from 0.
    double reading = std::fmod(record_.firstClickClock + ms / 1000.0, kSecondsPerDay);
    // fmod keeps the sign: a first click at 5 and an event at -15000 ms give -10, which becomes
    // 86390.
    if (reading < 0.0) reading += kSecondsPerDay;
    return reading;
}

void GameReplay::start() {
    // The old window goes before its platform.
    game_.reset();
    platform_ = std::make_unique<ReplayPlatform>();
    // Set before the window is built, so that whatever reads the clock during setup sees the first
    // event's time.
    platform_->now = clockAt(startMs());
    platform_->separator = separator_;
    game_ = std::make_unique<frmQuarnel>(*platform_);
    frmQuarnel& game = *game_;

    // Only looks come from the lending game; the settings that bear on play are taken from the
    // record below.
    game.templates = look_.templates;
    game.pictures = look_.pictures;
    game.imgWhite = look_.imgWhite;
    game.imgOffWhite = look_.imgOffWhite;
    game.options.skin = look_.options.skin;
    game.options.zeros = look_.options.zeros;

    game.options.marks = record_.marks;
    game.options.allowContinues = record_.allowContinues;
    game.options.showNumbers = record_.showNumbers;
    game.options.level = record_.level;
    game.ShowMines = record_.showMines;
    game.ClickUseful = record_.usefulClicksOnly;

    game.BWidth = record_.width;
    game.BHeight = record_.height;
    // Counted from the list, so the number always agrees with the positions laid below.
    game.NumMines = static_cast<std::int16_t>(record_.mineColumns.size());
    // The mine lists count from 1: three mines take four entries, and entry 0 stays 0.
    game.grids.MineX.assign(record_.mineColumns.size() + 1, 0);
    game.grids.MineY.assign(record_.mineRows.size() + 1, 0);
    for (std::size_t j = 0; j < record_.mineColumns.size(); ++j) {
        game.grids.MineX[j + 1] = record_.mineColumns[j];
        game.grids.MineY[j + 1] = record_.mineRows[j];
    }
    game.NewBoard(MineSource::keepList);
    // The mines are the record's, never dealt again; the game's kind still
    // decides how it ends (a no-guess win enters no best time).
    game.NoGuessGame = record_.kind == GameKind::noGuess;
    // The layout names the level from the size; the record's level stands.
    game.options.level = record_.level;
    game.ShowCheckMarks();
    // As start-up ends: the counters' backgrounds and the marker take their
    // pictures only here, and a viewer shows them as the main window does.
    game.RefreshSkin();
    // Holds from the first event on, even if the live game lost its eligibility only later.
    game.Cheated = !record_.eligible;
    // Comes after all the setup, so the first event meets the button and pointer state it met in
    // the live game.
    game.input = record_.startInput;
    next_ = 0;
}

// Stops at the first later event, which is enough because the recorder never lets times decrease.
// With events at 1100, 1200, 1200 and 1300, advancing to 1200 plays three. An earlier time than
// the one reached plays nothing; going back takes seek.
void GameReplay::advanceTo(std::int32_t ms) {
    while (next_ < record_.events.size() && record_.events[next_].ms <= ms) play(record_.events[next_++]);
}

void GameReplay::seek(std::int32_t ms) {
    start();
    advanceTo(ms);
}

void GameReplay::playToEnd() {
    while (next_ < record_.events.size()) play(record_.events[next_++]);
}

// The clock is set first because the handlers read it. Each event goes to the handler that
// recorded it, and that handler makes its nested calls itself, as a double click does its press;
// recording those too would have played them twice.
void GameReplay::play(const RecordedEvent& event) {
    platform_->now = clockAt(event.ms);
    frmQuarnel& game = *game_;
    const int button = event.button;
    const int shift = event.shift;
    switch (event.control) {
        case InputControl::cell:
            switch (event.kind) {
                case InputKind::press: game.imgCell_MouseDown(event.cell, button, shift, event.x, event.y); break;
                case InputKind::move: game.imgCell_MouseMove(event.cell, button, shift, event.x, event.y); break;
                case InputKind::release: game.imgCell_MouseUp(event.cell, button, shift, event.x, event.y); break;
                case InputKind::doubleClick: game.imgCell_DblClick(event.cell, button); break;
                // The recorder files its ticks under the timer control, so under the other
                // controls a tick has nothing to do.
                case InputKind::tick: break;
            }
            break;
        case InputControl::face:
            switch (event.kind) {
                case InputKind::press: game.imgStart_MouseDown(button, shift, event.x, event.y); break;
                case InputKind::move: game.imgStart_MouseMove(button, shift, event.x, event.y); break;
                case InputKind::release: game.imgStart_MouseUp(button, shift, event.x, event.y); break;
                case InputKind::doubleClick: game.imgStart_DblClick(button); break;
                case InputKind::tick: break;
            }
            break;
        case InputControl::counter:
            switch (event.kind) {
                case InputKind::press: game.Counter_MouseDown(button, shift, event.x, event.y); break;
                case InputKind::release: game.Counter_MouseUp(button, shift, event.x, event.y); break;
                case InputKind::doubleClick: game.Counter_DblClick(button); break;
                case InputKind::move:
                case InputKind::tick: break;
            }
            break;
        case InputControl::background:
            switch (event.kind) {
                case InputKind::press: game.Form_MouseDown(button, shift, event.x, event.y); break;
                case InputKind::move: game.Form_MouseMove(button, shift, event.x, event.y); break;
                case InputKind::release: game.Form_MouseUp(button, shift, event.x, event.y); break;
                case InputKind::doubleClick: game.Form_DblClick(button); break;
                case InputKind::tick: break;
            }
            break;
        case InputControl::timer: game.tmrTime_Timer(); break;
    }
}

}  // namespace quarnel
