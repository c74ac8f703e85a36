/*
 * Checks the conversion between Latin-1 bytes and UTF-8 text, and the rules built on it for
 * cutting text to a length and filtering names. The conversions are tested first, since the last
 * name check leans on them: a filtered name must encode to Latin-1 with its exact flag set.
 * Malformed UTF-8 runs through the cases, because each function must step over a bad byte without
 * losing the valid text after it.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes from 0x80 up take two bytes each in UTF-8, so the text is 384 bytes long yet must count as
// 256 characters. Byte 0 is among them, so a NUL must not end the text early.
TEST(TextEncoding, EveryLatin1ByteRoundTrips) {
    Bytes all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
    const std::string text = utf8FromLatin1(all);
    EXPECT_EQ(characterCount(text), 256u);
    const Latin1Text back = latin1FromUtf8(text);
    EXPECT_TRUE(back.exact);
    EXPECT_EQ(back.bytes, all);
}

TEST(TextEncoding, WhatLatin1CannotHoldBecomesAQuestionMark) {
    // A well-formed character gives one question mark however many bytes it has, while a malformed
    // sequence gives one for each byte: the surrogate's three bytes become three.
    const struct {
        const char* name;
        std::string text;
        Bytes bytes;
    } cases[] = {
        {"outside Latin-1", "a€b", {'a', '?', 'b'}},
        {"four-byte character", "\xF0\x9F\x99\x82!", {'?', '!'}},
        {"stray continuation byte", "a\x80z", {'a', '?', 'z'}},
        {"truncated sequence at the end", "ab\xC3", {'a', 'b', '?'}},
        {"overlong encoding of '/'", "\xC0\xAF", {'?', '?'}},
        {"encoded surrogate", "\xED\xA0\x80", {'?', '?', '?'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Latin1Text encoded = latin1FromUtf8(c.text);
        EXPECT_EQ(encoded.bytes, c.bytes);
        // A question mark can also be genuine text, so only this flag tells that something was
        // lost.
        EXPECT_FALSE(encoded.exact);
    }
}

TEST(TextEncoding, FirstCharactersCountsCharactersNotBytes) {
    EXPECT_EQ(firstCharacters("abcdef", 3), "abc");
    EXPECT_EQ(firstCharacters("ééé", 2), "éé");
    // The cut falls after 1 + 3 + 4 = 8 bytes, never inside a character.
    EXPECT_EQ(firstCharacters("a€\xF0\x9F\x99\x82z", 3), "a€\xF0\x9F\x99\x82");
    EXPECT_EQ(firstCharacters("ab", 31), "ab");
    // A malformed byte is one character and never swallows what follows.
    EXPECT_EQ(firstCharacters("\xC3z", 1), "\xC3");
    EXPECT_EQ(characterCount("\xC3z"), 2u);
}

// A name holds what the settings file keeps as it is and what shows on one
// line: printable Latin-1, nothing beyond it, no control character.
TEST(TextEncoding, NamesHoldPrintableLatin1Only) {
    // The cases sit on both edges of the gap from U+007F to U+009F, where an off-by-one would
    // show.
    const struct {
        const char* name;
        char32_t character;
        bool storable;
    } cases[] = {
        {"Latin letter", U'A', true},
        {"digit", U'7', true},
        {"space", U' ', true},
        {"tilde, the last ASCII sign", U'~', true},
        {"no-break space, the first after the C1 block", U'\u00A0', true},
        {"accented letter", U'\u00E9', true},
        {"sharp s", U'\u00DF', true},
        {"y with diaeresis, the last Latin-1", U'\u00FF', true},
        {"Cyrillic", U'\u0416', false},
        {"euro sign, beyond Latin-1", U'\u20AC', false},
        {"CJK", U'\u4E2D', false},
        {"emoji", U'\U0001F600', false},
        {"NUL", U'\0', false},
        {"tab", U'\t', false},
        {"newline", U'\n', false},
        {"carriage return", U'\r', false},
        {"DEL", U'\u007F', false},
        {"C1 next line", U'\u0085', false},
        {"last C1 control", U'\u009F', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storableInName(c.character), c.storable);
    }
}

TEST(TextEncoding, StorableNameDropsWhatANameMayNotHold) {
    EXPECT_EQ(storableName("Ann\tBob\nX"), "AnnBobX");
    // The four Cyrillic letters go but the spaces around them stay, leaving two in a row.
    EXPECT_EQ(storableName("Zoë \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD Ærø"), "Zoë  Ærø");
    // The malformed byte is dropped here, not replaced by a question mark as in latin1FromUtf8.
    EXPECT_EQ(storableName("a\xF0\x9F\x98\x80z\xC3"), "az");  // emoji, then a malformed byte
    EXPECT_EQ(storableName("\r\n\x7F"), "");
    // Whatever it keeps, the file holds exactly.
    EXPECT_TRUE(latin1FromUtf8(storableName("Ça \xE4\xB8\xAD\x01 va")).exact);
}

}  // namespace
}  // namespace quarnel
