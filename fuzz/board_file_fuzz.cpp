// Any bytes loaded as a board file (.qbf): a correct load or the format's
// message and a fresh board of the size before, never a broken limit.

#include "fuzz_game.h"
#include "input/board_file_commands.h"

#include <cstdint>
#include <set>
#include <span>
#include <utility>

using namespace quarnel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame& setup = fuzz::freshGame();
    frmQuarnel& game = setup.game;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto parsed = parseBoardFile(bytes);

    loadBoardBytes(game, kBoardFileType, bytes);

    fuzz::check(!game.menu.LoadBoard.checked, "the load mark is cleared");
    fuzz::checkBoardInvariants(game);
    fuzz::checkNeighbourCounts(game);
    fuzz::check(!game.Playing && !game.GameOver && !game.WinGame, "a fresh board is ready");
    const auto& messages = setup.platform.messages;
    if (!parsed) {
        fuzz::check(messages.size() == 1 && messages[0].text == "Not a valid board file.", "refusal message");
        fuzz::check(game.BWidth == 8 && game.BHeight == 8 && game.NumMines == 10, "size before the load");
        return 0;
    }
    fuzz::check(messages.empty(), "no message for a valid file");
    fuzz::check(size == 4 + 2 * parsed->mines.size(), "exact length");
    fuzz::check(game.BWidth == bytes[0] && game.BHeight == bytes[1], "loaded size");
    fuzz::check(game.NumMines == static_cast<int>(parsed->mines.size()), "loaded count");
    fuzz::check(game.Cheated, "a loaded board is not eligible");

    // Distinct positions come back exactly as they were stored.
    std::set<std::pair<int, int>> distinct;
    for (const MinePosition& mine : parsed->mines) distinct.insert({mine.column, mine.row});
    if (distinct.size() == parsed->mines.size()) {
        const auto written = writeBoardFile(boardFileOf(game));
        fuzz::check(std::equal(written.begin(), written.end(), bytes.begin(), bytes.end()), "board file round trip");
    }

    // Play on it: the first click, then a replay of the same board.
    game.imgCell_MouseDown(0, 1, 0, 120.0f, 120.0f);
    game.imgCell_MouseUp(0, 1, 0, 120.0f, 120.0f);
    fuzz::checkBoardInvariants(game);
    game.mnuRestart_Click();
    fuzz::checkBoardInvariants(game);
    fuzz::checkNeighbourCounts(game);
    return 0;
}
