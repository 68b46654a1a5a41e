/*
 * Cuts text into lines and joins lines into text. SplitLines feeds each Next from LineAt back in
 * as the following start; LineEndsOf and WithLineEnds let joined text take on a file's own line
 * ends again.
 */
#include "base/Lines.h"

namespace velmora {

TLineAt LineAt(std::string_view text, std::size_t start, TLineBreaks breaks) {
    if (breaks == TLineBreaks::LineFeed) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            return {text.substr(start), text.size()};
        std::size_t stop = end;
        // Without the test against start, an empty line would look at the byte before it, or
        // before the text itself.
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        return {text.substr(start, stop - start), end + 1};
    }
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
        return {text.substr(start), text.size()};
    std::size_t next = end + 1;
    // "a\r\nb" gives "a" and 3 as the next start; stopping at 2 would yield an extra empty line.
    if (text[end] == '\r' && next < text.size() && text[next] == '\n')
        ++next;
    return {text.substr(start, end - start), next};
}

std::vector<std::string> SplitLines(std::string_view text, TLineBreaks breaks) {
    std::vector<std::string> lines;
    // Next lies past start, so the loop ends; empty text gives no lines.
    for (std::size_t start = 0; start < text.size();) {
        TLineAt at = LineAt(text, start, breaks);
        lines.emplace_back(at.Line);
        start = at.Next;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view end) {
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + end.size();
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

TLineEnds LineEndsOf(std::string_view text) {
    const std::size_t end = text.find('\n');
    return end != std::string_view::npos && end > 0 && text[end - 1] == '\r'
               ? TLineEnds::CarriageReturnLineFeed
               : TLineEnds::LineFeed;
}

std::string WithLineEnds(std::string text, TLineEnds ends) {
    if (ends == TLineEnds::LineFeed)
        return text;
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    // A "\r\n" already in the text would become "\r\r\n", so callers pass bare line feeds.
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace velmora
