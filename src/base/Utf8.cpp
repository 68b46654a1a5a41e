/*
 * Tells well-formed UTF-8 from other bytes, and turns the others into UTF-8 as Latin-1. The check
 * of a single sequence carries the rest: the test of a whole text steps from sequence to sequence
 * by the lengths it gives. The conversion of a line applies that test to the line first, and word
 * by word when the line fails.
 */
#include "base/Utf8.h"

namespace velmora {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read unchecked, so `at` must lie inside `text`.
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    // C0 and C1 could begin nothing but overlong forms, and F5 and above would pass U+10FFFF, so
    // they get 0, as does a continuation byte in the lead's place.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    const unsigned char second = byte(at + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

namespace {

void AppendLatin1(std::string& utf8, std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // The byte E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
}

} // namespace

std::string Latin1AsUtf8(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size() * 2);
    AppendLatin1(utf8, text);
    return utf8;
}

std::string WordsAsUtf8(std::string_view line) {
    if (IsUtf8(line))
        return std::string(line);
    std::string utf8;
    utf8.reserve(line.size() * 2);
    for (std::size_t start = 0; start < line.size();) {
        std::size_t end = line.find_first_of(" ,", start);
        if (end == std::string_view::npos)
            end = line.size();
        const std::string_view word = line.substr(start, end - start);
        if (IsUtf8(word))
            utf8 += word;
        else
            AppendLatin1(utf8, word);
        if (end < line.size())
            utf8 += line[end];
        // Steps over the separator; after the last word it passes the size, which ends the loop.
        start = end + 1;
    }
    return utf8;
}

} // namespace velmora
