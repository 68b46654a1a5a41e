#include "drawing/NodeText.h"

namespace velmora {

namespace {

// The length of the UTF-8 sequence that starts at `text[at]`, or 0 when it
// is not a well-formed one (no overlong forms, no surrogates).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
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
        std::size_t length = SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string FromLatin1(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size() * 2);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

} // namespace

std::string FullName(std::string_view name) {
    if (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return IsUtf8(name) ? std::string(name) : FromLatin1(name);
}

std::string ShownName(std::string_view name) {
    std::string full = FullName(name);
    std::size_t chars = 0;
    std::size_t cut = full.size();
    for (std::size_t at = 0; at < full.size(); at += SequenceLength(full, at)) {
        if (chars == kMaxShownChars - 1)
            cut = at;
        if (++chars > kMaxShownChars)
            return full.substr(0, cut) + "\u2026";
    }
    return full;
}

} // namespace velmora
