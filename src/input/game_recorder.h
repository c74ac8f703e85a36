#pragma once

#include "engine/game_record.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace quarnel {

class Game;

// Where finished games go (the history, a test).
class GameRecordSink {
public:
    virtual void gameRecorded(const GameRecord& record) = 0;

protected:
    ~GameRecordSink() = default;
};

class GameRecorder;

// Held by an input handler while it runs: the handlers it calls (a double
// click presses, a counter passes its press to the background) are part of
// the one event recorded, and a game abandoned from inside the handler (the
// face's release starting a new game) ends before that event.
class [[nodiscard]] InputScope {
public:
    explicit InputScope(GameRecorder* recorder) : recorder_(recorder) {}
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    GameRecorder* recorder_;
};

// Records the game in play for its sink: the input from the board's start,
// the clock's ticks, and at the end the figures. A game counts from its first
// uncovering click; one that ends, or is given up after that click, goes to
// the sink. Without a sink it records nothing, so the input path pays for
// one test.
class GameRecorder {
public:
    // Seconds since 1970 UTC; the system clock unless a test sets another.
    std::function<std::int64_t()> wallClock;

    // Reads the handlers' state from `game` when a board's first event comes.
    explicit GameRecorder(const Game& game);

    void setSink(GameRecordSink* sink) { sink_ = sink; }
    bool active() const { return sink_ != nullptr; }

    // The entry of an input handler, with the clock read there. Returns the
    // scope the handler holds; nested handlers record nothing. A move is
    // kept only when `moveKey` (where the move can make a difference)
    // differs from the last move's.
    InputScope input(double reading, InputKind kind, InputControl control, int cell, int button, int shift,
                     float x, float y, std::uint64_t moveKey = 0);
    void tick(double reading);

    // A fresh board is being set up: a game still open is abandoned.
    void boardStarting(const Game& game);
    // The first uncovering click has placed the mines for good.
    void firstClick(const Game& game, double reading);
    // The game was won or lost.
    void gameEnded(const Game& game, GameOutcome outcome);
    // The program closes.
    void closing(const Game& game);

private:
    friend class InputScope;

    struct Pending {
        double reading;
        RecordedEvent event;
    };

    bool push(double reading, const RecordedEvent& event);
    void finish(const Game& game, GameOutcome outcome);

    const Game& game_;
    GameRecordSink* sink_ = nullptr;
    int depth_ = 0;
    bool handlerPushed_ = false;  // the running handler's event is the last pending one
    bool open_ = false;
    bool overflow_ = false;
    std::uint64_t lastMoveKey_ = ~std::uint64_t{0};
    InputState startInput_;
    GameRecord record_;
    std::vector<Pending> pending_;
};

}  // namespace quarnel
