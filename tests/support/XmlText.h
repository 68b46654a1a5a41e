#pragma once
// Whether a text is what a browser opens as XML: every byte well-formed
// UTF-8 (no overlong or out-of-range lead byte) and every character one
// that XML 1.0 allows. A parser decodes character references, so checking
// what it read catches a reference to a character XML does not allow too.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora::test {

inline bool IsXmlText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::uint32_t code = lead;
        std::size_t length = 1;
        if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC2))
            return false;
        if (lead >= 0xF0) {
            code = lead & 0x07;
            length = 4;
        } else if (lead >= 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else if (lead >= 0xC0) {
            code = lead & 0x1F;
            length = 2;
        }
        if (at + length > text.size())
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const bool allowed =
            code == 0x09 || code == 0x0A || code == 0x0D || (code >= 0x20 && code <= 0xD7FF) ||
            (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (!allowed)
            return false;
        at += length;
    }
    return true;
}

} // namespace velmora::test
