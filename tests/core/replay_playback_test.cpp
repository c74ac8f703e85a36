// Watching a recorded game: the time line at each speed, pause, the end,
// seeking either way, and where the recorded pointer is drawn.

#include "core/game_fixture.h"
#include "engine/frame_geometry.h"
#include "input/mouse_buttons.h"
#include "input/replay_playback.h"

#include <gtest/gtest.h>

#include <vector>

namespace quarnel::testing {
namespace {

class KeepRecords final : public GameRecordSink {
public:
    void gameRecorded(const GameRecord& record) override { records.push_back(record); }
    std::vector<GameRecord> records;
};

constexpr double kNoon = 12 * 3600.0;

// A won game of about two seconds: a flag before the first click (negative
// time), the first click, the clock's ticks, and the clicks that finish it.
class ReplayPlaybackTest : public GameFixture {
protected:
    ReplayPlaybackTest() {
        game.recorder.setSink(&sink);
        platform.now = kNoon;
        dealRows({
            "*....",
            ".....",
            "..*..",
            ".....",
        });
        click(0, 0, kRightButton);
        wait(40);
        click(4, 0);
        for (int column = 0; column < game.BWidth; ++column) {
            for (int row = 0; row < game.BHeight; ++row) {
                if (game.grids.Board(column, row) == kMine || game.grids.Revealed(column, row)) continue;
                wait(250);
                click(column, row);
            }
        }
        EXPECT_TRUE(game.WinGame);
        EXPECT_EQ(sink.records.size(), 1u);
        record = sink.records.back();
    }

    void wait(int ms) {
        for (int step = 0; step < ms; step += 25) {
            platform.now += 0.025;
            game.tmrTime_Timer();
        }
    }

    // The number of events at or before `ms`.
    std::size_t eventsUpTo(std::int32_t ms) const {
        std::size_t count = 0;
        for (const RecordedEvent& event : record.events) count += event.ms <= ms ? 1 : 0;
        return count;
    }

