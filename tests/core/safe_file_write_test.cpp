// Replacing a file through a temporary file of its own beside it: whole or
// not at all, whatever stops the write, and the file stays what it was to
// the player (a link, its permissions, its owner).

#include "core/temp_folder.h"
#include "fake/child_process.h"
#include "fake/named_pipe.h"
#include "storage/safe_file_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned int modeOf(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0u;
}

// A folder an ordinary user may write in, for tests run in such a child.
void openToEveryone(const fs::path& folder) {
    fs::permissions(folder, fs::perms::all);
}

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
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"quarnel.cfg"});
}

TEST_F(SafeFileWriteTest, CreatesTheFileAndItsFolder) {
    const std::string deeper = folder.file("config/quarnel/quarnel.cfg");
    EXPECT_TRUE(replaceFileSafely(deeper, newContent).written);
    EXPECT_EQ(fileBytes(deeper), newContent);
}

// A write that fails part way: the new bytes are only in the temporary file,
// the old file is whole, and the temporary file goes.
TEST_F(SafeFileWriteTest, AFailedWriteLeavesTheOldFileWholeAndCleansUp) {
    putFileBytes(path, oldContent);
    Bytes seenAtTheFailure;
    std::vector<Bytes> temporaryAtTheFailure;
    const WriteOutcome outcome =
        replaceFileSafely(path, newContent, [&](std::FILE* file, std::span<const std::uint8_t> bytes) {
            std::fwrite(bytes.data(), 1, bytes.size() / 2, file);
            std::fflush(file);
            seenAtTheFailure = fileBytes(path);
            for (const std::string& name : namesIn(folder.path()))
                if (name != "quarnel.cfg") temporaryAtTheFailure.push_back(fileBytes(folder.file(name)));
            return false;  // the rest never gets there
        });
    EXPECT_EQ(seenAtTheFailure, oldContent);
    EXPECT_EQ(temporaryAtTheFailure, std::vector<Bytes>{Bytes(newContent.size() / 2, 0x22)});
    EXPECT_FALSE(outcome.written);
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_EQ(fileBytes(path), oldContent);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"quarnel.cfg"}) << "a failed write cleans up";
}

// The process killed at each step, in a child: the file is the whole old one
// until the rename and the whole new one after it. A temporary file the
// killed write could not remove is never taken for the file.
TEST_F(SafeFileWriteTest, AKillAtAnyStepLeavesTheWholeOldOrTheWholeNewFile) {
    struct Case {
        const char* name;
        std::optional<WriteStep> step;  // none: killed half way through the bytes
        bool replaced;
    };
    const Case cases[] = {
        {"before the temporary file", WriteStep::CreateTemporary, false},
        {"before the bytes", WriteStep::WriteContent, false},
        {"half way through the bytes", std::nullopt, false},
        {"before the sync", WriteStep::SyncFile, false},
        {"before the rename", WriteStep::Rename, false},
        {"after the rename", WriteStep::SyncFolder, true},
    };
    const Bytes laterContent(100, 0x33);
    for (const Case& c : cases) {
        for (const bool hadFile : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.name << (hadFile ? ", over a file" : ", first write"));
            fs::remove_all(folder.path());
            fs::create_directories(folder.path());
            if (hadFile) putFileBytes(path, oldContent);

            const ChildResult child = runInChild([&] {
                ReplaceOptions options;
                options.reached = [&](WriteStep step) {
                    if (c.step == step) ::raise(SIGKILL);
                };
                options.write = [&](std::FILE* file, std::span<const std::uint8_t> bytes) {
                    if (c.step) return writeAllBytes(file, bytes);
                    (void)writeAllBytes(file, bytes.first(bytes.size() / 2));
                    ::raise(SIGKILL);
                    return false;
                };
                const WriteOutcome outcome = replaceFileSafely(path, newContent, options);
                return std::string("the write went on to its end: ") + (outcome.written ? "written" : outcome.reason);
            });
            ASSERT_EQ(child.signal, SIGKILL) << describe(child) << "; " << child.report;

            if (c.replaced || hadFile)
                EXPECT_EQ(fileBytes(path), c.replaced ? newContent : oldContent);
            else
                EXPECT_FALSE(fs::exists(path));
            for (const std::string& name : namesIn(folder.path())) {
                const bool temporary = name.rfind("quarnel.cfg.new-", 0) == 0;
                EXPECT_TRUE(name == "quarnel.cfg" || temporary) << name;
            }

            const WriteOutcome later = replaceFileSafely(path, laterContent);
            EXPECT_TRUE(later.written) << later.reason;
            EXPECT_EQ(fileBytes(path), laterContent);
        }
    }
}

