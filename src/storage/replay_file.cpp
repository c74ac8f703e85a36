/*
 * Turns a recorded game into the bytes of a replay file and back. Writing puts the header, the
 * mines and the input events one after another into a growing byte list. Parsing takes the header
 * into locals and a fresh record, checks it against the game's limits and the exact file length,
 * and only then reads the lists, checking them item by item. Both directions name the fields in
 * the same order, and nothing in the file marks them, so a change to one side must be matched in
 * the other. A refusal carries a sentence for the player and no record; reading from a path ends
 * in the same parser.
 */
#include "storage/replay_file.h"

#include "engine/game_counters.h"
#include "engine/main_controls.h"
#include "engine/mine_limits.h"
#include "engine/time_ceiling.h"
#include "storage/file_bytes.h"

#include <bit>
#include <cmath>
#include <set>

namespace quarnel {

namespace {

constexpr std::uint8_t kMagic[3] = {'Q', 'R', 'V'};
constexpr float kMaxMouseUnits = 1.0e6f;

// One bit each in a single byte. All eight are taken, so another setting would need a new field
// and with it a new format version.
enum RecordFlag : std::uint8_t {
    kUsefulClicksOnly = 1,
    kEligible = 2,
    kMarks = 4,
    kAllowContinues = 8,
    kShowMines = 16,
    kShowNumbers = 32,
    kEventsComplete = 64,
    kNoGuess = 128,
};

// The five bits add up to 31, which is why the parser refuses a byte of 32 or more.
enum InputFlag : std::uint8_t {
    kOffBoard = 1,
    kLeftDown = 2,
    kRightDown = 4,
    kMiddleDown = 8,
    kPressArmed = 16,
};

// Each method has a counterpart of the same name and width in Reader, and the pairs must stay
// alike.
class Writer {
public:
    void u8(std::uint8_t value) { bytes.push_back(value); }
    void u16(std::uint16_t value) { unsigned_(value, 2); }
    void i16(std::int16_t value) { unsigned_(static_cast<std::uint16_t>(value), 2); }
    void u32(std::uint32_t value) { unsigned_(value, 4); }
    void i32(std::int32_t value) { unsigned_(static_cast<std::uint32_t>(value), 4); }
    void i64(std::int64_t value) { unsigned_(static_cast<std::uint64_t>(value), 8); }
    // Floating-point values go out as their bit patterns, so they come back exactly, with no
    // rounding through text or integers.
    void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
    void f64(double value) { unsigned_(std::bit_cast<std::uint64_t>(value), 8); }

