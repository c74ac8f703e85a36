// Every input of the settings fuzz target's corpus (its seeds, and any input
// that once broke something) replayed through the same checks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/temp_folder.h"
#include "fake/settings_probe.h"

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

}  // namespace
}  // namespace quarnel::testing