// Two copies of the game saving at the same moment: each write has its own
// temporary file, so neither takes the other's away or sees it half done.
TEST_F(SafeFileWriteTest, TwoWritersAtOnceEachWriteAWholeFile) {
    putFileBytes(path, oldContent);
    const Bytes otherContent(2432, 0x44);
    WriteOutcome other;
    const WriteOutcome first =
        replaceFileSafely(path, newContent, [&](std::FILE* file, std::span<const std::uint8_t> bytes) {
            const bool wrote = writeAllBytes(file, bytes);
            // The other copy writes and renames while this one is between
            // its bytes and its rename.
            other = replaceFileSafely(path, otherContent);
            return wrote;
        });
    EXPECT_TRUE(other.written) << other.reason;
    EXPECT_TRUE(first.written) << first.reason;
    EXPECT_EQ(fileBytes(path), newContent) << "the last rename decides";
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"quarnel.cfg"});
}

// A settings file kept elsewhere and linked into place stays linked: the
// file the link names gets the new bytes.
TEST_F(SafeFileWriteTest, ALinkIsWrittenThroughAndKept) {
    fs::create_directories(folder.file("elsewhere"));
    const std::string real = folder.file("elsewhere/real.cfg");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link name, its text
        bool realExists;
    };
    const Case cases[] = {
        {"absolute link", {{"quarnel.cfg", real}}, true},
        {"relative link", {{"quarnel.cfg", "elsewhere/real.cfg"}}, true},
        {"chain of links", {{"quarnel.cfg", "middle"}, {"middle", real}}, true},
        {"link to a file not yet made", {{"quarnel.cfg", real}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(real);
        for (const auto& [name, text] : c.links) {
            fs::remove(folder.file(name));
            fs::create_symlink(text, folder.file(name));
        }
        if (c.realExists) putFileBytes(real, oldContent);

        const WriteOutcome outcome = replaceFileSafely(path, newContent);
        EXPECT_TRUE(outcome.written) << outcome.reason;
        for (const auto& [name, text] : c.links) {
            ASSERT_TRUE(fs::is_symlink(folder.file(name))) << name;
            EXPECT_EQ(fs::read_symlink(folder.file(name)).string(), text);
        }
        EXPECT_EQ(fileBytes(real), newContent);
        EXPECT_EQ(namesIn(folder.file("elsewhere")), std::vector<std::string>{"real.cfg"});
        for (const auto& [name, text] : c.links) fs::remove(folder.file(name));
    }
}

// Run as an ordinary user: a read-only file is one the player protected, and
// root would not show what the player meets.
TEST_F(SafeFileWriteTest, TheFileKeepsItsPermissions) {
    openToEveryone(folder.path());
    const ChildResult child = runInChild(
        [&] {
            std::string report;
            for (const unsigned int mode : {0444u, 0600u, 0640u, 0755u}) {
                fs::remove(path);
                putFileBytes(path, oldContent);
                ::chmod(path.c_str(), mode);
                const WriteOutcome outcome = replaceFileSafely(path, newContent);
                if (!outcome.written || fileBytes(path) != newContent || modeOf(path) != mode)
                    report += "mode " + std::to_string(mode) + " became " + std::to_string(modeOf(path)) + " (" +
                              outcome.reason + ")\n";
            }
            // A new file: what the creation mask leaves of rw-rw-rw-.
            for (const unsigned int mask : {022u, 077u, 0u}) {
                fs::remove(path);
                ::umask(mask);
                (void)replaceFileSafely(path, newContent);
                if (modeOf(path) != (0666u & ~mask))
                    report += "a new file under mask " + std::to_string(mask) + " got " +
                              std::to_string(modeOf(path)) + "\n";
            }
            return report;
        },
        ChildUser::Ordinary);
    if (child.skipped) GTEST_SKIP() << "runs as root and cannot become user " << kNobody;
    ASSERT_TRUE(child.exited) << describe(child);
    EXPECT_EQ(child.report, "");
}

// Root saving a file that belongs to a player (a settings file beside a
// program run once with sudo) must not take the file from that player.
TEST_F(SafeFileWriteTest, TheFileKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    putFileBytes(path, oldContent);
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ASSERT_TRUE(replaceFileSafely(path, newContent).written);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kNobody);
}

