// The folders the file dialogs remember, in the options file they share with
// the window's place, and the extension a filter gives a saved name.

#include "core/temp_folder.h"
#include "fake/fake_platform.h"
#include "storage/file_choice.h"
#include "storage/options_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(FileChoice, FilterExtensionIsTheSinglePatternOfTheChosenPair) {
    const std::string boards = "Quarnel Board File (*.qbf)|*.qbf|Quarnel Reader Board File (*.qrb)|*.qrb";
    const struct {
        std::string filter;
        int index;
        std::string extension;
    } cases[] = {
        {boards, 1, ".qbf"},
        {boards, 2, ".qrb"},
        {boards, 0, ""},
        {boards, 3, ""},
        {"Pictures|*.bmp;*.png", 1, ""},
        {"Everything|*.*", 1, ""},
        {"Everything|*", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter + " #" + std::to_string(c.index));
        EXPECT_EQ(filterExtension(c.filter, c.index), c.extension);
    }
}

class RememberedFolder : public ::testing::Test {
protected:
    RememberedFolder() {
        std::filesystem::create_directories(folder.file("boards"));
        std::filesystem::create_directories(folder.file("skins"));
        std::filesystem::create_directories(folder.file("replays"));
        platform.folder = folder.file("program");
        platform.setUserSettingsFolder(folder.file("user"));
    }
    std::string optionsPath() const { return optionsFilePath(folder.file("user")); }

    TempFolder folder;
    FakePlatform platform;
};

// The window's place and keys of later versions live in the same file: a
// remembered folder takes nothing of theirs away, and the place's own
// rewrite keeps the folders.
TEST_F(RememberedFolder, KeepsTheOtherOptionsAndEachKindApart) {
    StoredOptions before;
    before.window = WindowPosition{120, -40};
    before.unknown = {{"future.key", "kept"}};
    ASSERT_TRUE(saveOptions(optionsPath(), before).written);

    rememberFolder(platform, FileKind::Boards, folder.file("boards/a.qbf"));
    rememberFolder(platform, FileKind::Skins, folder.file("skins/look.bmp"));
    rememberFolder(platform, FileKind::Replays, folder.file("replays/best.qrv"));
    const StoredOptions after = loadOptions(optionsPath());
    EXPECT_EQ(after.window, before.window);
    EXPECT_EQ(after.unknown, before.unknown);
    EXPECT_EQ(after.boardsFolder, folder.file("boards"));
    EXPECT_EQ(after.skinsFolder, folder.file("skins"));
    EXPECT_EQ(after.replaysFolder, folder.file("replays"));
    EXPECT_EQ(readOptions(writeOptions(after)), after);

    EXPECT_EQ(startFolder(platform, FileKind::Boards), folder.file("boards"));
    EXPECT_EQ(startFolder(platform, FileKind::Skins), folder.file("skins"));
    EXPECT_EQ(startFolder(platform, FileKind::Replays), folder.file("replays"));
}

// The folder is a convenience: an options file that is there but cannot be
// read is never replaced by one that holds only the folder.
TEST_F(RememberedFolder, AnOptionsFileThatCannotBeReadIsLeftAsItIs) {
    std::filesystem::create_directories(folder.file("user"));
    const Bytes oversized(kOptionsFileLimit + 1, 'x');
    putFileBytes(optionsPath(), oversized);
    rememberFolder(platform, FileKind::Boards, folder.file("boards/a.qbf"));
    EXPECT_EQ(fileBytes(optionsPath()), oversized);
    EXPECT_EQ(startFolder(platform, FileKind::Boards), platform.folder);
}

// A folder name that cannot stand on a line of the file as it is would
// read back as another folder, or as a line of its own: it is not written.
TEST(OptionsFolders, ANameThatWouldNotReadBackIsNotWritten) {
    for (const std::string name : {"/a/line\nbreak", "/a/trailing blank ", "/a/return\r"}) {
        SCOPED_TRACE(name);
        StoredOptions options;
        options.boardsFolder = name;
        options.skinsFolder = "/fine";
        const StoredOptions reread = readOptions(writeOptions(options));
        EXPECT_EQ(reread.boardsFolder, "");
        EXPECT_EQ(reread.skinsFolder, "/fine");
        EXPECT_TRUE(reread.unknown.empty());
    }
}

}  // namespace
}  // namespace quarnel::testing
