/*
 * Reads a depth from left to right: blanks and a sign are stepped over, then a prefix selects the
 * hexadecimal branch and its absence the decimal one. Both gather the magnitude in 64 bits and
 * check it after each digit, so a long text is refused before the sum can overflow.
 */
#include "run/DepthText.h"

namespace velmora {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> ReadDepth(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::string_view rest = text.substr(at);

    std::size_t prefix = 0;
    // Tested before the one-character prefixes, since a leading 0 alone means decimal and the x
    // after it would be refused there.
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        prefix = 2;
    else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'))
        prefix = 1;

    if (prefix > 0) {
        std::string_view digits = rest.substr(prefix);
        if (digits.empty())
            return std::nullopt;
        std::uint64_t value = 0;
        for (char c : digits) {
            int d = HexDigit(c);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(d);
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // The 32 bits as a signed value; negating the lowest value keeps it.
        auto bits = static_cast<std::uint32_t>(value);
        // Two's complement negation: "-$1" turns 1 into FFFFFFFF, which reads as -1, and
        // "-$FFFFFFFF" gives 1.
        if (negative)
            bits = ~bits + 1u;
        return static_cast<std::int32_t>(bits);
    }

    if (rest.empty())
        return std::nullopt;
    std::int64_t value = 0;
    // The negative range reaches one further, so "-2147483648" is read and "2147483648" refused.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (char c : rest) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace velmora
