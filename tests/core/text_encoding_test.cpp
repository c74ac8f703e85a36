#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_encoding.h"

namespace quarnel {
namespace {

using Bytes = std::vector<std::uint8_t>;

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
        EXPECT_FALSE(encoded.exact);
    }
}

TEST(TextEncoding, FirstCharactersCountsCharactersNotBytes) {
    EXPECT_EQ(firstCharacters("abcdef", 3), "abc");
    EXPECT_EQ(firstCharacters("ééé", 2), "éé");
    EXPECT_EQ(firstCharacters("a€\xF0\x9F\x99\x82z", 3), "a€\xF0\x9F\x99\x82");
    EXPECT_EQ(firstCharacters("ab", 31), "ab");
    // A malformed byte is one character and never swallows what follows.
    EXPECT_EQ(firstCharacters("\xC3z", 1), "\xC3");
    EXPECT_EQ(characterCount("\xC3z"), 2u);
}

}  // namespace
}  // namespace quarnel
