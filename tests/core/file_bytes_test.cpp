// Reading the game's files: only a regular file of a sane size is read, and
// nothing at a path can make the game wait.

#include "core/game_fixture.h"
#include "core/temp_folder.h"
#include "fake/child_process.h"
#include "fake/named_pipe.h"
#include "storage/file_bytes.h"
#include "storage/options_file.h"
#include "storage/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Turns a status into text so that a failed comparison prints a name. The switch has no default,
// which lets a compiler warn when a new status is not listed. The line after it serves a value
// outside the enumeration.
const char* statusName(FileReadStatus status) {
    switch (status) {
    case FileReadStatus::Read: return "Read";
    case FileReadStatus::Missing: return "Missing";
    case FileReadStatus::Unreadable: return "Unreadable";
    case FileReadStatus::NotRegularFile: return "NotRegularFile";
    case FileReadStatus::TooLarge: return "TooLarge";
    }
    return "?";
}

// gtest builds a new fixture object for each test, so each test starts with its own folder and the
// files of one do not reach another.
class FileBytesTest : public ::testing::Test {
protected:
    TempFolder folder;
    // One repeated non-zero byte, so a tail that was left out or filled with zeros does not
    // compare equal.
    const Bytes content = Bytes(2432, 0x5A);
};

TEST_F(FileBytesTest, EachKindOfPathGivesItsOwnResult) {
    constexpr std::size_t kLimit = 4096;
    putFileBytes(folder.file("settings"), content);
    putFileBytes(folder.file("empty"), {});
    putFileBytes(folder.file("at-limit"), Bytes(kLimit, 1));
    // The limit itself is still allowed: 4096 bytes are read and 4097 are refused.
    putFileBytes(folder.file("past-limit"), Bytes(kLimit + 1, 1));
    std::filesystem::create_directory(folder.file("folder"));
    // Both links must be judged by what they lead to. The first gives the bytes of its target, and
    // the second counts as Missing although the link itself exists.
    std::filesystem::create_symlink(folder.file("settings"), folder.file("link"));
    std::filesystem::create_symlink(folder.file("nowhere"), folder.file("dangling"));
    // A sparse file claiming a gigabyte: refused by its size, never read.
    putFileBytes(folder.file("huge"), {});
    std::filesystem::resize_file(folder.file("huge"), 1u << 30);

    // Size is the number of bytes handed back, not the size on disk, so it is 0 for anything but a
    // successful read. A successful read gives an empty reason.
    struct Case {
        const char* name;
        std::string path;
        FileReadStatus status;
        std::size_t size;
        const char* reason;
    };
    // Four different situations count as Missing, and only the reason tells a missing entry from a
    // file standing where a folder is needed. An empty file is a successful read of 0 bytes, not a
    // failure.
    const Case cases[] = {
        {"a file", folder.file("settings"), FileReadStatus::Read, content.size(), ""},
        {"an empty file", folder.file("empty"), FileReadStatus::Read, 0, ""},
        {"a file at the limit", folder.file("at-limit"), FileReadStatus::Read, kLimit, ""},
        {"a link to a file", folder.file("link"), FileReadStatus::Read, content.size(), ""},
        {"nothing there", folder.file("absent"), FileReadStatus::Missing, 0, "No such file or directory"},
        {"a missing folder on the way", folder.file("no/such/file"), FileReadStatus::Missing, 0,
         "No such file or directory"},
        {"a file where a folder should be", folder.file("settings/file"), FileReadStatus::Missing, 0,
         "Not a directory"},
        {"a link to nothing", folder.file("dangling"), FileReadStatus::Missing, 0, "No such file or directory"},
        {"a file past the limit", folder.file("past-limit"), FileReadStatus::TooLarge, 0, "Is larger than 4096 bytes"},
        {"a sparse gigabyte", folder.file("huge"), FileReadStatus::TooLarge, 0, "Is larger than 4096 bytes"},
        {"a folder", folder.file("folder"), FileReadStatus::NotRegularFile, 0, "Is a directory"},
        // Endless: a reader that does not look first never finishes.
        {"/dev/zero", "/dev/zero", FileReadStatus::NotRegularFile, 0, "Is a device, not a file"},
        {"/dev/null", "/dev/null", FileReadStatus::NotRegularFile, 0, "Is a device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileRead result = readFileSafely(c.path, kLimit);
        // EXPECT_STREQ compares the text of the names and not their addresses, and prints both
        // when they differ.
        EXPECT_STREQ(statusName(result.status), statusName(c.status));
        EXPECT_EQ(result.bytes.size(), c.size);
        EXPECT_EQ(result.reason, c.reason);
    }
    // The table compares sizes only, so the bytes themselves are checked once here.
    EXPECT_EQ(readFileSafely(folder.file("settings"), kLimit).bytes, content);
    EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere"))) << "reading creates nothing";
}

// A pipe that no one writes to: an ordinary open waits for a writer for ever.
TEST_F(FileBytesTest, ANamedPipeIsRefusedWithoutWaiting) {
    const NamedPipe pipe(folder.file("quarnel.cfg"));
    ASSERT_TRUE(pipe.made());
    std::filesystem::create_symlink(pipe.path(), folder.file("link"));
    // The pipe is tried by its own path and through a link, because a check of the link alone
    // would not see the pipe behind it.
    for (const std::string& path : {pipe.path(), folder.file("link")}) {
        SCOPED_TRACE(path);
        FileRead result;
        // Starts with one byte in it, so an empty head at the end shows that readFileBytes came
        // back and replaced it.
        Bytes head = {1};
        EXPECT_TRUE(pipe.returnsWithin([&] {
            result = readFileSafely(path, 4096);
            head = readFileBytes(path, 4096);
        }));
        EXPECT_STREQ(statusName(result.status), "NotRegularFile");
        EXPECT_EQ(result.reason, "Is a named pipe, not a file");
        // readFileBytes hands back bytes without a status, so an empty result is its only sign of
        // refusal.
        EXPECT_TRUE(head.empty());
    }
}

// Binding a Unix socket to a path creates an entry there that exists but cannot be opened like a
// file.
TEST_F(FileBytesTest, ASocketExistsButCannotBeRead) {
    const std::string path = folder.file("socket");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than the array, not equal to it. The copy below adds no ending zero
    // and relies on the one left over from the zeroed address.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const FileRead result = readFileSafely(path, 4096);
    ::close(fd);
    // Not Missing: a caller must never take it for a file it may create.
    EXPECT_NE(result.status, FileReadStatus::Missing);
    // The exact status is left open. What counts is that the path is neither absent nor read, and
    // that some reason is given.
    EXPECT_NE(result.status, FileReadStatus::Read);
    EXPECT_FALSE(result.reason.empty());
}

// Only an ordinary user meets a file it may not read; root reads them all.
TEST_F(FileBytesTest, AFileThatMayNotBeReadIsUnreadableNotMissing) {
    // Two ways to be locked out: the first file has no permissions of its own, while the second is
    // kept out of reach by its folder. The second file is written before its folder is closed,
    // because afterwards an ordinary user could not create it.
    putFileBytes(folder.file("locked"), content);
    std::filesystem::permissions(folder.file("locked"), std::filesystem::perms::none);
    std::filesystem::create_directory(folder.file("closed"));
    putFileBytes(folder.file("closed/quarnel.cfg"), content);
    std::filesystem::permissions(folder.file("closed"), std::filesystem::perms::none);

    // The reads run in a child process under an ordinary user, since root would get past the
    // permissions. The child reports in text, one line for each wrong result, and the parent
    // checks it, so an empty report means that both paths gave what was expected.
    const ChildResult child = runInChild(
        [&] {
            std::string report;
            for (const std::string& path : {folder.file("locked"), folder.file("closed/quarnel.cfg")}) {
                const FileRead result = readFileSafely(path, 4096);
                if (result.status != FileReadStatus::Unreadable || result.reason != "Permission denied" ||
                    !result.bytes.empty())
                    report += path + ": " + statusName(result.status) + " (" + result.reason + ")\n";
            }
            return report;
        },
        ChildUser::Ordinary);
    std::filesystem::permissions(folder.file("closed"), std::filesystem::perms::owner_all);  // to be cleared
    if (child.skipped) GTEST_SKIP() << "runs as root and cannot become user " << kNobody;
    // Checked before the report, because a child that ended early could also leave it empty.
    ASSERT_TRUE(child.exited) << describe(child);
    EXPECT_EQ(child.report, "");
}

TEST_F(FileBytesTest, TheHeadOfALongerFileIsItsFirstBytes) {
    Bytes longer = content;
    // Adds 7568 different bytes after the 2432 of content, so a head that ran too far would not
    // equal content.
    longer.resize(10000, 0x77);
    putFileBytes(folder.file("long"), longer);
    // Here the limit shortens the result, where readFileSafely refuses a longer file. A limit of
    // 20000 gives all 10000 bytes without padding.
    EXPECT_EQ(readFileBytes(folder.file("long"), content.size()), content);
    EXPECT_EQ(readFileBytes(folder.file("long"), 20000), longer);
    EXPECT_TRUE(readFileBytes("/dev/zero", 16).empty());
    EXPECT_TRUE(readFileBytes(folder.path().string(), 16).empty());
}

// The game's own readers, not only the byte reader under them, come back at
// once from a pipe in a file's place: a whole start-up and close with a pipe
// as the settings file, and the options file.
class PipeInAFilesPlaceTest : public GameFixture {
protected:
    TempFolder folder;
};

TEST_F(PipeInAFilesPlaceTest, StartUpAndCloseDoNotWaitAndLeaveThePipe) {
    // The pipe goes into the settings folder, while the user's own settings folder is a different
    // path below it. Both must be set before Form_Load runs.
    platform.settingsDir = folder.path().string();
    platform.setUserSettingsFolder(folder.file("user"));
    game.options.skin = SkinChoice::none;
    const NamedPipe settings(folder.file(kSettingsFileName));
    ASSERT_TRUE(settings.made());
    EXPECT_TRUE(settings.returnsWithin([&] { game.Form_Load(); })) << "start-up";
    EXPECT_TRUE(settings.returnsWithin([&] { game.Form_Unload(); })) << "close";
    // Looked at after both steps, so it covers a replacement at start-up as well as one at close.
    EXPECT_TRUE(std::filesystem::is_fifo(settings.path())) << "the pipe is never replaced";
}

TEST_F(PipeInAFilesPlaceTest, TheOptionsFileIsNotWaitedOn) {
    const NamedPipe options(optionsFilePath(folder.path().string()));
    ASSERT_TRUE(options.made());
    StoredOptions read;
    // The made-up key makes read differ from a default StoredOptions. The comparison at the end
    // then holds only if loadOptions returned and its result was stored.
    read.unknown = {{"sentinel", "1"}};
    EXPECT_TRUE(options.returnsWithin([&] { read = loadOptions(options.path()); }));
    EXPECT_EQ(read, StoredOptions{});
}

}  // namespace
}  // namespace quarnel::testing
