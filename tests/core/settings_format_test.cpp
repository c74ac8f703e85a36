// The settings file as bytes: what any bytes read as, and what is written.

#include "storage/settings_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Records are numbered from 1, so record 1 starts at byte 0. The offset of record n + 1 is also
// the end of record n, which the tests use as an upper bound.
std::size_t offsetOf(int record) { return static_cast<std::size_t>(record - 1) * kSettingsRecordSize; }

// A file of `size` zero bytes with a 16-bit value at the start of each given
// record (records past `size` are cut off with the file).
Bytes fileWith(std::initializer_list<std::pair<int, std::int16_t>> integers, std::size_t size = kSettingsFileSize) {
    // The buffer has at least the full file size while values go in, so writing a record beyond
    // `size` stays in bounds. The final resize then makes the cut: a size of offsetOf(14) + 1
    // keeps just the low byte of record 14.
    Bytes bytes(std::max(size, kSettingsFileSize), 0);
    for (const auto& [record, value] : integers) {
        // Going through the unsigned type gives a negative value its two's complement bytes: -2
        // becomes 0xFFFE, stored as FE and then FF.
        bytes[offsetOf(record)] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) & 0xFF);
        bytes[offsetOf(record) + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
    }
    bytes.resize(size);
    return bytes;
}

// The count is given apart from the text so that a test can write one that disagrees with it. The
// text goes in byte for byte, with no conversion to Latin-1. The two count bytes are not checked
// against the buffer's end, so pass a full-size buffer and cut it afterwards.
void putText(Bytes& bytes, int record, std::uint16_t count, const std::string& text) {
    const std::size_t at = offsetOf(record);
    bytes[at] = static_cast<std::uint8_t>(count & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(count >> 8);
    // The loop stops at the end of the buffer, not of the record, so a text that is too long runs
    // on into the following record.
    for (std::size_t i = 0; i < text.size() && at + 2 + i < bytes.size(); ++i)
        bytes[at + 2 + i] = static_cast<std::uint8_t>(text[i]);
}

// Repeats a whole string because a character such as é takes two bytes in UTF-8, which the
// std::string fill constructor cannot repeat.
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// Every field different from its default and from every other field.
StoredSettings everyFieldSet() {
    StoredSettings s;
    // Height, width and mines must form a board that readSettings accepts. Otherwise all three
    // read back as 0 and the round trip fails.
    s.height = 30;
    s.width = 16;
    s.mines = 99;
    s.marks = -1;
    // The path is read back only with the custom skin, so the round trip of skinPath depends on
    // this value.
    s.skin = kSkinCustom;
    s.skinPath = "/home/zoë/skins/night.bmp";
    s.zeros = -1;
    s.showNumbers = -1;
    s.statistics = -1;
    s.clickUseful = -1;
    s.show3BV = -1;
    s.allowContinues = -1;
    s.showMines = -1;
    s.time1 = 1;
    s.time2 = 4321;
    // 9998 is in range and differs from 9999, which a missing or out-of-range time reads as.
    s.time3 = 9998;
    s.name1 = "abc";
    s.name2 = "Ölaf Ærø";
    // 126 bytes is the longest text a record holds, so the round trip also covers a full record.
    s.name3 = std::string(126, 'n');
    return s;
}

TEST(SettingsFormat, TableHoldsTheNineteenRecordsInOrder) {
    const auto table = settingsTable();
    ASSERT_EQ(table.size(), 19u);
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].record, static_cast<int>(i) + 1);
}

TEST(SettingsFormat, EveryRecordRoundTrips) {
    const StoredSettings written = everyFieldSet();
    // This holds only for values the reader keeps. A time of 0 or a statistics flag of 1, for
    // example, would come back changed, so everyFieldSet must stay within the ranges tested below.
    EXPECT_EQ(readSettings(writeSettings(written)), written);
}

