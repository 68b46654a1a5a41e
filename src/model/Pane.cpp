/*
 * Appends batches of lines to a pane, one Append per line unless the pane overrides this, as
 * MemoryPane does to keep the strings without copying them.
 */
#include "model/Pane.h"

#include <iterator>

namespace velmora {

// By value, as declared, so that a pane that keeps lines can take them over.
void Pane::AppendLines(
    std::vector<std::string> lines) { // NOLINT(performance-unnecessary-value-param)
    for (const auto& line : lines)
        Append(line);
}

void AppendWarning(Pane& pane, std::string line) {
    pane.AppendLines({"***", std::move(line), "***"});
}

void MemoryPane::AppendLines(std::vector<std::string> lines) {
    // An empty pane takes over the whole vector instead of moving its strings singly.
    if (Lines.empty()) {
        Lines = std::move(lines);
        return;
    }
    Lines.insert(Lines.end(), std::make_move_iterator(lines.begin()),
                 std::make_move_iterator(lines.end()));
}

std::string MemoryPane::Text(std::string_view separator) const {
    std::size_t size = 0;
    for (const auto& line : Lines)
        size += line.size() + separator.size();
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        // Separators stand only between lines: "a" and "b" with "; " give "a; b".
        if (i > 0)
            text += separator;
        text += Lines[i];
    }
    return text;
}

} // namespace velmora
