#include "base/Pane.h"

#include <iterator>

#include "base/Lines.h"

namespace velmora {

// By value, as declared, so that a pane that keeps lines can take them over.
void Pane::AppendLines(
    std::vector<std::string> lines) { // NOLINT(performance-unnecessary-value-param)
    for (const auto& line : lines)
        Append(line);
}

namespace {
constexpr std::string_view kWarningEdge = "***";
} // namespace

std::vector<std::string> WarningLines(std::string line) {
    return {std::string(kWarningEdge), std::move(line), std::string(kWarningEdge)};
}

// By value, so that a pane that keeps the lines can take them over.
void Pane::Preview(
    std::vector<std::string> /*lines*/) { // NOLINT(performance-unnecessary-value-param)
}

void AppendWarning(Pane& pane, std::string line) {
    pane.AppendLines(WarningLines(std::move(line)));
}

bool IsWarning(const std::vector<std::string>& lines) {
    return lines.size() == 3 && lines[0] == kWarningEdge && lines[2] == kWarningEdge;
}

void MemoryPane::AppendLines(std::vector<std::string> lines) {
    if (Lines.empty()) {
        Lines = std::move(lines);
        return;
    }
    Lines.insert(Lines.end(), std::make_move_iterator(lines.begin()),
                 std::make_move_iterator(lines.end()));
}

std::string MemoryPane::Text() const {
    std::string text = JoinLines(Lines, "\n");
    if (!text.empty())
        text.pop_back();
    return text;
}

} // namespace velmora
