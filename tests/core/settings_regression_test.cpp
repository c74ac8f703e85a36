// Every input of the settings fuzz target's corpus (its seeds, and any input
// that once broke something) replayed through the same checks.

#include "core/temp_folder.h"
#include "fake/fake_platform.h"
#include "fake/settings_probe.h"
#include "input/main_form.h"
#include "input/settings_state.h"
#include "storage/settings_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

const std::filesystem::path kCorpus =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / "settings";

TEST(SettingsFuzzCorpus, EveryInputStartsAndClosesWithinTheLimits) {
    ASSERT_TRUE(std::filesystem::is_directory(kCorpus)) << kCorpus;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        if (!entry.is_regular_file()) continue;
        ++inputs;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<std::string> problems = settingsStartUpProblems(fileBytes(entry.path().string()));
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    EXPECT_GT(inputs, 0);
}

// The fake serves no bitmap, so every stored custom skin in the corpus is one
// the start cannot use: whatever its path (empty, too long to have been
// stored, holding zero bytes), records 5 and 6 are written back as they were.
TEST(SettingsFuzzCorpus, TheStoredSkinChoiceIsWrittenBackAsItWasRead) {
    int customSkins = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        const StoredSettings stored = readSettings(fileBytes(entry.path().string()));
        customSkins += stored.skin == kSkinCustom ? 1 : 0;
        FakePlatform platform;
        frmQuarnel game(platform);
        const auto& table = skinSlotTable();
        for (std::size_t i = 0; i < kSkinSlotCount; ++i)
            game.templates.win98[i] = makeSolidPicture(table[i].width, table[i].height, 0xFF010000u + static_cast<std::uint32_t>(i));
        game.templates.win95 = game.templates.blackWhite = game.templates.win98;

        restoreSettings(game, stored);
        const std::vector<std::uint8_t> before = writeSettings(stored);
        const std::vector<std::uint8_t> after = writeSettings(captureSettings(game));
        const auto skinRecords = [](const std::vector<std::uint8_t>& bytes) {
            return std::vector<std::uint8_t>(bytes.begin() + 4 * kSettingsRecordSize,
                                             bytes.begin() + 6 * kSettingsRecordSize);
        };
        EXPECT_EQ(skinRecords(after), skinRecords(before));
    }
    EXPECT_GT(customSkins, 0);
}

}  // namespace
}  // namespace quarnel::testing
