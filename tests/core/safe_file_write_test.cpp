// Replacing a file through a temporary file beside it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <span>

#include "core/temp_folder.h"
#include "storage/safe_file_write.h"

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

class SafeFileWriteTest : public ::testing::Test {
protected:
    TempFolder folder;
    const std::string path = folder.file("quarnel.cfg");
    const Bytes oldContent = Bytes(2432, 0x11);
    const Bytes newContent = Bytes(2432, 0x22);
};

TEST_F(SafeFileWriteTest, ReplacesTheFileAndLeavesNothingElse) {
    putFileBytes(path, oldContent);
    const WriteOutcome outcome = replaceFileSafely(path, newContent);
    EXPECT_TRUE(outcome.written) << outcome.reason;
    EXPECT_EQ(fileBytes(path), newContent);
    EXPECT_FALSE(std::filesystem::exists(replacementPath(path)));
}

TEST_F(SafeFileWriteTest, CreatesTheFileAndItsFolder) {
    const std::string deeper = folder.file("config/quarnel/quarnel.cfg");
    EXPECT_TRUE(replaceFileSafely(deeper, newContent).written);
    EXPECT_EQ(fileBytes(deeper), newContent);
}

// A kill part way through the write: the new bytes are only in the
// temporary file, the old file is whole.
TEST_F(SafeFileWriteTest, AKillDuringTheWriteLeavesTheOldFileWhole) {
    putFileBytes(path, oldContent);
    Bytes seenAtTheKill;
    const WriteOutcome outcome =
        replaceFileSafely(path, newContent, [&](std::FILE* file, std::span<const std::uint8_t> bytes) {
            std::fwrite(bytes.data(), 1, bytes.size() / 2, file);
            std::fflush(file);
            seenAtTheKill = fileBytes(path);
            EXPECT_EQ(fileBytes(replacementPath(path)).size(), bytes.size() / 2);
            return false;  // the rest never gets there
        });
    EXPECT_EQ(seenAtTheKill, oldContent);
    EXPECT_FALSE(outcome.written);
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_EQ(fileBytes(path), oldContent);
    EXPECT_FALSE(std::filesystem::exists(replacementPath(path))) << "a failed write cleans up";
}

TEST_F(SafeFileWriteTest, ATemporaryFileLeftByAKilledRunIsOverwritten) {
    putFileBytes(path, oldContent);
    putFileBytes(replacementPath(path), Bytes(5000, 0x33));
    EXPECT_TRUE(replaceFileSafely(path, newContent).written);
    EXPECT_EQ(fileBytes(path), newContent);
}

TEST_F(SafeFileWriteTest, AFolderThatCannotHoldTheFileGivesTheReason) {
    // A plain file where the folder should be: nothing can be created in it.
    putFileBytes(folder.file("blocked"), oldContent);
    const WriteOutcome outcome = replaceFileSafely(folder.file("blocked/quarnel.cfg"), newContent);
    EXPECT_FALSE(outcome.written);
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_EQ(fileBytes(folder.file("blocked")), oldContent);
}

}  // namespace
}  // namespace quarnel::testing
