// Two copies of the game on one settings file: each save takes the lock,
// reads the file again and keeps every best time the other copy stored.

#include "core/game_fixture.h"
#include "core/temp_folder.h"
#include "dialogs/best_times.h"
#include "dialogs/congratulations.h"
#include "fake/fake_platform.h"
#include "storage/file_bytes.h"
#include "storage/settings_file.h"
#include "storage/settings_format.h"
#include "storage/settings_lock.h"
#include "storage/settings_merge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace quarnel::testing {
namespace {

using namespace std::chrono_literals;

StoredSettings withTimes(std::int16_t t1, std::int16_t t2, std::int16_t t3, const char* holder) {
    StoredSettings settings;
    validateSettings(settings);
    settings.time1 = t1;
    settings.time2 = t2;
    settings.time3 = t3;
    settings.name1 = settings.name2 = settings.name3 = holder;
    return settings;
}

// One level at a time: what this copy holds, what it last saw in the file,
// what the file holds now, and what is written.
TEST(SettingsMerge, EachLevelKeepsWhatNeitherCopyMayLose) {
    struct Case {
        const char* name;
        std::int16_t live, seen, inFile;
        const char* liveName;
        const char* fileName;
        std::int16_t written;
        const char* writtenName;
    };
    const Case cases[] = {
        {"nobody changed it", 500, 500, 500, "Ann", "Ann", 500, "Ann"},
        {"a record set here", 300, 500, 500, "Me", "Ann", 300, "Me"},
        {"a record set by the other copy", 500, 500, 200, "Ann", "Bob", 200, "Bob"},
        {"both set one, the other's better", 300, 500, 200, "Me", "Bob", 200, "Bob"},
        {"both set one, this one's better", 100, 500, 200, "Me", "Bob", 100, "Me"},
        {"both set the same time", 200, 500, 200, "Me", "Bob", 200, "Me"},
        {"reset here", 9999, 500, 500, "Anonymous", "Ann", 9999, "Anonymous"},
        {"reset by the other copy", 500, 500, 9999, "Ann", "Anonymous", 9999, "Anonymous"},
        {"reset there, record here", 300, 500, 9999, "Me", "Anonymous", 300, "Me"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings live = withTimes(c.live, 7, 8, c.liveName);
        live.width = 30;  // this copy's options always win
        StoredSettings seen = withTimes(c.seen, 7, 8, c.seen == c.inFile ? c.fileName : "Ann");
        StoredSettings inFile = withTimes(c.inFile, 7, 8, c.fileName);
        inFile.width = 16;
        const StoredSettings merged = mergeSettings(live, seen, inFile);
        EXPECT_EQ(merged.time1, c.written);
        EXPECT_EQ(merged.name1, c.writtenName);
        EXPECT_EQ(merged.width, 30);
        EXPECT_EQ(merged.time2, 7);
    }
}

// A name the file stores differently from memory (typed empty, or with a
// letter Latin-1 lacks) is not a record of this copy's: the other copy's
// reset of that level still stands.
TEST(SettingsMerge, ANameStoredDifferentlyIsNoChange) {
    for (const char* typed : {"", "Зоя"}) {
        SCOPED_TRACE(typed);
        StoredSettings live = withTimes(500, 9999, 9999, "Anonymous");
        live.name1 = typed;
        const StoredSettings seen = readSettings(writeSettings(live));
        const StoredSettings inFile = withTimes(9999, 9999, 9999, "Anonymous");
        EXPECT_EQ(mergeSettings(live, seen, inFile).time1, 9999);
    }
}

TEST(SettingsMerge, AFileNeverSeenGivesTheBetterTimeOfEachLevel) {
    const StoredSettings live = withTimes(300, 900, 9999, "Me");
    const StoredSettings other = withTimes(400, 100, 9999, "Bob");
    const StoredSettings merged = mergeSettings(live, other);
    EXPECT_EQ(merged.time1, 300);
    EXPECT_EQ(merged.name1, "Me");
    EXPECT_EQ(merged.time2, 100);
    EXPECT_EQ(merged.name2, "Bob");
}

TEST(SettingsLockTest, ASecondWriterWaitsItsPatienceThenGoesOn) {
    TempFolder folder;
    const std::string path = folder.file(kSettingsFileName);
    {
        const SettingsLock first(path);
        ASSERT_TRUE(first.held());
        EXPECT_TRUE(std::filesystem::exists(folder.file("quarnel.cfg.lock")));
        bool secondHeld = true;
        std::chrono::steady_clock::duration waited{};
        // Its own thread, as another copy of the game would be its own
        // process: the lock belongs to the open lock file, not the thread.
        std::thread other([&] {
            const auto start = std::chrono::steady_clock::now();
            const SettingsLock second(path, 200ms);
            waited = std::chrono::steady_clock::now() - start;
            secondHeld = second.held();
        });
        other.join();
        EXPECT_FALSE(secondHeld);
        EXPECT_GE(waited, 200ms);
        EXPECT_LT(waited, 10s);
    }
    const SettingsLock afterRelease(path, 0ms);
    EXPECT_TRUE(afterRelease.held());
}

// A copy that saves again and again lets go of the lock only for a moment
// between two saves; a copy waiting for it still gets its turn, well within
// its patience, instead of missing every moment and writing without it.
TEST(SettingsLockTest, AWaitingWriterGetsItsTurnFromOneThatSavesAgainAndAgain) {
    TempFolder folder;
    const std::string path = folder.file(kSettingsFileName);
    std::atomic<bool> stop{false};
    std::atomic<int> saves{0};
    std::thread busy([&] {
        while (!stop) {
            const SettingsLock lock(path, 10s);
            ++saves;
            std::this_thread::sleep_for(2ms);
        }
    });
    while (saves == 0) std::this_thread::yield();
    bool held = false;
    {
        const SettingsLock waiting(path, 500ms);
        held = waiting.held();
    }
    stop = true;
    busy.join();
    EXPECT_TRUE(held);
}

TEST(SettingsLockTest, AFolderThatTakesNoLockFileDoesNotHoldUpTheSave) {
    TempFolder folder;
    const auto start = std::chrono::steady_clock::now();
    const SettingsLock lock(folder.file("missing/quarnel.cfg"));
    EXPECT_FALSE(lock.held());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

// Two writers racing through the real save, each storing ever better times:
// one level each, and one they fight over. A third thread reads the file
// throughout: it is whole at every read, and no level's time ever gets worse.
TEST(SettingsRace, TwoWritersKeepBothRecordsAndAWholeFile) {
    TempFolder folder;
    const std::string path = folder.file(kSettingsFileName);
    constexpr int kSaves = 150;
    std::atomic<int> writing{2};
    struct Writer {
        std::int16_t StoredSettings::*own;
        std::string StoredSettings::*ownName;
        const char* name;
        int offset;  // on the shared level: odd or even times
        int failures = 0;
    };
    Writer writers[] = {{&StoredSettings::time1, &StoredSettings::name1, "Alice", 0},
                        {&StoredSettings::time2, &StoredSettings::name2, "Bob", 1}};
    const auto write = [&](Writer& w) {
        FakePlatform platform;
        platform.settingsDir = folder.path().string();
        SettingsSession session;
        StoredSettings live = loadSettings(platform, session);
        for (int i = 0; i < kSaves; ++i) {
            live.*w.own = static_cast<std::int16_t>(5000 - i);
            live.*w.ownName = w.name;
            // As the game stores a record: only a better one.
            if (const auto shared = static_cast<std::int16_t>(6000 - 2 * i - w.offset); shared < live.time3) {
                live.time3 = shared;
                live.name3 = w.name;
            }
            if (!saveSettings(platform, session, live)) ++w.failures;
        }
        w.failures += static_cast<int>(platform.messages.size());
        --writing;
    };

    int partReads = 0;
    int worse = 0;
    std::thread reader([&] {
        std::int16_t best[3] = {kNoBestTime, kNoBestTime, kNoBestTime};
        while (writing > 0) {
            const FileRead read = readFileSafely(path, kSettingsReadLimit);
            if (read.status == FileReadStatus::Missing) continue;
            if (!read.read() || read.bytes.size() != kSettingsFileSize) {
                ++partReads;
                continue;
            }
            const StoredSettings now = readSettings(read.bytes);
            const std::int16_t times[3] = {now.time1, now.time2, now.time3};
            for (int level = 0; level < 3; ++level) {
                if (times[level] > best[level]) ++worse;
                best[level] = std::min(best[level], times[level]);
            }
        }
    });
    std::thread first(write, std::ref(writers[0]));
    std::thread second(write, std::ref(writers[1]));
    first.join();
    second.join();
    reader.join();

    EXPECT_EQ(writers[0].failures + writers[1].failures, 0);
    EXPECT_EQ(partReads, 0);
    EXPECT_EQ(worse, 0) << "a save put back a time another had bettered";
    const StoredSettings last = readSettings(fileBytes(path));
    EXPECT_EQ(last.time1, 5000 - (kSaves - 1));
    EXPECT_EQ(last.name1, "Alice");
    EXPECT_EQ(last.time2, 5000 - (kSaves - 1));
    EXPECT_EQ(last.name2, "Bob");
    EXPECT_EQ(last.time3, 6000 - 2 * (kSaves - 1) - 1);
    EXPECT_EQ(last.name3, "Bob");
}

// Two runs of the whole game on one folder, as a player with two windows.
class TwoCopiesTest : public ::testing::Test {
protected:
    struct Copy {
        FakePlatform platform;
        frmQuarnel game{platform};
    };
    std::unique_ptr<Copy> start() {
        auto copy = std::make_unique<Copy>();
        copy->platform.settingsDir = folder.path().string();
        const auto& table = skinSlotTable();
        for (std::size_t i = 0; i < kSkinSlotCount; ++i)
            copy->game.templates.win98[i] =
                makeSolidPicture(table[i].width, table[i].height, 0xFF000000u + static_cast<std::uint32_t>(i));
        copy->game.templates.win95 = copy->game.templates.blackWhite = copy->game.templates.win98;
        copy->game.Form_Load();
        return copy;
    }
    // The new-record dialog after a Beginner win in `tenths`, confirmed.
    static void storeBeginnerRecord(Copy& copy, std::int16_t tenths, const char* name) {
        copy.game.gameClock.TimeTenths = tenths;
        frmCongratulations record(copy.game);
        record.txtName.text = name;
        record.cmdOK_Click();
    }
    StoredSettings stored() const { return readSettings(fileBytes(folder.file(kSettingsFileName))); }

    TempFolder folder;
};

// The case of the report: B, started before A's record, closes last.
TEST_F(TwoCopiesTest, TheCopyThatClosesLastKeepsTheOthersRecordAndDecidesTheOptions) {
    auto a = start();
    auto b = start();
    storeBeginnerRecord(*a, 31, "Alice");
    EXPECT_EQ(stored().time1, 31) << "written as soon as it is stored";
    a->game.Form_Unload();

    storeBeginnerRecord(*b, 900, "Bob");  // B did not know of Alice's record
    EXPECT_EQ(b->game.bestTimes[0].time, 31) << "B now shows the record the file holds";
    EXPECT_EQ(b->game.bestTimes[0].name, "Alice");
    b->game.Expert_Click();
    b->game.Form_Unload();

    const StoredSettings last = stored();
    EXPECT_EQ(last.time1, 31);
    EXPECT_EQ(last.name1, "Alice");
    EXPECT_EQ(last.width, 30) << "the options of the copy that wrote last";
    EXPECT_TRUE(a->platform.messages.empty());
    EXPECT_TRUE(b->platform.messages.empty());
}

TEST_F(TwoCopiesTest, AResetInOneCopyIsNotUndoneByTheOther) {
    StoredSettings old = withTimes(123, 456, 789, "Old");
    putFileBytes(folder.file(kSettingsFileName), writeSettings(old));
    auto a = start();
    auto b = start();
    ASSERT_EQ(b->game.bestTimes[1].time, 456);
    {
        frmBestTimes dialog(a->game);
        dialog.cmdResetScores_Click();  // the fake answers OK
    }
    EXPECT_EQ(stored().time2, kNoBestTime) << "the reset reaches the file at once";
    a->game.Form_Unload();
    b->game.Form_Unload();
    const StoredSettings last = stored();
    for (const std::int16_t time : {last.time1, last.time2, last.time3}) EXPECT_EQ(time, kNoBestTime);
    EXPECT_EQ(last.name1, "Anonymous");
}

}  // namespace
}  // namespace quarnel::testing
