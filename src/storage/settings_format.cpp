#include "storage/settings_format.h"

#include "engine/cell_grid.h"
#include "engine/mine_limits.h"
#include "engine/time_ceiling.h"
#include "platform/text_encoding.h"

#include <array>
#include <cmath>
#include <limits>

namespace quarnel {

namespace {

using Type = SettingsFieldType;
using S = StoredSettings;

constexpr std::int16_t kLowest = std::numeric_limits<std::int16_t>::min();
constexpr std::int16_t kHighest = std::numeric_limits<std::int16_t>::max();
constexpr std::int16_t kOn = -1;

constexpr SettingsField integer(int record, std::int16_t S::*field, std::int16_t least, std::int16_t most,
                                std::int16_t outside) {
    return {record, Type::Integer, field, nullptr, least, most, outside, "", false};
}

// A flag is on at -1 only; any other value is taken as off, so a flag and the
// menu item it restores cannot disagree.
constexpr SettingsField flag(int record, std::int16_t S::*field) {
    return {record, Type::Flag, field, nullptr, kOn, 0, 0, "", false};
}

constexpr SettingsField text(int record, std::string S::*field, const char* whenEmpty, bool exactOnly) {
    return {record, Type::Text, nullptr, field, 0, 0, 0, whenEmpty, exactOnly};
}

// The size records are checked together in validateSettings (a side of 0 is
// only valid when the whole size is missing), so they take any value here.
// "&Marks (?)" is checked at start-up for any value but 0.
constexpr std::array<SettingsField, kSettingsRecordCount> kTable = {{
    integer(1, &S::height, kLowest, kHighest, 0),
    integer(2, &S::width, kLowest, kHighest, 0),
    integer(3, &S::mines, kLowest, kHighest, 0),
    {4, Type::Flag, &S::marks, nullptr, kLowest, kHighest, 0, "", false},
    integer(5, &S::skin, kSkinWin98, kSkinCustom, kSkinWin98),
    text(6, &S::skinPath, "", true),
    flag(7, &S::zeros),
    flag(8, &S::showNumbers),
    flag(9, &S::statistics),
    flag(10, &S::clickUseful),
    flag(11, &S::show3BV),
    flag(12, &S::allowContinues),
    flag(13, &S::showMines),
    // 0 (a time never read) and anything the clock cannot reach mean "no record".
    integer(14, &S::time1, 1, kNoBestTime, kNoBestTime),
    integer(15, &S::time2, 1, kNoBestTime, kNoBestTime),
    integer(16, &S::time3, 1, kNoBestTime, kNoBestTime),
    text(17, &S::name1, kNoHolder, false),
    text(18, &S::name2, kNoHolder, false),
    text(19, &S::name3, kNoHolder, false),
}};

std::size_t recordStart(const SettingsField& field) {
    return static_cast<std::size_t>(field.record - 1) * kSettingsRecordSize;
}

// The 16-bit little-endian number at `at`; bytes past the end read as zero.
std::int16_t readInteger(std::span<const std::uint8_t> bytes, std::size_t at) {
    const unsigned low = at < bytes.size() ? bytes[at] : 0u;
    const unsigned high = at + 1 < bytes.size() ? bytes[at + 1] : 0u;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

std::string readText(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The count is read as unsigned: a "negative" count is just a large one.
    const auto count = static_cast<std::uint16_t>(readInteger(bytes, at));
    const std::size_t first = at + 2;
    if (count > kSettingsTextLimit || first > bytes.size() || bytes.size() - first < count) return {};
    return utf8FromLatin1(bytes.subspan(first, count));
}

void writeInteger(std::vector<std::uint8_t>& bytes, std::size_t at, std::int16_t value) {
    const auto raw = static_cast<std::uint16_t>(value);
    bytes[at] = static_cast<std::uint8_t>(raw & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(raw >> 8);
}

void writeText(std::vector<std::uint8_t>& bytes, std::size_t at, const std::string& value, bool exactOnly) {
    const Latin1Text encoded = latin1FromUtf8(value);
    // Not stored reads back as empty, the same as the record never written.
    if (encoded.bytes.size() > kSettingsTextLimit || (exactOnly && !encoded.exact)) return;
    writeInteger(bytes, at, static_cast<std::int16_t>(encoded.bytes.size()));
    for (std::size_t i = 0; i < encoded.bytes.size(); ++i) bytes[at + 2 + i] = encoded.bytes[i];
}

bool isPlayableBoard(int width, int height, int mines) {
    return width >= 1 && width <= kMaxBoardSide && height >= 1 && height <= kMaxBoardSide && mines >= 0 &&
           mines <= mostMines(width, height);
}

}  // namespace

std::span<const SettingsField> settingsTable() { return kTable; }

// The editor's limit: a board made in the editor and in force at exit must
// come back at the next start.
int mostMines(int width, int height) { return editorMineLimit(width, height); }

StoredSettings parseSettings(std::span<const std::uint8_t> bytes) {
    StoredSettings settings;
    for (const SettingsField& field : kTable) {
        if (field.type == Type::Text)
            settings.*field.text = readText(bytes, recordStart(field));
        else
            settings.*field.integer = readInteger(bytes, recordStart(field));
    }
    return settings;
}

void validateSettings(StoredSettings& settings) {
    for (const SettingsField& field : kTable) {
        if (field.type == Type::Text) {
            std::string& value = settings.*field.text;
            if (value.empty()) value = field.whenEmpty;
        } else {
            std::int16_t& value = settings.*field.integer;
            if (value < field.least || value > field.most) value = field.outside;
        }
    }
    const bool missing = settings.width == 0 && settings.height == 0 && settings.mines == 0;
    if (!missing && !isPlayableBoard(settings.width, settings.height, settings.mines))
        settings.width = settings.height = settings.mines = 0;
    if (settings.skin != kSkinCustom) settings.skinPath.clear();
}

StoredSettings readSettings(std::span<const std::uint8_t> bytes) {
    StoredSettings settings = parseSettings(bytes);
    validateSettings(settings);
    return settings;
}

std::vector<std::uint8_t> writeSettings(const StoredSettings& settings) {
    std::vector<std::uint8_t> bytes(kSettingsFileSize, 0);
    for (const SettingsField& field : kTable) {
        if (field.type == Type::Text)
            writeText(bytes, recordStart(field), settings.*field.text, field.exactOnly);
        else
            writeInteger(bytes, recordStart(field), settings.*field.integer);
    }
    return bytes;
}

}  // namespace quarnel
