#pragma once

#include "engine/game_record.h"
#include "input/game_replay.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quarnel {

// The speeds a replay can be watched at, slowest first, and the one it
// starts at.
inline constexpr std::array<double, 6> kReplaySpeeds = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
inline constexpr std::size_t kNormalReplaySpeed = 2;

// The fresh board shows this long before the first recorded event, so the
// first press is seen to happen rather than being there at once.
inline constexpr std::int32_t kReplayLeadInMs = 500;

// A point on the replayed window's client area, in pixels.
struct ClientPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ClientPoint&, const ClientPoint&) = default;
};

// Where the pointer was after the first `played` events of `record`, on the
// window `game` shows: the position of the last event that has one (a tick
// has none). None before the first.
std::optional<ClientPoint> recordedPointer(const GameRecord& record, std::size_t played, const Game& game);

// A recorded game watched as a film: a position on the game's own time line
// that runs, while playing, at a chosen multiple of the time the watcher
// spends, and that can be set anywhere. The wall-clock time is an input
// (advance), so whoever drives it decides how fast time passes.
class ReplayPlayback {
public:
    // The record must outlive the playback; see GameReplay for `look`.
    ReplayPlayback(const GameRecord& record, const Game& look, std::string decimalSeparator = ".");

    // The time line, in milliseconds since the game's first click.
    std::int32_t firstMs() const { return replay_.startMs() - kReplayLeadInMs; }
    std::int32_t lastMs() const { return replay_.endMs(); }
    std::int32_t position() const { return static_cast<std::int32_t>(std::floor(position_)); }

    bool playing() const { return playing_; }
    // At the end, playing starts again from the beginning.
    void play();
    void pause();
    std::size_t speed() const { return speed_; }
    // An index into kReplaySpeeds; one outside it is ignored.
    void setSpeed(std::size_t index);
    // `wallMs` of the watcher's time have passed; while playing, the game
    // moves on by that much times the speed, and stops at its end.
    void advance(std::int64_t wallMs);
    // The game as it stood at `ms` (clamped to the time line). Back in time
    // the game is played again from its start; forward it plays on.
    void seek(std::int32_t ms);

    // Grows each time the replay's window is made anew (a seek back, or
    // playing again from the end); a view of the old window's controls must
    // let go of them in `remaking`, which is called just before.
    unsigned generation() const { return generation_; }
    std::function<void()> remaking;
    const GameRecord& record() const { return record_; }
    std::size_t eventsPlayed() const { return replay_.eventsPlayed(); }
    frmQuarnel& game() { return replay_.game(); }
    const frmQuarnel& game() const { return replay_.game(); }
    std::optional<ClientPoint> pointer() const { return recordedPointer(record_, eventsPlayed(), game()); }

private:
    const GameRecord& record_;
    GameReplay replay_;
    double position_;
    std::size_t speed_ = kNormalReplaySpeed;
    bool playing_ = false;
    unsigned generation_ = 0;
};

}  // namespace quarnel
