/*
 * Converts text between UTF-8 and Latin-1, and cuts, counts and filters UTF-8 by character.
 * Whatever reads UTF-8 here steps through it with decodeAt, adding the returned length to its
 * position until the text ends. Sharing that one decoder makes conversion, cutting, filtering and
 * counting agree on where each character starts, malformed bytes included.
 */
#include "platform/text_encoding.h"

namespace quarnel {

namespace {

constexpr char kReplacement = '?';

// One decoded character of a UTF-8 text. A byte that does not start a
// well-formed sequence (a stray continuation byte, a truncated or overlong
// sequence, a surrogate) is taken alone with `valid` false, so decoding
// always moves on and never reads past the end.
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 1;
    bool valid = false;
};

// `at` must lie inside the text, since the lead byte is read unchecked; each caller's loop
// condition sees to that.
Decoded decodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};

    std::size_t length = 0;
    char32_t codePoint = 0;
    // The smallest code point that needs this many bytes; anything lower is an overlong form, as
    // C0 80, which decodes to 0, below 0x80.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        return {};
    }
    if (text.size() - at < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        // Only the lead byte is given up, and the bytes after it are decoded afresh: E2 82 41
        // gives two invalid bytes, then "A".
        if ((next & 0xC0) != 0x80) return {};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    return {codePoint, length, true};
}

}  // namespace

std::string utf8FromLatin1(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        if (byte < 0x80) {
            text.push_back(static_cast<char>(byte));
        } else {
            // The top two bits go into the lead byte and the low six into the continuation: E9
            // becomes C3 A9.
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

Latin1Text latin1FromUtf8(std::string_view text) {
    Latin1Text result;
    result.bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded character = decodeAt(text, at);
        at += character.length;
        if (character.valid && character.codePoint <= 0xFF) {
            result.bytes.push_back(static_cast<std::uint8_t>(character.codePoint));
        } else {
            // A well-formed character outside Latin-1 gives one "?" however many bytes it had, a
            // malformed sequence one for each byte decoded as invalid.
            result.bytes.push_back(static_cast<std::uint8_t>(kReplacement));
            result.exact = false;
        }
    }
    return result;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    // Stops at the end of the text, so a larger `count` returns all of it, and the cut never
    // splits a well-formed character.
    for (std::size_t taken = 0; taken < count && at < text.size(); ++taken) at += decodeAt(text, at).length;
    return std::string(text.substr(0, at));
}

bool storableInName(char32_t character) {
    constexpr char32_t kFirstPrintable = 0x20;
    constexpr char32_t kDelete = 0x7F;
    constexpr char32_t kFirstLatin1Printable = 0xA0;  // after the C1 controls
    constexpr char32_t kLastLatin1 = 0xFF;
    return (character >= kFirstPrintable && character < kDelete) ||
           (character >= kFirstLatin1Printable && character <= kLastLatin1);
}

std::string storableName(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded character = decodeAt(text, at);
        // Copies the original bytes, so the result stays UTF-8.
        if (character.valid && storableInName(character.codePoint)) kept.append(text.substr(at, character.length));
        at += character.length;
    }
    return kept;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) at += decodeAt(text, at).length;
    return count;
}

}  // namespace quarnel