// Changing one field changes its own record's bytes and no others: each
// field sits at the start of its record.
TEST(SettingsFormat, EachFieldLivesInItsOwnRecord) {
    const Bytes base = writeSettings(StoredSettings{});
    const StoredSettings all = everyFieldSet();
    for (const SettingsField& field : settingsTable()) {
        SCOPED_TRACE("record " + std::to_string(field.record));
        StoredSettings one;
        // The field's type tells which pointer to member to follow, so a new record in the table
        // is covered here once everyFieldSet gives it a value.
        if (field.type == SettingsFieldType::Text)
            one.*field.text = all.*field.text;
        else
            one.*field.integer = all.*field.integer;
        // When the field is skinPath, the skin is still the default one, yet the path's record
        // must change. The path is therefore written whatever the skin is, and the skin matters
        // only on reading.
        const Bytes bytes = writeSettings(one);
        ASSERT_EQ(bytes.size(), kSettingsFileSize);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const bool inRecord = i >= offsetOf(field.record) && i < offsetOf(field.record + 1);
            if (!inRecord) {
                ASSERT_EQ(bytes[i], base[i]) << "byte " << i;
            }
        }
        // Only the record's first byte is compared: the low byte of an integer or of a text's
        // count. A name with as many Latin-1 bytes as the default one would fail here even if its
        // letters differed.
        EXPECT_NE(bytes[offsetOf(field.record)], base[offsetOf(field.record)]);
    }
}

TEST(SettingsFormat, IntegersAreLittleEndianAndTextsCountedLatin1) {
    StoredSettings s;
    s.time2 = 9999;                 // 0F 27
    s.mines = -2;                   // FE FF
    s.name1 = "é!";                 // one byte each in Latin-1
    s.name2 = "日本";               // Latin-1 has neither: "?" each
    const Bytes bytes = writeSettings(s);
    EXPECT_EQ(bytes[offsetOf(15)], 0x0F);
    EXPECT_EQ(bytes[offsetOf(15) + 1], 0x27);
    EXPECT_EQ(bytes[offsetOf(3)], 0xFE);
    EXPECT_EQ(bytes[offsetOf(3) + 1], 0xFF);
    EXPECT_EQ(Bytes(bytes.begin() + offsetOf(17), bytes.begin() + offsetOf(17) + 4), (Bytes{2, 0, 0xE9, '!'}));
    // The replacement is made per character, not per byte: the two characters take six bytes in
    // UTF-8 but give a count of 2.
    EXPECT_EQ(Bytes(bytes.begin() + offsetOf(18), bytes.begin() + offsetOf(18) + 4), (Bytes{2, 0, '?', '?'}));
}

// Nothing is ever written over the next record: a text that does not fit is
// left out, and so is a path Latin-1 cannot hold exactly.
TEST(SettingsFormat, TextsThatDoNotFitAreNotStored) {
    struct Case {
        const char* name;
        std::string path;
        std::string name3;
        std::string pathRead;
        std::string name3Read;
    };
    const std::string longest(126, 'p');
    // A path with question marks in it would name a different file, so it is dropped whole, while
    // a name is kept with one "?" for each character lost.
    const Case cases[] = {
        {"126 bytes fit", "/" + std::string(125, 'p'), longest, "/" + std::string(125, 'p'), longest},
        {"127 bytes do not", "/" + longest, "x" + longest, "", kNoHolder},
        // 126 characters of é: 252 bytes in memory, 126 in the file.
        {"counted in Latin-1 bytes", "/" + std::string(125, 'p'), repeated("é", 126),
         "/" + std::string(125, 'p'), repeated("é", 126)},
        {"a path Latin-1 cannot hold", "/home/日本/skin.bmp", "日本", "", "??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings s;
        // Without the custom skin every path would read as empty, and the cases could not tell a
        // stored path from a dropped one.
        s.skin = kSkinCustom;
        s.skinPath = c.path;
        s.name3 = c.name3;
        const Bytes bytes = writeSettings(s);
        // name3 is in the last record, so a text written past its end could show up as a longer
        // file.
        ASSERT_EQ(bytes.size(), kSettingsFileSize);
        const StoredSettings read = readSettings(bytes);
        EXPECT_EQ(read.skinPath, c.pathRead);
        EXPECT_EQ(read.name3, c.name3Read);
        EXPECT_EQ(read.name2, kNoHolder) << "the next record is untouched";
        EXPECT_EQ(read.time3, kNoBestTime);
    }
}

TEST(SettingsFormat, NoBytesGiveEveryDefault) {
    // With no bytes at all, every record counts as missing. The size and mines then read as 0,
    // just as they do for a board that is refused.
    const StoredSettings s = readSettings({});
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 0);
    EXPECT_EQ(s.mines, 0);
    EXPECT_EQ(s.skin, kSkinWin98);
    EXPECT_EQ(s.marks, 0);
    EXPECT_EQ(s.show3BV, 0);
    EXPECT_EQ(s.time1, kNoBestTime);
    EXPECT_EQ(s.time2, kNoBestTime);
    EXPECT_EQ(s.time3, kNoBestTime);
    EXPECT_EQ(s.name1, kNoHolder);
    EXPECT_EQ(s.name2, kNoHolder);
    EXPECT_EQ(s.name3, kNoHolder);
}

