// Any bytes loaded as a reader board file (.qrb): the finished game it
// describes or the format's message and a fresh board of the size before.

#include "fuzz_game.h"
#include "input/board_file_commands.h"

#include <cstdint>
#include <span>

using namespace quarnel;

// The bytes are parsed once here, apart from the load, and that result decides which outcome the
// game must show. A refused file has to leave the 8 by 8 board with 10 mines that freshGame set
// up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzGame& setup = fuzz::freshGame();
    frmQuarnel& game = setup.game;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto parsed = parseReaderBoardFile(bytes);

    loadBoardBytes(game, kReaderBoardFileType, bytes);

    fuzz::check(!game.menu.LoadBoard.checked, "the load mark is cleared");
    fuzz::checkBoardInvariants(game);
    const auto& messages = setup.platform.messages;
    if (!parsed) {
        fuzz::check(messages.size() == 1 && messages[0].text == "Not a valid reader board file.", "refusal message");
        fuzz::check(game.BWidth == 8 && game.BHeight == 8 && game.NumMines == 10, "size before the load");
        fuzz::check(!game.ReaderBoard && !game.GameOver && !game.WinGame, "an ordinary fresh board");
        fuzz::checkNeighbourCounts(game);
        return 0;
    }
    fuzz::check(messages.empty(), "no message for a valid file");
    // Height comes before width in this format, and the header bytes are indexed only once the
    // parse has succeeded.
    fuzz::check(game.BHeight == bytes[1] && game.BWidth == bytes[2], "loaded size");
    fuzz::check(game.ReaderBoard && game.Cheated && !game.Playing, "a finished game on show");
    // Byte 7 equal to 0 means a win and any other value a loss, so exactly one of the two flags is
    // set.
    fuzz::check(bool(game.WinGame) == (bytes[7] == 0) && bool(game.GameOver) == (bytes[7] != 0), "outcome");
    fuzz::check(game.NumMines == mineCellCount(*parsed) && game.counters.MinesLeft == game.NumMines, "mine count");
    fuzz::check(game.gameClock.TimeTenths == storedTimeTenths(bytes[4], bytes[5]), "stored time");
    // Runs over the full grid instead of the loaded size, so a cell left visible outside the board
    // is caught: on 8 by 8, 64 cells show and the rest stay hidden.
    for (int c = 0; c < kMaxBoardSide; ++c)
        for (int r = 0; r < kMaxBoardSide; ++r)
            fuzz::check(game.controls.imgCell[cellIndex(c, r)].visible == (c < game.BWidth && r < game.BHeight),
                        "only the board's cells are shown");

    // What the cells show is written back code for code (15 reads as 0).
    const ReaderBoardData shown = readerBoardOf(game);
    for (std::size_t k = 0; k < parsed->cells.size(); ++k) {
        const std::uint8_t expected = parsed->cells[k] == 15 ? 0 : parsed->cells[k];
        fuzz::check(shown.cells[k] == expected, "cell codes round trip");
    }
    // The test of again comes first, since a refused parse has no cells to compare.
    const auto again = parseReaderBoardFile(writeReaderBoardFile(shown));
    fuzz::check(again && again->cells == shown.cells, "a written reader board reads back");

    // What a player can still do with it: redraw, change the options, replay.
    game.options.showNumbers = true;
    // The option was set directly, without a click handler, so the redraw is asked for here;
    // freshGame turns both options off again for the next input.
    game.RefreshSkin();
    game.Zeros_Click();
    fuzz::checkBoardInvariants(game);
    // Neighbour counts are checked only after the restart, because until then the numbers are
    // those the file gave and need not match the mines.
    game.mnuRestart_Click();
    fuzz::checkBoardInvariants(game);
    fuzz::checkNeighbourCounts(game);
    fuzz::check(!game.ReaderBoard, "a replay is an ordinary game");
    return 0;
}
