#pragma once

// The program keeps its texts as UTF-8; its settings file keeps them in a
// single-byte code page (Latin-1, whose 256 characters are the first 256 of
// Unicode).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

// Every byte is one character, so any byte sequence reads as text.
std::string utf8FromLatin1(std::span<const std::uint8_t> bytes);

struct Latin1Text {
    std::vector<std::uint8_t> bytes;
    // False when a character Latin-1 cannot hold (or a byte that is not
    // valid UTF-8) was written as "?".
    bool exact = true;
};
Latin1Text latin1FromUtf8(std::string_view text);

// The first `count` characters (code points, not bytes) of a UTF-8 text; a
// malformed byte counts as one character.
std::string firstCharacters(std::string_view text, std::size_t count);
// The number of characters in a UTF-8 text, counted the same way.
std::size_t characterCount(std::string_view text);

// Whether a player's name may hold this character: one the settings file
// keeps as it is (Latin-1) and that shows as a letter, digit, sign or space.
// Control characters (tab, line breaks, DEL and the C1 block) are never part
// of a name: a name with a line break shows only its first line.
bool storableInName(char32_t character);
// The text without the characters a name may not hold, malformed bytes
// included; what is left keeps its order.
std::string storableName(std::string_view text);

}  // namespace quarnel
