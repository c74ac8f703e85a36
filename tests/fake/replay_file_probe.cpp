/*
 * Reads bytes as a replay file and collects each broken rule as a line of text. A refused file
 * needs only a reason; an accepted one must write back to the same bytes and is then replayed, its
 * board checked at the start, at the end and after a jump back to the middle. The replays share
 * one set of pictures, built at first use.
 */
#include "fake/replay_file_probe.h"

#include "engine/mine_limits.h"
#include "engine/time_ceiling.h"
#include "input/game_replay.h"
#include "storage/replay_file.h"

#include <algorithm>

namespace quarnel::testing {

namespace {

// The replay borrows its pictures; one distinct picture per slot is enough.
struct Look {
    // Declared before `game`, which is constructed from it: members are built in this order and
    // destroyed in reverse.
    ReplayPlatform platform;
    Game game{platform};
    Look() {
        for (std::size_t i = 0; i < kSkinSlotCount; ++i)
            game.pictures[static_cast<SkinSlot>(i)] = makeSolidPicture(16, 16, 0xFF000000u + static_cast<std::uint32_t>(i));
        game.imgWhite = makeSolidPicture(1, 1, 0xFFFFFFFFu);
        game.imgOffWhite = makeSolidPicture(1, 1, 0xFFFFFFF0u);
    }
};

const Game& look() {
    // Lives until the program ends, so a replay can borrow from it at any time.
    static const Look made;
    return made.game;
}

void checkBoard(const frmQuarnel& game, const GameRecord& record, std::vector<std::string>& problems) {
    if (game.BWidth != record.width || game.BHeight != record.height) problems.push_back("the replay's size");
    if (game.NumMines != record.mines) problems.push_back("the replay's mine count");
    int mines = 0;
    for (int column = 0; column < game.BWidth; ++column) {
        for (int row = 0; row < game.BHeight; ++row) {
            const int value = game.grids.Board(column, row);
            if (value == kMine) {
                ++mines;
                continue;
            }
            // Counts the mines among the neighbours that lie on the board; a corner cell has three
            // such neighbours, so its value can be 3 at most.
            int around = 0;
            for (const Offset& step : kNeighbourOrder) {
                const int c = column + step.dc;
                const int r = row + step.dr;
                if (c >= 0 && r >= 0 && c < game.BWidth && r < game.BHeight && game.grids.Board(c, r) == kMine) ++around;
            }
            if (value != around) problems.push_back("a count on the replayed board");
        }
    }
    if (mines != record.mines) problems.push_back("the mines on the replayed board");
    if (game.gameClock.TimeTenths < 0 || game.gameClock.TimeTenths > kTimeCeilingTenths)
        problems.push_back("the replay's time");
}

}  // namespace

std::vector<std::string> replayFileProblems(std::span<const std::uint8_t> bytes, bool* refused) {
    std::vector<std::string> problems;
    const ReplayFileRead read = parseReplayFile(bytes);
    // Set before the early return, so the caller learns of a refusal as well as of an acceptance.
    if (refused) *refused = !read.record;
    if (!read.record) {
        if (read.error.empty()) problems.push_back("a refusal without a reason");
        return problems;
    }
    const GameRecord& record = *read.record;
    if (!read.error.empty()) problems.push_back("a reason given for a file read");
    if (record.mines > editorMineLimit(record.width, record.height)) problems.push_back("more mines than the editor's limit");
    const std::vector<std::uint8_t> written = writeReplayFile(record);
    // Lengths are compared too: bytes left over after the record count as a failed round trip.
    if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) problems.push_back("replay file round trip");

    GameReplay replay(record, look());
    checkBoard(replay.game(), record, problems);
    replay.playToEnd();
    checkBoard(replay.game(), record, problems);
    // Added in 64 bits, since the sum of two 32-bit times could overflow; from 500 to 9001 the
    // middle is 4750.
    replay.seek(static_cast<std::int32_t>((std::int64_t{replay.startMs()} + replay.endMs()) / 2));
    checkBoard(replay.game(), record, problems);
    return problems;
}

}  // namespace quarnel::testing
