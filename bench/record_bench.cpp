// What recording costs the input path: one event recorded, against a plain
// push_back of the same data; and a viewer's seek, which replays a long
// 40 x 40 game from its start.

#include "fake/fake_platform.h"
#include "input/game_recorder.h"
#include "input/game_replay.h"
#include "input/main_form.h"
#include "input/mouse_buttons.h"
#include "long_game.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

using quarnel::frmQuarnel;
using quarnel::GameRecord;
using quarnel::InputControl;
using quarnel::InputKind;
using quarnel::RecordedEvent;
using quarnel::testing::FakePlatform;

// A game's worth of events, then the board starts again, as it would.
constexpr int kEventsPerGame = 4096;

class NoSink final : public quarnel::GameRecordSink {
public:
    void gameRecorded(const GameRecord&) override {}
};

void BM_RecordEvent(benchmark::State& state) {
    FakePlatform platform;
    frmQuarnel game(platform);
    NoSink sink;
    game.recorder.setSink(&sink);
    int count = 0;
    for (auto _ : state) {
        {
            const quarnel::InputScope scope = game.recorder.input(platform.clock(), InputKind::press, InputControl::cell,
                                                                  count & 0x3FF, quarnel::kLeftButton, 0, 120.0f, 120.0f);
        }
        if (++count == kEventsPerGame) {
            count = 0;
            game.recorder.boardStarting(game);
        }
    }
}
BENCHMARK(BM_RecordEvent)->Unit(benchmark::kNanosecond);

// The yardstick: the same data into a plain vector.
void BM_PushBackEvent(benchmark::State& state) {
    FakePlatform platform;
    std::vector<std::pair<double, RecordedEvent>> events;
    int count = 0;
    for (auto _ : state) {
        RecordedEvent event;
        event.cell = static_cast<std::int16_t>(count & 0x3FF);
        event.button = quarnel::kLeftButton;
        event.x = event.y = 120.0f;
        events.push_back({platform.clock(), event});
        benchmark::DoNotOptimize(events.data());
        if (++count == kEventsPerGame) {
            count = 0;
            events.clear();
        }
    }
}
BENCHMARK(BM_PushBackEvent)->Unit(benchmark::kNanosecond);

void fillDummySkin(frmQuarnel& game) {
    for (std::size_t i = 0; i < quarnel::kSkinSlotCount; ++i)
        game.slot(static_cast<quarnel::SkinSlot>(i)) =
            quarnel::makeSolidPicture(16, 16, 0xFF000000u + static_cast<std::uint32_t>(i));
}

// A viewer's seek: a long 40 x 40 game (long_game.h) played again from its start.
void BM_SeekLongGame(benchmark::State& state) {
    FakePlatform platform;
    platform.now = 36000.0;
    frmQuarnel game(platform);
    fillDummySkin(game);
    const GameRecord record = quarnel::bench::recordLongGame(platform, game);
    quarnel::GameReplay replay(record, game);
    for (auto _ : state) {
        replay.seek(record.events.back().ms);
        benchmark::DoNotOptimize(replay.game().counters.int3BV);
    }
    state.counters["events"] = static_cast<double>(record.events.size());
    state.counters["won"] = replay.game().WinGame ? 1 : 0;
}
BENCHMARK(BM_SeekLongGame)->Unit(benchmark::kMillisecond);

}  // namespace