    KeepRecords sink;
    GameRecord record;
};

TEST_F(ReplayPlaybackTest, TheTimeLineRunsAtEachSpeedFromTheLeadIn) {
    for (std::size_t speed = 0; speed < kReplaySpeeds.size(); ++speed) {
        SCOPED_TRACE(kReplaySpeeds[speed]);
        ReplayPlayback playback(record, game);
        EXPECT_EQ(playback.firstMs(), record.events.front().ms - kReplayLeadInMs);
        EXPECT_EQ(playback.eventsPlayed(), 0u);
        playback.setSpeed(speed);
        playback.play();
        for (int frame = 0; frame < 3; ++frame) playback.advance(200);
        const std::int32_t expected = playback.firstMs() + static_cast<std::int32_t>(600 * kReplaySpeeds[speed]);
        EXPECT_EQ(playback.position(), std::min(expected, playback.lastMs()));
        EXPECT_EQ(playback.eventsPlayed(), eventsUpTo(playback.position()));
    }
}

TEST_F(ReplayPlaybackTest, PausedTheGameStandsStill) {
    ReplayPlayback playback(record, game);
    playback.advance(1000);  // not playing yet
    EXPECT_EQ(playback.position(), playback.firstMs());
    playback.play();
    playback.advance(700);
    playback.pause();
    const std::int32_t paused = playback.position();
    const std::size_t played = playback.eventsPlayed();
    playback.advance(5000);
    EXPECT_EQ(playback.position(), paused);
    EXPECT_EQ(playback.eventsPlayed(), played);
    playback.setSpeed(kReplaySpeeds.size());  // no such speed: ignored
    EXPECT_EQ(playback.speed(), kNormalReplaySpeed);
}

// The end is the game's last event: playing stops there, with the game as it
// ended, and Play starts the film again from the fresh board.
TEST_F(ReplayPlaybackTest, PlayingStopsAtTheEndAndPlayStartsAgain) {
    ReplayPlayback playback(record, game);
    playback.setSpeed(kReplaySpeeds.size() - 1);
    playback.play();
    playback.advance(60000);
    EXPECT_FALSE(playback.playing());
    EXPECT_EQ(playback.position(), playback.lastMs());
    EXPECT_EQ(playback.eventsPlayed(), record.events.size());
    EXPECT_TRUE(playback.game().WinGame);
    EXPECT_EQ(playback.game().gameClock.TimeTenths, game.gameClock.TimeTenths);

    int remade = 0;
    playback.remaking = [&] { ++remade; };
    playback.play();
    EXPECT_TRUE(playback.playing());
    EXPECT_EQ(remade, 1);
    EXPECT_EQ(playback.position(), playback.firstMs());
    EXPECT_EQ(playback.eventsPlayed(), 0u);
    EXPECT_FALSE(playback.game().WinGame);
    EXPECT_FALSE(playback.game().grids.Revealed(4, 0));
}

// Back in time the window is made anew (and a view is told first); forward
// the game plays on. Either way it stands as a replay played straight to
// that time stands.
TEST_F(ReplayPlaybackTest, ASeekEitherWayGivesTheGameAsItStoodThen) {
    ReplayPlayback playback(record, game);
    int remade = 0;
    playback.remaking = [&] {
        ++remade;
        EXPECT_EQ(playback.generation(), static_cast<unsigned>(remade - 1));
    };
    const std::int32_t middle = (record.events.front().ms + record.events.back().ms) / 2;
    for (const std::int32_t target :
         {middle, playback.lastMs(), middle, std::int32_t{0}, std::int32_t{-100000}, std::int32_t{100000}}) {
        SCOPED_TRACE(target);
        playback.seek(target);
        GameReplay straight(record, game);
        straight.advanceTo(playback.position());
        EXPECT_EQ(playback.position(), std::clamp(target, playback.firstMs(), playback.lastMs()));
        EXPECT_EQ(playback.eventsPlayed(), straight.eventsPlayed());
        for (int column = 0; column < record.width; ++column)
            for (int row = 0; row < record.height; ++row)
                EXPECT_EQ(playback.game().controls.imgCell[cellIndex(column, row)].picture,
                          straight.game().controls.imgCell[cellIndex(column, row)].picture);
        EXPECT_EQ(playback.game().counters.intLeftClicks, straight.game().counters.intLeftClicks);
        EXPECT_EQ(playback.game().gameClock.TimeTenths, straight.game().gameClock.TimeTenths);
    }
    // Back from the end to the middle, to 0, and to the start.
    EXPECT_EQ(remade, 3);
    EXPECT_EQ(playback.generation(), 3u);
}

// The pointer is where the last event that has a position put it: on a
// cell, the face, the mines counter or the window itself, offset by the
// event's mouse units (15 a pixel); a tick leaves it where it was.
TEST(RecordedPointer, FollowsTheLastEventWithAPosition) {
    FakePlatform platform;
    frmQuarnel game(platform);
    game.NewBoard(MineSource::random);
    const ImageControl& cell = game.controls.imgCell[cellIndex(2, 1)];
    const ImageControl& face = game.controls.imgStart;
    const ImageControl& counter = game.controls.imgLEDBack1;
    struct Case {
        RecordedEvent last;
        ClientPoint expected;
    };
    const RecordedEvent tick{10, InputKind::tick, InputControl::timer, 0, 0, 0, 0.0f, 0.0f};
    const Case cases[] = {
        {{0, InputKind::press, InputControl::cell, cellIndex(2, 1), 1, 0, 120.0f, 45.0f},
         {cell.left + 8, cell.top + 3}},
        {{0, InputKind::move, InputControl::face, 0, 0, 0, 29.0f, 0.0f}, {face.left + 1, face.top}},
        {{0, InputKind::press, InputControl::counter, 0, 2, 0, 15.0f, 30.0f}, {counter.left + 1, counter.top + 2}},
        {{0, InputKind::release, InputControl::background, 0, 1, 0, 300.0f, 150.0f}, {20, 10}},
    };
    for (const Case& c : cases) {
        GameRecord record;
        record.events = {c.last, tick, tick};
        EXPECT_EQ(recordedPointer(record, 0, game), std::nullopt);
        EXPECT_EQ(recordedPointer(record, 1, game), c.expected);
        EXPECT_EQ(recordedPointer(record, 3, game), c.expected);
    }
    GameRecord ticksOnly;
    ticksOnly.events = {tick};
    EXPECT_EQ(recordedPointer(ticksOnly, 1, game), std::nullopt);
}

}  // namespace
}  // namespace quarnel::testing
