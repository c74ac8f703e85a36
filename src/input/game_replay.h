#pragma once

#include "engine/game_record.h"
#include "input/main_form.h"
#include "input/replay_platform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quarnel {

// Plays a recorded game back through the game's own handlers, on a main
// window of its own whose clock the replay sets to each event's reading.
//
// The board is the one played: the record keeps the mines where they were
// after the first click moved any, and the replay lays them as a loaded
// board is laid, so the first click finds no mine under it and draws
// nothing from the random source. Everything else follows from the events,
// the clock's ticks among them, replayed at the readings of the live game.
class GameReplay {
public:
    // `look` lends its pictures (the skin in use) to the replay's window; the
    // record must outlive the replay. The figures are written with
    // `decimalSeparator`, as the window showing them writes its own.
    GameReplay(const GameRecord& record, const Game& look, std::string decimalSeparator = ".");

    // Plays every event up to `ms` (milliseconds since the first click).
    void advanceTo(std::int32_t ms);
    // The game as it stood at `ms`: played again from its board's start.
    void seek(std::int32_t ms);
    void playToEnd();

    bool atEnd() const { return next_ >= record_.events.size(); }
    // When the first and the last event happened; events before the first
    // click are negative.
    std::int32_t startMs() const { return record_.events.empty() ? 0 : record_.events.front().ms; }
    std::int32_t endMs() const { return record_.events.empty() ? 0 : record_.events.back().ms; }
    std::size_t eventsPlayed() const { return next_; }

    frmQuarnel& game() { return *game_; }
    const frmQuarnel& game() const { return *game_; }

private:
    void start();
    void play(const RecordedEvent& event);
    double clockAt(std::int32_t ms) const;

    const GameRecord& record_;
    const Game& look_;
    std::string separator_;
    std::unique_ptr<ReplayPlatform> platform_;
    std::unique_ptr<frmQuarnel> game_;
    std::size_t next_ = 0;
};

}  // namespace quarnel
