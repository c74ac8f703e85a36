// The program's own options file: what any text reads as, what is written
// back, and the file itself.

#include "core/temp_folder.h"
#include "storage/options_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

using namespace std::string_literals;
using Bytes = std::vector<std::uint8_t>;
using Unknown = std::vector<std::pair<std::string, std::string>>;

// Built from the iterators, so the length comes from the string and not from a terminator: a NUL
// in the middle of a case's text reaches the reader like any other byte.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

StoredOptions readText(const std::string& text) { return readOptions(bytesOf(text)); }

// One text and what it must read as. An empty window means that no position comes out at all, not
// even the half that was valid. The zoom stands last with a default, so the cases that say nothing
// of a zoom still check that none appears.
struct ReadCase {
    const char* name;
    std::string text;
    std::optional<WindowPosition> window;
    Unknown unknown;
    std::optional<int> zoom = std::nullopt;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class OptionsRead : public ::testing::TestWithParam<ReadCase> {};

// The fields are compared one by one, so a failure names the one that differs. The no-guess
// switches are not compared here; they have a test of their own below.
TEST_P(OptionsRead, GivesTheValidOptionsAndKeepsUnknownKeys) {
    const ReadCase& c = GetParam();
    const StoredOptions options = readText(c.text);
    EXPECT_EQ(options.window, c.window);
    EXPECT_EQ(options.unknown, c.unknown);
    EXPECT_EQ(options.zoom, c.zoom);
}

// The cases at the ends of the range are built from these, so they move with the limits. The cases
// just outside compute kMin - 1 and kMax + 1 as int, so the limits must stay at least one away
// from the ends of int.
constexpr int kMin = kWindowCoordinateMin;
constexpr int kMax = kWindowCoordinateMax;

// A position needs both halves: x=700 alone gives none, and so does a good y beside a bad x. A
// repeated unknown key keeps its first place and takes its last value: zoom.level=2, player.name,
// zoom.level=3 gives zoom.level 3 and then player.name. The text with a NUL needs its s suffix, or
// the string would end there. A hex escape swallows every hex digit after it, so the character
// that follows one must not be such a digit.
INSTANTIATE_TEST_SUITE_P(
    OptionsFile, OptionsRead,
    ::testing::Values(
        ReadCase{"empty", "", std::nullopt, {}},
        ReadCase{"position", "window.x=700\nwindow.y=150\n", WindowPosition{700, 150}, {}},
        ReadCase{"either order, no final newline", "window.y=-20\nwindow.x=-1200", WindowPosition{-1200, -20}, {}},
        ReadCase{"blanks around key and value, CRLF", "  window.x = 12 \r\n\twindow.y=\t34\r\n",
                 WindowPosition{12, 34}, {}},
        ReadCase{"byte order mark", "\xEF\xBB\xBFwindow.x=1\nwindow.y=2\n", WindowPosition{1, 2}, {}},
        ReadCase{"range ends", "window.x=" + std::to_string(kMin) + "\nwindow.y=" + std::to_string(kMax),
                 WindowPosition{kMin, kMax}, {}},
        ReadCase{"only one half", "window.x=700\n", std::nullopt, {}},
        ReadCase{"below the range", "window.x=" + std::to_string(kMin - 1) + "\nwindow.y=5", std::nullopt, {}},
        ReadCase{"above the range", "window.x=5\nwindow.y=" + std::to_string(kMax + 1), std::nullopt, {}},
        ReadCase{"beyond any integer", "window.x=99999999999999999999\nwindow.y=5", std::nullopt, {}},
        ReadCase{"not integers", "window.x=12px\nwindow.y=+5\n", std::nullopt, {}},
        ReadCase{"fraction and empty", "window.x=1.5\nwindow.y=\n", std::nullopt, {}},
        // A bad later line does not undo a good earlier one; a good later one wins.
        ReadCase{"bad repeat ignored", "window.x=10\nwindow.y=20\nwindow.x=oops\n", WindowPosition{10, 20}, {}},
        ReadCase{"later line wins", "window.x=10\nwindow.y=20\nwindow.x=30\n", WindowPosition{30, 20}, {}},
        ReadCase{"lines that are no option", "garbage\n=5\nwin dow.x=3\n\n# note=kept?\n\0\xFF=1\n"s,
                 std::nullopt, {}},
        ReadCase{"unknown keys in order, last value wins",
                 "zoom.level=2\nwindow.x=1\nplayer.name=Zoë Ærø\nwindow.y=2\nzoom.level=3\nempty.value=\n",
                 WindowPosition{1, 2},
                 {{"zoom.level", "3"}, {"player.name", "Zoë Ærø"}, {"empty.value", ""}}},
        ReadCase{"value holding equals signs", "future.list=a=b=c\n", std::nullopt, {{"future.list", "a=b=c"}}},
        ReadCase{"zoom", "view.zoom = 3\n", std::nullopt, {}, 3},
        ReadCase{"zoom at both ends", "view.zoom=4\nview.zoom=1\n", std::nullopt, {}, 1},
        // Only the multiples the window offers; a bad value does not undo a good one.
        ReadCase{"zoom out of range or no integer", "view.zoom=2\nview.zoom=0\nview.zoom=5\nview.zoom=2x\nview.zoom=-1\n",
                 std::nullopt, {}, 2},
        ReadCase{"no valid zoom", "view.zoom=1.5\n", std::nullopt, {}}),
    [](const ::testing::TestParamInfo<ReadCase>& paramInfo) {
        // GoogleTest takes only letters, digits and underscores in a test name, so "range ends"
        // becomes "range_ends". Two names that differ only in blanks or punctuation would become
        // the same, which it refuses.
        std::string name = paramInfo.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The order is fixed, the position, the zoom and then the unknown options as they stand in the
// vector, so the whole text can be compared.
TEST(OptionsFormat, WritesKnownOptionsFirstThenUnknownOnes) {
    StoredOptions options;
    options.window = WindowPosition{-5, 150};
    options.zoom = 2;
    options.unknown = {{"zoom.level", "3"}, {"player.name", "Zoë"}};
    EXPECT_EQ(textOf(writeOptions(options)),
              "window.x=-5\nwindow.y=150\nview.zoom=2\nzoom.level=3\nplayer.name=Zoë\n");
    // Options with nothing set give no bytes at all, not even a heading or a newline.
    EXPECT_EQ(writeOptions(StoredOptions{}), Bytes());
}

// A file written by a later version, with options this one does not know and
// a line it cannot read, rewritten with a new position: the later options
// survive, the position is the new one, the unreadable line is gone.
TEST(OptionsFormat, RewritingKeepsALaterVersionsOptions) {
    // The theme line stood first in the text read but comes after the position when written,
    // because known options go first; theme and sound.volume keep their order between themselves.
    StoredOptions options = readText("theme=dark\nwindow.x=1\nwindow.y=2\n!!!\nsound.volume=40\n");
    options.window = WindowPosition{700, 150};
    const StoredOptions reread = readOptions(writeOptions(options));
    EXPECT_EQ(reread, options);
    EXPECT_EQ(textOf(writeOptions(options)), "window.x=700\nwindow.y=150\ntheme=dark\nsound.volume=40\n");
}

// Comparing the whole options also shows that reading back adds nothing, such as an unknown key
// made from a minus sign read wrongly.
TEST(OptionsFormat, EveryWrittenPositionReadsBack) {
    for (const WindowPosition position : {WindowPosition{0, 0}, WindowPosition{kMin, kMax}, WindowPosition{kMax, kMin},
                                          WindowPosition{1920, -1080}}) {
        StoredOptions options;
        options.window = position;
        EXPECT_EQ(readOptions(writeOptions(options)), options) << position.x << "," << position.y;
    }
}

// The no-guess switches: "1" and "0" only, a bad value leaves the switch as
// it was, and only a switch that is on is written.
TEST(OptionsFormat, NoGuessSwitchesReadOnlyOneOrZeroAndWriteOnlyWhenOn) {
    // In the fourth case "yes" leaves no_guess at the 1 read before it and "-1" leaves told at its
    // default, false. In the fifth, 0 is a valid value, so it does switch the option off.
    const struct {
        const char* text;
        bool noGuess;
        bool told;
    } cases[] = {
        {"", false, false},
        {"game.no_guess=1\n", true, false},
        {"game.no_guess_told=1\ngame.no_guess=0\n", false, true},
        {"game.no_guess=1\ngame.no_guess=yes\ngame.no_guess_told=-1\n", true, false},
        {"game.no_guess=1\ngame.no_guess=0\n", false, false},
        {"game.no_guess = 1\r\n", true, false},
    };
    for (const auto& c : cases) {
        const StoredOptions options = readText(c.text);
        EXPECT_EQ(options.noGuess, c.noGuess) << c.text;
        EXPECT_EQ(options.noGuessTold, c.told) << c.text;
        // A known key with a bad value is dropped, not kept among the unknown ones; otherwise it
        // would be written back each time.
        EXPECT_TRUE(options.unknown.empty()) << c.text;
        // A switch that is off writes no line, and no line reads as off, so the round trip holds
        // for both states.
        EXPECT_EQ(readOptions(writeOptions(options)), options) << c.text;
    }
    // The two switches are independent: told is written although noGuess is off.
    StoredOptions told;
    told.noGuessTold = true;
    EXPECT_EQ(textOf(writeOptions(told)), "game.no_guess_told=1\n");
}

class OptionsFileTest : public ::testing::Test {
protected:
    // The folder must be declared before the path: members are initialized in the order of
    // declaration, and the path is made from the folder.
    TempFolder folder;
    const std::string path = optionsFilePath(folder.path().string());
};

TEST_F(OptionsFileTest, LivesInTheGivenFolderAndNowhereWithoutOne) {
    EXPECT_EQ(std::filesystem::path(path).filename(), kOptionsFileName);
    EXPECT_EQ(std::filesystem::path(path).parent_path(), folder.path());
    // Without a folder the path is empty, and both calls must take that quietly: loading gives the
    // defaults and saving reports that nothing was written.
    EXPECT_EQ(optionsFilePath(""), "");
    EXPECT_EQ(loadOptions(""), StoredOptions{});
    EXPECT_FALSE(saveOptions("", StoredOptions{}).written);
}

TEST_F(OptionsFileTest, SavedOptionsLoadBackAndTheFolderIsMade) {
    // Neither config nor quarnel exists yet, so saving has to make two levels of folders.
    const std::string deeper = optionsFilePath(folder.file("config/quarnel"));
    StoredOptions options;
    options.window = WindowPosition{700, 150};
    options.unknown = {{"theme", "dark"}};
    const WriteOutcome outcome = saveOptions(deeper, options);
    ASSERT_TRUE(outcome.written) << outcome.reason;
    EXPECT_EQ(loadOptions(deeper), options);
    // The replacement file must be gone after a successful save too, not only after a failed one.
    EXPECT_FALSE(std::filesystem::exists(replacementPath(deeper)));
}

TEST_F(OptionsFileTest, MissingFolderOrOversizedFileReadsAsNoOptions) {
    // Nothing has been written at the path yet.
    EXPECT_EQ(loadOptions(path), StoredOptions{});
    // A folder where the file should be.
    std::filesystem::create_directories(path);
    EXPECT_EQ(loadOptions(path), StoredOptions{});
    // The folder has to go before a file can take its name; remove deletes a folder only when it
    // is empty.
    std::filesystem::remove(path);

    // Blank lines are no options, so the padding changes only the size. The text is 22 bytes long:
    // with kOptionsFileLimit - 22 newlines the file is exactly at the limit and is read, and with
    // one more it gives no options, not the part that fits.
    std::string big = "window.x=1\nwindow.y=2\n";
    putFileBytes(path, bytesOf(big + std::string(kOptionsFileLimit - big.size(), '\n')));
    EXPECT_EQ(loadOptions(path).window, (WindowPosition{1, 2}));
    putFileBytes(path, bytesOf(big + std::string(kOptionsFileLimit - big.size() + 1, '\n')));
    EXPECT_EQ(loadOptions(path), StoredOptions{});
}

TEST_F(OptionsFileTest, AFailedWriteLeavesTheOldFileWhole) {
    const Bytes old = bytesOf("window.x=1\nwindow.y=2\ntheme=dark\n");
    putFileBytes(path, old);
    StoredOptions options;
    options.window = WindowPosition{700, 150};
    // Takes the place of the step that writes the bytes and reports failure without writing any,
    // so the test needs no full disk.
    const auto failing = [](std::FILE*, std::span<const std::uint8_t>) { return false; };
    EXPECT_FALSE(saveOptions(path, options, failing).written);
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_FALSE(std::filesystem::exists(replacementPath(path)));
}

}  // namespace
}  // namespace quarnel::testing
