#pragma once

// The replay file (".qrv"): one recorded game as bytes, for export and
// import. Version 1, every number little-endian:
//
//   offset  size  field
//        0     3  "QRV"
//        3     1  version (1)
//        4     8  start, seconds since 1970 UTC (signed)
//       12     8  the platform clock at the first click, seconds since midnight (IEEE double, 0 to 86400)
//       20     1  width (1 to 40)          21  1  height (1 to 40)
//       22     2  mines (at most the editor's limit: 95 % of the cells, 1520 on 40 x 40)
//       24     1  level (0 none, 1 Beginner, 2 Intermediate, 3 Expert, 4 Custom)
//       25     1  outcome (0 won, 1 lost, 2 abandoned)
//       26     1  flags: 1 only useful clicks counted, 2 eligible for best times, 4 marks,
//                 8 allow continues, 16 show mines, 32 show numbers, 64 events complete,
//                 128 a no-guess game (the board dealt at the first click to be cleared by logic
//                 alone; files written before it was kept have it clear and are ordinary games)
//       27     2  time in tenths (0 to 9999)
//       29     2  3BV             31  2  solved 3BV (at most the 3BV; both at most the cells)
//       33     2  left clicks     35  2  right clicks (signed)   37  2  middle clicks (-999 to 999 each)
//       39    23  the handlers' state before the board's first event: pressed cell (-1, -10 or a
//                 cell), pointer cell, last pointer cell (cells of the board), pointer column,
//                 pointer row, last board cell (0 to 39 each way; 2 bytes each, signed), flags
//                 (1 pointer off the board, 2 left, 4 right, 8 middle held, 16 press armed), last
//                 button (2), last x and y (float, mouse units)
//       62     4  event count (at most kMaxRecordedEvents, 262,144)
//       66  2 x mines   column, row of each mine, distinct, inside the board
//        then 18 x events: milliseconds since the first click (signed 4), kind (0 press, 1 move,
//                 2 release, 3 double click, 4 tick), control (0 cell, 1 face, 2 counter,
//                 3 background, 4 timer; a tick and only a tick on the timer), cell index
//                 (column x 100 + row, a cell of the board; 0 off the cells), button (0 to 7), shift (0 to 7), x, y
//                 (float, at most 10^6 mouse units either way); times never decrease
//
// The file is exactly as long as its counts say. Cell values outside these
// ranges would index past the game's arrays, so the reader refuses them.

#include "engine/game_record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quarnel {

constexpr std::uint8_t kReplayFileVersion = 1;
constexpr std::size_t kReplayHeaderBytes = 66;
constexpr std::size_t kReplayEventBytes = 18;
constexpr std::size_t kReplayMaxMines = 1520;
// The length of a file of `mines` mines and `events` events: a file is
// exactly that long.
constexpr std::size_t replayFileBytes(std::size_t mines, std::size_t events) {
    return kReplayHeaderBytes + 2 * mines + kReplayEventBytes * events;
}
constexpr std::size_t kReplayFileReadLimit = replayFileBytes(kReplayMaxMines, kMaxRecordedEvents);

// A record read from a file, or why the file is refused (a sentence for a message).
struct ReplayFileRead {
    std::optional<GameRecord> record;
    std::string error;
};

ReplayFileRead parseReplayFile(std::span<const std::uint8_t> bytes);
// The file at `path`, read through readFileSafely.
ReplayFileRead readReplayFile(const std::string& path);

// A record within the ranges above; its `mines` is taken from the mine list.
std::vector<std::uint8_t> writeReplayFile(const GameRecord& record);

}  // namespace quarnel
