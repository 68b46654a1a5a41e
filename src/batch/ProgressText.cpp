/*
 * Formats a batch's progress counts as text, without printing anything itself. ProgressLine first
 * builds everything to the right of the bar, then gives the bar what room is left; SummaryLine has
 * no width to keep to. Both take their counts by status from Counts, in two word orders.
 */
#include "batch/ProgressText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velmora {

namespace {

constexpr std::size_t kWidestBar = 20;
constexpr std::size_t kNarrowestBar = 5;

// "0:07", "12:30", "3:02:15".
std::string Clock(double seconds) {
    // Rounded before the form is chosen, so 3599.6 seconds give "1:00:00" and not "60:00".
    const long whole = std::lround(std::max(seconds, 0.0));
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// "990 answered, 6 timeout, ..." in the summary line; "answered 990 timeout
// 6 ..." in the bar, where room is short.
std::string Counts(const TBatchProgress& progress, bool countFirst) {
    std::string text;
    for (std::size_t status = 0; status < kRowStatuses; ++status) {
        if (!text.empty())
            text += countFirst ? ", " : " ";
        const std::string count = std::to_string(progress.ByStatus[status]);
        const std::string_view name = StatusName(static_cast<TRowStatus>(status));
        text += countFirst ? count + ' ' + std::string(name) : std::string(name) + ' ' + count;
    }
    return text;
}

// Division rounds down, so the last cell fills only when all runs are done: 412 of 1000 at width
// 10 fill 4. An empty batch shows a full bar. Done must not pass Total, or `width - filled` would
// wrap around.
std::string Bar(const TBatchProgress& progress, std::size_t width) {
    const std::size_t filled = progress.Total == 0 ? width : progress.Done * width / progress.Total;
    return '[' + std::string(filled, '#') + std::string(width - filled, '.') + ']';
}

// Seconds per finished run already reflects runs going on side by side: 412 runs in 12 s leave 588
// at about 0.029 s, or "~0:17 left".
std::string TimeLeft(const TBatchProgress& progress) {
    if (progress.Done == 0)
        return "? left";
    const double perRun = progress.Seconds / static_cast<double>(progress.Done);
    return '~' + Clock(perRun * static_cast<double>(progress.Total - progress.Done)) + " left";
}

} // namespace

std::string ProgressLine(const TBatchProgress& progress, std::size_t width) {
    const std::string rest = ' ' + std::to_string(progress.Done) + '/' +
                             std::to_string(progress.Total) + ' ' + Clock(progress.Seconds) + ' ' +
                             TimeLeft(progress) + "  " + Counts(progress, false);
    // The 2 is for the brackets. The comparison keeps the unsigned subtraction from wrapping when
    // the rest alone fills the line.
    const std::size_t room = width > rest.size() + 2 ? width - rest.size() - 2 : 0;
    std::string line = Bar(progress, std::clamp(room, kNarrowestBar, kWidestBar)) + rest;
    if (line.size() > width)
        line.resize(width);
    return line;
}

std::string SummaryLine(const TBatchProgress& progress) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", progress.Seconds);
    return "Batch: " + std::to_string(progress.Done) + (progress.Done == 1 ? " run" : " runs") +
           " in " + seconds + " s; " + Counts(progress, true);
}

} // namespace velmora
