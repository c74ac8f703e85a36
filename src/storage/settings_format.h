#pragma once

// The settings file as bytes: 19 records of 128 bytes, each holding one field
// at its start. Nothing here opens a file or touches the main window; the
// reader turns any bytes at all into checked settings, the writer turns
// settings into the file's exact bytes.

#include "engine/time_ceiling.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quarnel {

constexpr int kSettingsRecordCount = 19;
constexpr std::size_t kSettingsRecordSize = 128;
constexpr std::size_t kSettingsFileSize = kSettingsRecordCount * kSettingsRecordSize;
// A text record holds a 16-bit byte count, then the text.
constexpr std::size_t kSettingsTextLimit = kSettingsRecordSize - 2;

// Record 5.
constexpr std::int16_t kSkinWin98 = 0;
constexpr std::int16_t kSkinWin95 = 1;
constexpr std::int16_t kSkinBlackWhite = 2;
constexpr std::int16_t kSkinCustom = 3;

constexpr std::int16_t kNoBestTime = kTimeCeilingTenths;
constexpr const char* kNoHolder = "Anonymous";

// One field per record, in record order. Integers as stored; flags as stored
// too (-1 on, 0 off); texts in UTF-8 (the file holds them in Latin-1).
struct StoredSettings {
    std::int16_t height = 0;          // 1  BHeight
    std::int16_t width = 0;           // 2  BWidth
    std::int16_t mines = 0;           // 3  NumMines
    std::int16_t marks = 0;           // 4  "&Marks (?)"
    std::int16_t skin = 0;            // 5  skin number
    std::string skinPath;             // 6  strSkinPath, only with skin 3
    std::int16_t zeros = 0;           // 7  "&Zeros in default skins"
    std::int16_t showNumbers = 0;     // 8  "Show &Numbers at end"
    std::int16_t statistics = 0;      // 9  "&Statistics Window"
    std::int16_t clickUseful = 0;     // 10 ClickUseful
    std::int16_t show3BV = 0;         // 11 Show3BV
    std::int16_t allowContinues = 0;  // 12 "&Allow continues"
    std::int16_t showMines = 0;       // 13 "Show &Mines"
    std::int16_t time1 = 0;           // 14 Time1
    std::int16_t time2 = 0;           // 15 Time2
    std::int16_t time3 = 0;           // 16 Time3
    std::string name1;                // 17 Name1
    std::string name2;                // 18 Name2
    std::string name3;                // 19 Name3

    friend bool operator==(const StoredSettings&, const StoredSettings&) = default;
};

enum class SettingsFieldType { Integer, Flag, Text };

// A row of the settings table: where a field lives, and what a stored value
// outside its range reads as. A missing record reads as zero bytes, so its
// value goes through the same rule.
struct SettingsField {
    int record;  // 1 .. 19
    SettingsFieldType type;
    std::int16_t StoredSettings::*integer;  // Integer and Flag fields
    std::string StoredSettings::*text;      // Text fields
    std::int16_t least;                     // valid range of an integer or flag
    std::int16_t most;
    std::int16_t outside;   // what a value outside [least, most] reads as
    const char* whenEmpty;  // what an empty text reads as
    // A text Latin-1 cannot hold exactly is not stored at all, rather than
    // with "?" in place of the characters it lacks: a path with a "?" in it
    // names another file.
    bool exactOnly;
};

// The 19 fields in record order.
std::span<const SettingsField> settingsTable();

// The fields as the bytes give them, before any check: a record wholly or
// partly past the end reads as zero bytes, and a text whose count exceeds 126
// or runs past the end of the bytes reads as empty.
StoredSettings parseSettings(std::span<const std::uint8_t> bytes);

// Brings every field inside its range as the table says; a board size that
// the Custom Field dialog could not have made (a side outside 1 to 40, a
// negative mine count or more than 95 % of the cells mined) becomes the
// missing size 0 x 0 x 0; the skin path is dropped unless the skin is 3.
void validateSettings(StoredSettings& settings);

// parseSettings, then validateSettings.
StoredSettings readSettings(std::span<const std::uint8_t> bytes);

// The file's bytes, all 19 records padded to 128 bytes. Filler is zero; a text
// that does not fit its record (more than 126 bytes in Latin-1) is not stored,
// and neither is one marked exactOnly that Latin-1 cannot hold; names lose the
// characters Latin-1 lacks to "?".
std::vector<std::uint8_t> writeSettings(const StoredSettings& settings);

// The most mines a stored board of this size may hold: the board editor's
// limit, so a board edited up to it comes back at the next start.
int mostMines(int width, int height);

}  // namespace quarnel
