/*
 * Charges each line its bytes plus one against Budget; the first line that would overrun it puts
 * CutLine, itself uncharged, into the inner pane, and later lines are dropped until Clear.
 */
#include "run/BoundedPane.h"

namespace velmora {

void BoundedPane::Clear() {
    Inner.Clear();
    Used = 0;
    WasCut = false;
}

bool BoundedPane::Admit(std::size_t bytes) {
    if (WasCut)
        return false;
    if (Used + bytes <= Budget) {
        Used += bytes;
        return true;
    }
    WasCut = true;
    Inner.Append(CutLine);
    return false;
}

void BoundedPane::Append(std::string_view line) {
    // A line costs its bytes and its line break.
    if (Admit(line.size() + 1))
        Inner.Append(line);
}

void BoundedPane::AppendLines(std::vector<std::string> lines) {
    std::size_t admitted = 0;
    while (admitted < lines.size() && !WasCut && Used + lines[admitted].size() + 1 <= Budget)
        Used += lines[admitted++].size() + 1;
    if (admitted == lines.size()) {
        Inner.AppendLines(std::move(lines));
        return;
    }
    Inner.AppendLines(std::vector<std::string>(
        lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(admitted)));
    // Admit refuses this line again, which writes CutLine after the admitted ones, or does nothing
    // if the pane was cut before.
    Admit(lines[admitted].size() + 1);
}

} // namespace velmora