    std::vector<std::uint8_t> bytes;

private:
    // Takes the lowest byte first whatever the machine's own byte order: 1520 is 0x05F0 and goes
    // out as F0, 05. Signed values arrive here as two's complement, so a 16-bit -10 goes out as
    // F6, FF.
    void unsigned_(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
};

// Reads past the end give 0; the caller has checked the length first.
class Reader {
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint8_t u8() { return static_cast<std::uint8_t>(unsigned_(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(unsigned_(2)); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(unsigned_(4)); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::int64_t i64() { return static_cast<std::int64_t>(unsigned_(8)); }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(unsigned_(8)); }

private:
    // The position moves on even past the end. Each byte is widened to 64 bits before the shift,
    // since shifting a plain int by 32 or more is undefined.
    std::uint64_t unsigned_(int size) {
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i, ++at_)
            if (at_ < bytes_.size()) value |= static_cast<std::uint64_t>(bytes_[at_]) << (8 * i);
        return value;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

std::uint8_t bit(bool on, std::uint8_t flag) { return on ? flag : std::uint8_t{0}; }

// Bounds a cell by the largest board, not by the record's own. Of the header's cells, only the
// last board cell is checked this loosely.
bool validCell(int index) {
    return index >= 0 && indexColumn(index) < kMaxBoardSide && indexRow(index) < kMaxBoardSide;
}

// The front end only reports cells the board shows.
bool boardCell(int index, const GameRecord& record) {
    // On a 16 x 16 board 1515 is column 15, row 15 and passes, while 1516 is row 16 and fails. The
    // test for a negative index is needed because -1 / 100 is 0 and -1 % 100 is -1, which would
    // pass both comparisons.
    return index >= 0 && index / 100 < record.width && index % 100 < record.height;
}

ReplayFileRead refuse(const char* why) { return {std::nullopt, why}; }

}  // namespace

// Nothing is checked here: the casts cut each value to its field's width, so the record must
// already lie in the ranges parseReplayFile accepts.
std::vector<std::uint8_t> writeReplayFile(const GameRecord& record) {
    Writer out;
    // The final length is known beforehand, so the list is allocated once: 10 mines and 100 events
    // take 66 + 20 + 1800 = 1886 bytes.
    out.bytes.reserve(replayFileBytes(record.mineColumns.size(), record.events.size()));
    for (const std::uint8_t byte : kMagic) out.u8(byte);
    out.u8(kReplayFileVersion);
    out.i64(record.startSeconds);
    out.f64(record.firstClickClock);
    out.u8(static_cast<std::uint8_t>(record.width));
    out.u8(static_cast<std::uint8_t>(record.height));
    out.u16(static_cast<std::uint16_t>(record.mineColumns.size()));
    out.u8(static_cast<std::uint8_t>(record.level));
    out.u8(static_cast<std::uint8_t>(record.outcome));
    out.u8(static_cast<std::uint8_t>(bit(record.usefulClicksOnly, kUsefulClicksOnly) | bit(record.eligible, kEligible) |
                                     bit(record.marks, kMarks) | bit(record.allowContinues, kAllowContinues) |
                                     bit(record.showMines, kShowMines) | bit(record.showNumbers, kShowNumbers) |
                                     bit(record.eventsComplete, kEventsComplete) |
                                     bit(record.kind == GameKind::noGuess, kNoGuess)));
    out.u16(static_cast<std::uint16_t>(record.timeTenths));
    out.u16(static_cast<std::uint16_t>(record.threeBV));
    out.u16(static_cast<std::uint16_t>(record.solved3BV));
    out.i16(record.leftClicks);
    out.i16(record.rightClicks);
    out.i16(record.middleClicks);
    const InputState& input = record.startInput;
    out.i16(input.PressedCell);
    out.i16(input.PointerCell);
    out.i16(input.LastPointerCell);
    out.i16(input.PointerCol);
    out.i16(input.PointerRow);
    out.i16(input.LastBoardCell);
    out.u8(static_cast<std::uint8_t>(bit(input.PointerOffBoard, kOffBoard) | bit(input.LeftDown, kLeftDown) |
                                     bit(input.RightDown, kRightDown) | bit(input.MiddleDown, kMiddleDown) |
                                     bit(input.PressArmed, kPressArmed)));
    out.i16(input.LastButton);
    out.f32(input.LastX);
    out.f32(input.LastY);
    // The last header field. The lists that follow have no end marks, so the reader finds their
    // ends from this count and the mine count alone.
    out.u32(static_cast<std::uint32_t>(record.events.size()));
    for (std::size_t j = 0; j < record.mineColumns.size(); ++j) {
        out.u8(record.mineColumns[j]);
        // A column with no matching row is written with row 0, so each mine still takes two bytes
        // and the length agrees with the count.
        out.u8(j < record.mineRows.size() ? record.mineRows[j] : std::uint8_t{0});
    }
    for (const RecordedEvent& event : record.events) {
        out.i32(event.ms);
        out.u8(static_cast<std::uint8_t>(event.kind));
        out.u8(static_cast<std::uint8_t>(event.control));
        out.i16(event.cell);
        out.u8(event.button);
        out.u8(event.shift);
        out.f32(event.x);
        out.f32(event.y);
    }
    // The list is a member of a local object, so a plain return would copy it.
    return std::move(out.bytes);
}

ReplayFileRead parseReplayFile(std::span<const std::uint8_t> bytes) {
    // The length test comes first so that the four bytes may be indexed.
    if (bytes.size() < 4 || bytes[0] != kMagic[0] || bytes[1] != kMagic[1] || bytes[2] != kMagic[2])
        return refuse("This is not a replay file.");
    if (bytes[3] == 0) return refuse("The replay file's format version is not valid.");
    // Tested before the header's length, so a file of a later version is reported as such even if
    // its header is shorter.
    if (bytes[3] > kReplayFileVersion) return refuse("The replay file was written by a newer version of the game.");
    if (bytes.size() < kReplayHeaderBytes) return refuse("The replay file is cut short.");

    Reader in(bytes.subspan(4));
    GameRecord record;
    record.startSeconds = in.i64();
    record.firstClickClock = in.f64();
    record.width = in.u8();
    record.height = in.u8();
    // The counts, codes and flags stay in plain unsigned locals until their ranges are checked;
    // only then are they cast to the record's enumerations and signed types.
    const std::uint16_t mines = in.u16();
    const std::uint8_t level = in.u8();
    const std::uint8_t outcome = in.u8();
    const std::uint8_t flags = in.u8();
    const std::uint16_t time = in.u16();
    const std::uint16_t threeBV = in.u16();
    const std::uint16_t solved = in.u16();
    record.leftClicks = in.i16();
    record.rightClicks = in.i16();
    record.middleClicks = in.i16();
    InputState& input = record.startInput;
    input.PressedCell = in.i16();
    input.PointerCell = in.i16();
    input.LastPointerCell = in.i16();
    input.PointerCol = in.i16();
    input.PointerRow = in.i16();
    input.LastBoardCell = in.i16();
    const std::uint8_t inputFlags = in.u8();
    input.LastButton = in.i16();
    input.LastX = in.f32();
    input.LastY = in.f32();
    const std::uint32_t events = in.u32();

    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    // The mouse coordinates below are tested in the same way.
    if (!(record.firstClickClock >= 0.0 && record.firstClickClock <= 86400.0))
        return refuse("The replay file's clock reading is out of range.");
    // Must come before the mine limit and the cell checks, which rely on the width and height.
    if (record.width < 1 || record.width > kMaxBoardSide || record.height < 1 || record.height > kMaxBoardSide)
        return refuse("The replay file's board size is out of range.");
    if (mines > editorMineLimit(record.width, record.height))
        return refuse("The replay file has more mines than its board can take.");
    // Every bit of the flags byte has its meaning.
    if (level > static_cast<std::uint8_t>(LevelChoice::custom) || outcome > static_cast<std::uint8_t>(GameOutcome::abandoned) ||
        inputFlags >= 32)
        return refuse("The replay file's level, outcome or flags are out of range.");
    const int cells = record.width * record.height;
    // The solved figure is bounded by the cells through the 3BV: on a 9 x 9 board the 3BV may be
    // at most 81, and the solved part at most that 3BV.
    if (time > kTimeCeilingTenths || threeBV > cells || solved > threeBV ||
        std::abs(record.leftClicks) > kClickCeiling || std::abs(record.rightClicks) > kClickCeiling ||
        std::abs(record.middleClicks) > kClickCeiling)
        return refuse("The replay file's figures are out of range.");
    // The pressed cell may also hold -1 or -10, which are no cells; the two pointer cells may not.
    const auto pressed = [&](int index) { return index == -1 || index == -10 || boardCell(index, record); };
    if (!pressed(input.PressedCell) || !boardCell(input.PointerCell, record) ||
        !boardCell(input.LastPointerCell, record) ||
        !validCell(input.LastBoardCell) || input.PointerCol < 0 || input.PointerCol >= kMaxBoardSide ||
        input.PointerRow < 0 || input.PointerRow >= kMaxBoardSide || input.LastButton < 0 || input.LastButton > 7 ||
        !(std::fabs(input.LastX) <= kMaxMouseUnits) || !(std::fabs(input.LastY) <= kMaxMouseUnits))
        return refuse("The replay file's pointer state is out of range.");
    // Comes before any memory is reserved for events, so a false count cannot ask for a huge
    // block.
    if (events > kMaxRecordedEvents) return refuse("The replay file has more input events than a game can record.");
    // With 10 mines and 3 events the file must be 66 + 20 + 54 = 140 bytes. Once this matches, the
    // reads of the lists below cannot run past the end.
    const std::size_t length = replayFileBytes(mines, events);
    if (bytes.size() < length) return refuse("The replay file is cut short.");
    if (bytes.size() > length) return refuse("The replay file is longer than its counts say.");

    // The mine limit and the figure checks above keep these values within 16 signed bits.
    record.mines = static_cast<std::int16_t>(mines);
    record.level = static_cast<LevelChoice>(level);
    record.outcome = static_cast<GameOutcome>(outcome);
    record.usefulClicksOnly = (flags & kUsefulClicksOnly) != 0;
    record.eligible = (flags & kEligible) != 0;
    record.marks = (flags & kMarks) != 0;
    record.allowContinues = (flags & kAllowContinues) != 0;
    record.showMines = (flags & kShowMines) != 0;
    record.showNumbers = (flags & kShowNumbers) != 0;
    record.eventsComplete = (flags & kEventsComplete) != 0;
    record.kind = (flags & kNoGuess) != 0 ? GameKind::noGuess : GameKind::ordinary;
    record.timeTenths = static_cast<std::int16_t>(time);
    record.threeBV = static_cast<std::int16_t>(threeBV);
    record.solved3BV = static_cast<std::int16_t>(solved);
    input.PointerOffBoard = (inputFlags & kOffBoard) != 0;
    input.LeftDown = (inputFlags & kLeftDown) != 0;
    input.RightDown = (inputFlags & kRightDown) != 0;
    input.MiddleDown = (inputFlags & kMiddleDown) != 0;
    input.PressArmed = (inputFlags & kPressArmed) != 0;

    Reader body(bytes.subspan(kReplayHeaderBytes));
    record.mineColumns.reserve(mines);
    record.mineRows.reserve(mines);
    // Cells already mined, keyed as column x 100 + row: column 3, row 7 is 307. Rows stay below
    // 100, so no two cells share a key.
    std::set<int> taken;
    for (int j = 0; j < mines; ++j) {
        const std::uint8_t column = body.u8();
        const std::uint8_t row = body.u8();
        // The range tests run first, so only a cell of the board is entered in the set; a failed
        // insert means a second mine there.
        if (column >= record.width || row >= record.height || !taken.insert(column * 100 + row).second)
            return refuse("A mine in the replay file lies outside the board or on a cell taken.");
        record.mineColumns.push_back(column);
        record.mineRows.push_back(row);
    }
    record.events.reserve(events);
    for (std::uint32_t j = 0; j < events; ++j) {
        RecordedEvent event;
        event.ms = body.i32();
        const std::uint8_t kind = body.u8();
        const std::uint8_t control = body.u8();
        event.cell = body.i16();
        event.button = body.u8();
        event.shift = body.u8();
        event.x = body.f32();
        event.y = body.f32();
        const bool tick = kind == static_cast<std::uint8_t>(InputKind::tick);
        const bool timer = control == static_cast<std::uint8_t>(InputControl::timer);
        // The last enumerators serve as upper bounds, so tick and timer must stay last in their
        // enumerations. Comparing the two flags refuses both a tick on another control and a press
        // or move on the timer.
        if (kind > static_cast<std::uint8_t>(InputKind::tick) || control > static_cast<std::uint8_t>(InputControl::timer) ||
            tick != timer || !boardCell(event.cell, record) || event.button > 7 || event.shift > 7 ||
            !(std::fabs(event.x) <= kMaxMouseUnits) || !(std::fabs(event.y) <= kMaxMouseUnits))
            return refuse("An input event in the replay file is out of range.");
        // Equal times are allowed: 120, 120 passes, and 119 after them is refused. The first event
        // has none before it, so its time is free and may be negative.
        if (j > 0 && event.ms < record.events.back().ms)
            return refuse("The input events in the replay file are out of order.");
        event.kind = static_cast<InputKind>(kind);
        event.control = static_cast<InputControl>(control);
        record.events.push_back(event);
    }
    // The only return that carries a record, so a caller never gets one that is partly filled.
    return {std::move(record), {}};
}

ReplayFileRead readReplayFile(const std::string& path) {
    // The limit is the length of the largest valid file, 66 + 2 x 1520 + 18 x 262,144 = 4,721,698
    // bytes, so no valid replay is turned away for its size.
    const FileRead file = readFileSafely(path, kReplayFileReadLimit);
    switch (file.status) {
        case FileReadStatus::Read: return parseReplayFile(file.bytes);
        case FileReadStatus::TooLarge: return refuse("The replay file is longer than any game can record.");
        case FileReadStatus::Missing: return refuse("The replay file is not there.");
        // These two leave the switch for the shared message below, which adds the reason given by
        // the file read.
        case FileReadStatus::Unreadable:
        case FileReadStatus::NotRegularFile: break;
    }
    return {std::nullopt, "The replay file cannot be read: " + file.reason};
}

}  // namespace quarnel
