/*
 * Rewrites text so that characters without a visible shape appear as escapes. One function handles
 * the character at a given place: it checks the sequence, decodes its code point, picks an escape
 * or the bytes themselves, and returns how far to move on. The other two loop over it, one for a
 * whole text, the other up to a bound and between quotes.
 */
#include "base/VisibleText.h"

#include <cstdint>

#include "base/Utf8.h"

namespace velmora {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, std::uint32_t code, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += kHex[(code >> shift) & 15];
}

std::uint32_t CodeOf(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (length == 1)
        return byte(0);
    // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    std::uint32_t code = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (byte(i) & 0x3F);
    return code;
}

bool IsNoncharacter(std::uint32_t code) {
    // The mask drops the lowest bit and the plane, so U+FFFE, U+FFFF, U+1FFFE and so on up to
    // U+10FFFF all match.
    return (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
}

// Characters that are shown by their code point.
bool ShownByCode(std::uint32_t code) {
    return (code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
           IsNoncharacter(code);
}

void AppendControl(std::string& out, unsigned char byte) {
    switch (byte) {
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    default:
        out += "\\x";
        AppendHex(out, byte, 2);
    }
}

} // namespace

std::size_t AppendVisible(std::string& out, std::string_view text, std::size_t at) {
    const std::size_t length = Utf8SequenceLength(text, at);
    if (length == 0) {
        out += "\\x";
        AppendHex(out, static_cast<unsigned char>(text[at]), 2);
        // One byte is taken, however many the lead promised, so the next is tried as a lead of its
        // own.
        return 1;
    }
    const std::uint32_t code = CodeOf(text, at, length);
    if (code < 0x20 || code == 0x7F) {
        AppendControl(out, static_cast<unsigned char>(code));
    } else if (ShownByCode(code)) {
        out += code > 0xFFFF ? "\\U" : "\\u";
        AppendHex(out, code, code > 0xFFFF ? 8 : 4);
    } else {
        out.append(text.substr(at, length));
    }
    return length;
}

std::string VisibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        at += AppendVisible(out, text, at);
    return out;
}

std::string QuotedText(std::string_view text) {
    std::string out = "\"";
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size(); ++chars) {
        // Tested before the append, so a text of exactly 80 characters ends the loop without an
        // ellipsis, and an 81st brings it.
        if (chars == kMaxQuotedChars) {
            out += "\u2026";
            break;
        }
        at += AppendVisible(out, text, at);
    }
    out += '"';
    return out;
}

} // namespace velmora