TEST_F(SafeFileWriteTest, OnlyARegularFileIsEverReplaced) {
    const NamedPipe pipe(folder.file("pipe"));
    ASSERT_TRUE(pipe.made());
    fs::create_directory(folder.file("folder"));
    fs::create_symlink("pipe", folder.file("link-to-pipe"));
    struct Case {
        std::string path;
        const char* reason;
        fs::file_type stays;
    };
    const Case cases[] = {
        {pipe.path(), "Is a named pipe, not a file", fs::file_type::fifo},
        {folder.file("link-to-pipe"), "Is a named pipe, not a file", fs::file_type::fifo},
        {folder.file("folder"), "Is a directory", fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WriteOutcome outcome;
        EXPECT_TRUE(pipe.returnsWithin([&] { outcome = replaceFileSafely(c.path, newContent); }));
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(fs::status(c.path).type(), c.stays);
    }
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"folder", "link-to-pipe", "pipe"}));
}

// "ulimit -f 1": the kernel stops the write at 1 KiB and, unless the game
// ignores it, ends the game with SIGXFSZ.
TEST_F(SafeFileWriteTest, AWritePastTheFileSizeLimitIsAnOrdinaryFailure) {
    putFileBytes(path, oldContent);
    const ChildResult child = runInChild([&] {
        ignoreFileSizeSignal();
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const WriteOutcome outcome = replaceFileSafely(path, newContent);
        if (outcome.written) return std::string("written past the limit");
        return outcome.reason == "File too large" ? std::string() : "reason: " + outcome.reason;
    });
    ASSERT_TRUE(child.exited) << describe(child);
    EXPECT_EQ(child.report, "");
    EXPECT_EQ(fileBytes(path), oldContent);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"quarnel.cfg"}) << "the 1 KiB piece is removed";
}

// As an ordinary user, so that permissions stop the write.
TEST_F(SafeFileWriteTest, AFolderThatCannotBeUsedIsNamedWithTheCause) {
    fs::create_directories(folder.file("locked"));
    putFileBytes(folder.file("locked/quarnel.cfg"), oldContent);
    fs::permissions(folder.file("locked/quarnel.cfg"), fs::perms::all);
    // Read-only to its owner too, so that the test means the same when it
    // does not run as root.
    fs::permissions(folder.file("locked"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {folder.file("locked/config/quarnel/quarnel.cfg"),
         "The folder " + folder.file("locked/config/quarnel") + " could not be created: Permission denied"},
        // The file may be written, but no file can be made beside it.
        {folder.file("locked/quarnel.cfg"), "Permission denied"},
    };
    const ChildResult child = runInChild(
        [&] {
            std::string report;
            for (const Case& c : cases) {
                const WriteOutcome outcome = replaceFileSafely(c.path, newContent);
                if (outcome.written || outcome.reason != c.reason)
                    report += c.path + ": " + (outcome.written ? "written" : outcome.reason) + "\n";
            }
            return report;
        },
        ChildUser::Ordinary);
    fs::permissions(folder.file("locked"), fs::perms::owner_all);  // so the folder can be cleared
    if (child.skipped) GTEST_SKIP() << "runs as root and cannot become user " << kNobody;
    ASSERT_TRUE(child.exited) << describe(child);
    EXPECT_EQ(child.report, "");
    EXPECT_EQ(fileBytes(folder.file("locked/quarnel.cfg")), oldContent);
    EXPECT_EQ(namesIn(folder.file("locked")), std::vector<std::string>{"quarnel.cfg"});
}

TEST_F(SafeFileWriteTest, AFileInTheFoldersPlaceOrAFolderNotToBeMadeGivesTheReason) {
    putFileBytes(folder.file("blocked"), oldContent);
    const WriteOutcome blocked = replaceFileSafely(folder.file("blocked/quarnel.cfg"), newContent);
    EXPECT_FALSE(blocked.written);
    const std::string named = "The folder " + folder.file("blocked") + " could not be created: ";
    EXPECT_EQ(blocked.reason.substr(0, named.size()), named);
    EXPECT_GT(blocked.reason.size(), named.size()) << "the cause follows";
    EXPECT_EQ(fileBytes(folder.file("blocked")), oldContent);

    // A board file goes only where the player's folder already is.
    ReplaceOptions noFolder;
    noFolder.createFolder = false;
    const WriteOutcome missing = replaceFileSafely(folder.file("gone/board.qbf"), newContent, noFolder);
    EXPECT_FALSE(missing.written);
    EXPECT_EQ(missing.reason, "No such file or directory");
    EXPECT_FALSE(fs::exists(folder.file("gone")));
}

}  // namespace
}  // namespace quarnel::testing