// The bytes set one record and leave the others zero, and `field` picks the member to check.
// Record number and member must match, or the case only sees what a zero record reads as.
struct IntegerCase {
    const char* name;
    Bytes bytes;
    std::int16_t StoredSettings::*field;
    std::int16_t expected;
};

// ctest names each case after how GoogleTest prints its value, which for
// a plain struct is its bytes: print the case's name instead, so that
// name reads well and stays the same from build to build.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }

class SettingsIntegerRules : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(SettingsIntegerRules, ReadAs) {
    const IntegerCase& c = GetParam();
    EXPECT_EQ(readSettings(c.bytes).*c.field, c.expected);
}

// A time is kept from 1 to 9999 and otherwise reads as 9999. The flags tested are on only for
// exactly -1, while marks keeps its 1. In half_a_record the missing high byte counts as zero, so
// 0x0163 reads as 0x63, which is 99.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SettingsIntegerRules,
    ::testing::Values(
        IntegerCase{"time_0", fileWith({{14, 0}}), &StoredSettings::time1, 9999},
        IntegerCase{"time_1", fileWith({{15, 1}}), &StoredSettings::time2, 1},
        IntegerCase{"time_9999", fileWith({{16, 9999}}), &StoredSettings::time3, 9999},
        IntegerCase{"time_10000", fileWith({{16, 10000}}), &StoredSettings::time3, 9999},
        IntegerCase{"time_negative", fileWith({{14, -5}}), &StoredSettings::time1, 9999},
        IntegerCase{"skin_3", fileWith({{5, 3}}), &StoredSettings::skin, 3},
        IntegerCase{"skin_4", fileWith({{5, 4}}), &StoredSettings::skin, 0},
        IntegerCase{"skin_negative", fileWith({{5, -1}}), &StoredSettings::skin, 0},
        IntegerCase{"flag_on", fileWith({{7, -1}}), &StoredSettings::zeros, -1},
        IntegerCase{"flag_1_is_off", fileWith({{9, 1}}), &StoredSettings::statistics, 0},
        IntegerCase{"flag_minus_2_is_off", fileWith({{11, -2}}), &StoredSettings::show3BV, 0},
        IntegerCase{"marks_any_nonzero_is_on", fileWith({{4, 1}}), &StoredSettings::marks, 1},
        // A record cut by the end of the file: only its low byte is there.
        IntegerCase{"half_a_record", fileWith({{14, 0x0163}}, offsetOf(14) + 1), &StoredSettings::time1, 0x63},
        IntegerCase{"records_past_the_end", fileWith({{14, 50}}, offsetOf(14)), &StoredSettings::time1, 9999}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The three values are judged together: if a side or the mine count is out of range, all three are
// expected to read as 0.
struct SizeCase {
    const char* name;
    int width, height, mines;
    int readWidth, readHeight, readMines;
};

// GoogleTest finds this overload through the argument's type, so it must stay in the same
// namespace as SizeCase.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SettingsSizeRules : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SettingsSizeRules, ReadAs) {
    const SizeCase& c = GetParam();
    // Height is record 1 and width record 2, the reverse of their order in SizeCase. Boards that
    // are not square, such as 30 by 16, would reveal a swap.
    const StoredSettings s = readSettings(fileWith({{1, static_cast<std::int16_t>(c.height)},
                                                    {2, static_cast<std::int16_t>(c.width)},
                                                    {3, static_cast<std::int16_t>(c.mines)}}));
    EXPECT_EQ(s.width, c.readWidth);
    EXPECT_EQ(s.height, c.readHeight);
    EXPECT_EQ(s.mines, c.readMines);
}

