/*
 * Turns the two board formats from bytes into checked records and back, working only on memory.
 * Each parser tests the length before it reads a header byte, the sides before it works out the
 * expected length from them, and that length before it goes on to the mines or cells; the order
 * matters, because the loops index without further tests. Both formats take their mine limit from
 * editorMineLimit. The writers narrow sides and counts to bytes as they are given, so a record
 * must already be within the readers' ranges.
 */
#include "storage/board_file.h"

#include "engine/cell_grid.h"
#include "engine/mine_limits.h"
#include "engine/time_ceiling.h"

#include <algorithm>

namespace quarnel {

namespace {

constexpr std::size_t kBoardHeaderLength = 4;
constexpr std::size_t kReaderHeaderLength = 10;

bool sideInRange(int side) { return side >= 1 && side <= kMaxBoardSide; }

// Not the Custom Field dialog's product in double precision: that falls one
// mine short of the editor's whole-number limit on some sizes (3 x 20 holds
// 57), and a board laid to the editor's limit must load back.
bool withinMineLimit(long mines, int width, int height) { return mines <= editorMineLimit(width, height); }

}  // namespace

std::optional<BoardFileData> parseBoardFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kBoardHeaderLength) return std::nullopt;
    const int width = bytes[0];
    const int height = bytes[1];
    // A count of 32768 or more would be negative as the 16-bit number the
    // game keeps; it is far above any limit anyway.
    const long count = (static_cast<long>(bytes[2]) << 8) | bytes[3];
    if (!sideInRange(width) || !sideInRange(height)) return std::nullopt;
    if (bytes[2] >= 0x80 || !withinMineLimit(count, width, height)) return std::nullopt;
    // The length must match exactly, so extra bytes fail just as missing ones do: 10 mines need 24
    // bytes. The loop below relies on this when it indexes two bytes per mine.
    if (bytes.size() != kBoardHeaderLength + 2 * static_cast<std::size_t>(count)) return std::nullopt;

    BoardFileData board;
    board.width = width;
    board.height = height;
    board.mines.reserve(static_cast<std::size_t>(count));
    for (long j = 0; j < count; ++j) {
        const std::uint8_t column = bytes[kBoardHeaderLength + 2 * j];
        const std::uint8_t row = bytes[kBoardHeaderLength + 2 * j + 1];
        // Positions count from 0, so a width of 9 takes columns 0 to 8.
        if (column >= width || row >= height) return std::nullopt;
        board.mines.push_back({column, row});
    }
    return board;
}

std::vector<std::uint8_t> writeBoardFile(const BoardFileData& board) {
    const auto count = static_cast<std::uint16_t>(board.mines.size());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kBoardHeaderLength + 2 * board.mines.size());
    bytes.push_back(static_cast<std::uint8_t>(board.width));
    bytes.push_back(static_cast<std::uint8_t>(board.height));
    // High byte first, as parseBoardFile joins them: 300 mines give 1 and 44.
    bytes.push_back(static_cast<std::uint8_t>(count >> 8));
    bytes.push_back(static_cast<std::uint8_t>(count & 0xFF));
    for (const MinePosition& mine : board.mines) {
        bytes.push_back(mine.column);
        bytes.push_back(mine.row);
    }
    return bytes;
}

std::size_t readerBoardFileLength(int width, int height) {
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Two cells share a byte, and the added 1 gives the last cell of an odd count a byte of its
    // own: 9 x 9 is 81 cells in 41 bytes, 51 with the header.
    return kReaderHeaderLength + (cells + 1) / 2;
}

bool isMineCode(std::uint8_t code) {
    return code == static_cast<std::uint8_t>(ReaderCell::Flag) || code == static_cast<std::uint8_t>(ReaderCell::Mine) ||
           code == static_cast<std::uint8_t>(ReaderCell::Bombed);
}

int mineCellCount(const ReaderBoardData& board) {
    return static_cast<int>(std::count_if(board.cells.begin(), board.cells.end(), isMineCode));
}

std::optional<ReaderBoardData> parseReaderBoardFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kReaderHeaderLength) return std::nullopt;
    ReaderBoardData board;
    // Height comes before width here, the reverse of the board file.
    board.height = bytes[1];
    board.width = bytes[2];
    if (!sideInRange(board.width) || !sideInRange(board.height)) return std::nullopt;
    if (bytes.size() != readerBoardFileLength(board.width, board.height)) return std::nullopt;
    board.minesModulo = bytes[3];
    board.time1 = bytes[4];
    board.time2 = bytes[5];
    board.level = bytes[6];
    board.outcome = bytes[7];
    board.bvTens = bytes[8];
    board.bvUnits = bytes[9];

    const std::size_t cellCount = static_cast<std::size_t>(board.width) * board.height;
    board.cells.resize(cellCount);
    for (std::size_t k = 0; k < cellCount; ++k) {
        const std::uint8_t packed = bytes[kReaderHeaderLength + k / 2];
        // The even cell has the low half of the byte and the odd cell the high half: 0x9B gives
        // 11, then 9. When the cell count is odd, the last high half is not looked at.
        board.cells[k] = k % 2 == 0 ? packed & 0x0F : packed >> 4;
    }
    // Mines are counted from the cells, since the header byte holds their number only modulo 256.
    if (!withinMineLimit(mineCellCount(board), board.width, board.height)) return std::nullopt;
    return board;
}

std::vector<std::uint8_t> writeReaderBoardFile(const ReaderBoardData& board) {
    const std::size_t cellCount = static_cast<std::size_t>(board.width) * board.height;
    std::vector<std::uint8_t> bytes(readerBoardFileLength(board.width, board.height), 0);
    bytes[0] = 0;
    bytes[1] = static_cast<std::uint8_t>(board.height);
    bytes[2] = static_cast<std::uint8_t>(board.width);
    bytes[3] = board.minesModulo;
    bytes[4] = board.time1;
    bytes[5] = board.time2;
    bytes[6] = board.level;
    bytes[7] = board.outcome;
    bytes[8] = board.bvTens;
    bytes[9] = board.bvUnits;
    // The OR below needs the zeros the vector starts with, because two cells land in one byte. If
    // the record has fewer cells than its sides call for, the rest stay 0, which reads as Blank.
    for (std::size_t k = 0; k < cellCount && k < board.cells.size(); ++k) {
        const std::uint8_t code = board.cells[k] & 0x0F;
        bytes[kReaderHeaderLength + k / 2] |= static_cast<std::uint8_t>(k % 2 == 0 ? code : code << 4);
    }
    return bytes;
}

int storedTimeTenths(std::uint8_t time1, std::uint8_t time2) {
    // 12 and 4 give (124 - 1) x 10 = 1230 tenths. Two zeros give -10, which the clamp raises to 0.
    const int tenths = (time1 * 10 + time2 - 1) * 10;
    return std::clamp<int>(tenths, 0, kTimeCeilingTenths);
}

}  // namespace quarnel
