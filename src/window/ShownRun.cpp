/*
 * Stores the shown run before signalling the change, so listeners read the new one, and relays
 * line requests.
 */
#include "window/ShownRun.h"

namespace velmora {

void TMainPanes::SetRun(std::shared_ptr<const TShownRun> run) {
    Shown = std::move(run);
    emit RunChanged();
}

void TMainPanes::TellLineClicked(TPaneKind pane, std::size_t line) {
    emit LineClicked(pane, line);
}

void TMainPanes::ShowTraceLine(std::size_t line) {
    emit TraceLineWanted(line);
}

} // namespace velmora