// Sides run from 1 to 40, and mines from 0 to 95 % of the cells rounded down. For 8 by 8 that is
// 60.8, so 60 is kept and 61 is refused. For 3 by 20 it is exactly 57, which must still be
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Boards, SettingsSizeRules,
    ::testing::Values(SizeCase{"expert", 30, 16, 99, 30, 16, 99},
                      SizeCase{"tall_custom", 16, 30, 99, 16, 30, 99},
                      SizeCase{"largest", 40, 40, 1520, 40, 40, 1520},
                      SizeCase{"smallest_without_mines", 1, 1, 0, 1, 1, 0},
                      SizeCase{"zero_by_zero_with_mines", 0, 0, 5, 0, 0, 0},
                      SizeCase{"one_side_zero", 8, 0, 10, 0, 0, 0},
                      SizeCase{"too_wide", 41, 8, 10, 0, 0, 0},
                      SizeCase{"too_high", 8, 41, 10, 0, 0, 0},
                      SizeCase{"negative_side", -8, 8, 10, 0, 0, 0},
                      SizeCase{"negative_mines", 8, 8, -1, 0, 0, 0},
                      SizeCase{"full_95_percent", 8, 8, 60, 8, 8, 60},
                      SizeCase{"over_95_percent", 8, 8, 61, 0, 0, 0},
                      // The editor's limit on whole numbers, where the double
                      // product (3 x 0.95) x 20 would say 56.99999999999999: a
                      // board edited up to the limit comes back at the next start.
                      SizeCase{"editor_limit_kept", 3, 20, 57, 3, 20, 57},
                      SizeCase{"over_the_editor_limit", 3, 20, 58, 0, 0, 0},
                      SizeCase{"editor_limit_twelve_by_ten", 12, 10, 114, 12, 10, 114}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(SettingsFormat, TextRecordsReadWithinTheirLimits) {
    struct Case {
        const char* name;
        std::size_t fileSize;
        std::uint16_t count;
        std::string text;
        std::string expected;
    };
    const std::string full(126, 'x');
    // Three letters need five bytes from the start of the record: two for the count and three for
    // the text. With only four, the whole text is refused, not shortened to "ab". The Latin-1 case
    // gives raw bytes E9 and FF and expects each to become a two-byte UTF-8 character.
    const Case cases[] = {
        {"plain", kSettingsFileSize, 3, "abc", "abc"},
        {"Latin-1 becomes UTF-8", kSettingsFileSize, 2, "\xE9\xFF", "éÿ"},
        {"126 bytes, the most a record holds", kSettingsFileSize, 126, full, full},
        {"a count of 127 reads as empty", kSettingsFileSize, 127, full + "x", kNoHolder},
        {"a count of 0xFFFF reads as empty", kSettingsFileSize, 0xFFFF, full, kNoHolder},
        {"a text running past the end of the file", offsetOf(17) + 4, 3, "abc", kNoHolder},
        {"a text ending at the end of the file", offsetOf(17) + 5, 3, "abc", "abc"},
        {"a count cut by the end of the file", offsetOf(17) + 1, 3, "", kNoHolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is written into a full-size file first and the cut comes afterwards, because
        // putText needs room for both count bytes.
        Bytes bytes(kSettingsFileSize, 0);
        putText(bytes, 17, c.count, c.text);
        bytes.resize(c.fileSize);
        EXPECT_EQ(readSettings(bytes).name1, c.expected);
    }
}

TEST(SettingsFormat, SkinPathIsReadOnlyWithTheCustomSkin) {
    // Both files hold the same path bytes and differ only in record 5, so the skin alone decides
    // whether the path is read.
    Bytes bytes = fileWith({{5, kSkinWin95}});
    putText(bytes, 6, 4, "/a.b");
    EXPECT_EQ(readSettings(bytes).skinPath, "");
    bytes = fileWith({{5, kSkinCustom}});
    putText(bytes, 6, 4, "/a.b");
    EXPECT_EQ(readSettings(bytes).skinPath, "/a.b");
}

TEST(SettingsFormat, BytesPastTheNineteenthRecordAreIgnored) {
    Bytes bytes = writeSettings(everyFieldSet());
    const StoredSettings expected = readSettings(bytes);
    // The added bytes are 0xFF, not zero, so one taken for data would give a -1 or an impossible
    // text count instead of passing for an empty record.
    bytes.resize(bytes.size() + 1000, 0xFF);
    EXPECT_EQ(readSettings(bytes), expected);
}

TEST(SettingsFormat, MostMinesIsTheEditorsLimit) {
    // The limit is 95 % of the cells, rounded down: 64 cells give 60.8 and so 60, and a single
    // cell gives 0. Swapping the sides must not change it, and products that come out whole, such
    // as 57 for 60 cells, must not lose one to floating-point rounding.
    EXPECT_EQ(mostMines(8, 8), 60);
    EXPECT_EQ(mostMines(40, 40), 1520);
    EXPECT_EQ(mostMines(3, 20), 57);
    EXPECT_EQ(mostMines(20, 3), 57);
    EXPECT_EQ(mostMines(12, 10), 114);
    EXPECT_EQ(mostMines(1, 1), 0);
}

}  // namespace
}  // namespace quarnel
