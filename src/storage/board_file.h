#pragma once

// The two board file formats as bytes: the board file (".qbf", a board to be
// played) and the reader board file (".qrb", a finished game as it was shown).
// Nothing here touches a file or the main window: readers turn bytes into a
// checked record, writers turn a record into bytes. Both readers take every
// size the game can play (1 to 40 each way) and as many mines as the board
// editor lets the player lay on it (editorMineLimit, engine/board.h), so
// every file the game writes loads back.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quarnel {

// No valid file of either format is this long; reading stops here, so a huge
// file chosen by mistake costs nothing and still fails the length test.
constexpr std::size_t kBoardFileReadLimit = 4096;

struct MinePosition {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    friend bool operator==(const MinePosition&, const MinePosition&) = default;
};

// ---- Board file (.qbf) -----------------------------------------------------

struct BoardFileData {
    int width = 0;
    int height = 0;
    std::vector<MinePosition> mines;  // in the order of the mine list
};

// A valid board file: 1 <= width, height <= 40, a mine count within the
// editor's limit, exactly 4 + 2N bytes, every mine inside the board. Anything
// else gives nothing.
std::optional<BoardFileData> parseBoardFile(std::span<const std::uint8_t> bytes);

// Width and height are written as bytes and the count as a 16-bit big-endian
// number.
std::vector<std::uint8_t> writeBoardFile(const BoardFileData& board);

// ---- Reader board file (.qrb) ----------------------------------------------

// What a cell showed at the end of the game.
enum class ReaderCell : std::uint8_t {
    Blank = 0,  // 1 ... 8 are the numbers
    Covered = 9,
    Flag = 10,
    Mine = 11,
    Bombed = 12,
    WrongFlag = 13,
    QuestionMark = 14,
    Unused = 15,  // never written; read as a blank cell
};

struct ReaderBoardData {
    int width = 0;
    int height = 0;
    std::uint8_t minesModulo = 0;  // NumMines mod 256; ignored on reading
    std::uint8_t time1 = 0;        // (shown seconds + 1) div 10
    std::uint8_t time2 = 0;        // (shown seconds + 1) mod 10
    std::uint8_t level = 0;        // 1 Beginner, 2 Intermediate, 3 Expert, 0 other; ignored on reading
    std::uint8_t outcome = 0;      // 0 won, anything else lost
    std::uint8_t bvTens = 0;       // 3BV div 10; ignored on reading
    std::uint8_t bvUnits = 0;      // 3BV mod 10; ignored on reading
    // One code (0 ... 15) per cell, row by row from the top, each row from
    // column 0.
    std::vector<std::uint8_t> cells;

    std::uint8_t cell(int column, int row) const { return cells[static_cast<std::size_t>(row) * width + column]; }
};

std::size_t readerBoardFileLength(int width, int height);

// A valid reader board file: exactly 10 + ceil(W x H / 2) bytes, 1 <= W, H
// <= 40, and no more mine cells (codes 10, 11, 12) than the editor's limit.
std::optional<ReaderBoardData> parseReaderBoardFile(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> writeReaderBoardFile(const ReaderBoardData& board);

// The cells that hold a mine as far as the file tells: flags, shown mines and
// the exploded one.
bool isMineCode(std::uint8_t code);
int mineCellCount(const ReaderBoardData& board);

// The game time a reader board stores, in tenths: ((T1 x 10 + T2) - 1) x 10,
// never below 0 and never above the clock's ceiling of 9999.
int storedTimeTenths(std::uint8_t time1, std::uint8_t time2);

}  // namespace quarnel
