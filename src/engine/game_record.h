#pragma once

#include "engine/game_options.h"
#include "engine/input_state.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quarnel {

// One game as it was played, kept as data only: the recorder in input/ fills
// it, the replay plays it back, and the history and replay files store it.

enum class GameOutcome : std::uint8_t { won, lost, abandoned };

// A board dealt at the first click to be cleared by logic alone is a game of
// its own kind: its times never compare with those of ordinary boards.
enum class GameKind : std::uint8_t { ordinary, noGuess };

// Which handler an input event reached.
enum class InputControl : std::uint8_t { cell, face, counter, background, timer };

enum class InputKind : std::uint8_t { press, move, release, doubleClick, tick };

struct RecordedEvent {
    // Milliseconds since the game's first uncovering click; events before it
    // (flags on a fresh board) are negative.
    std::int32_t ms = 0;
    InputKind kind = InputKind::press;
    InputControl control = InputControl::cell;
    std::int16_t cell = 0;  // CellIndex of the cell image, for InputControl::cell
    std::uint8_t button = 0;
    std::uint8_t shift = 0;
    float x = 0.0f;  // mouse units, relative to the control
    float y = 0.0f;

    bool operator==(const RecordedEvent&) const = default;
};

// The longest input a record keeps: a game at the clock's ceiling ticks about
// 40,000 times. A game with more loses its events (eventsComplete false)
// but keeps its figures.
constexpr std::size_t kMaxRecordedEvents = 262144;

// What a game came to: the figures the history lists and sorts by.
struct GameFigures {
    // Wall-clock start of the game (the first uncovering click), seconds since 1970 UTC.
    std::int64_t startSeconds = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t mines = 0;
    LevelChoice level = LevelChoice::none;
    GameKind kind = GameKind::ordinary;

    GameOutcome outcome = GameOutcome::abandoned;
    std::int16_t timeTenths = 0;
    std::int16_t threeBV = 0;
    std::int16_t solved3BV = 0;
    std::int16_t leftClicks = 0;
    std::int16_t rightClicks = 0;
    std::int16_t middleClicks = 0;
    // The three click counters counted only useful clicks ("Only count useful clicks").
    bool usefulClicksOnly = false;
    // Not Cheated at the end: the time could enter the best times.
    bool eligible = false;
    // The click tallies of both counting modes (GameCounters); games kept
    // before the history counted them have none.
    std::optional<std::int32_t> allClicks;
    std::optional<std::int32_t> usefulClicks;
};

// The figures and all it takes to play the game again.
struct GameRecord : GameFigures {
    // The platform clock (seconds since midnight) at the first uncovering
    // click: the replay's clock runs from it, so the clock readings, and with
    // them the time's rounding, are those of the live game.
    double firstClickClock = 0.0;

    // The options the rules read during play, as they were at the first click.
    bool marks = false;
    bool allowContinues = false;
    bool showMines = false;
    bool showNumbers = false;

    // The handlers' pointer and button state before the board's first
    // event: a game inherits part of it from the one before (a chord's
    // release leaves the press disarmed until the next press).
    InputState startInput;

    // The mines as played, after the first click moved any: columns and rows,
    // column-major order.
    std::vector<std::uint8_t> mineColumns;
    std::vector<std::uint8_t> mineRows;

    std::vector<RecordedEvent> events;
    bool eventsComplete = true;
};

}  // namespace quarnel
