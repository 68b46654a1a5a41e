#include "run/RunSummary.h"

#include <cstdio>
#include <vector>

#include "run/AnalysisRun.h"
#include "run/ExactExtensions.h"
#include "semantics/Preferred.h"

namespace velmora {

namespace {

// An argument's name as the user typed it: without the blank every stored
// name ends with, and cut short when it would swamp the line (never inside
// a UTF-8 sequence).
std::string ShownName(const std::string& stored) {
    constexpr std::size_t kLongest = 60;
    std::string name = stored;
    if (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (name.size() <= kLongest)
        return name;
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    name.resize(cut);
    return name + "...";
}

std::string SearchName(const TSearchCut& cut) {
    return std::string(cut.Proof ? "the proof search of " : "the refutation search of ") +
           ShownName(cut.Argument);
}

std::string TimeText(std::int64_t milliseconds) {
    if (milliseconds < 1000)
        return std::to_string(milliseconds) + " ms";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(milliseconds) / 1000.0);
    return text;
}

std::vector<std::string> Limits(const TRunOutcome& outcome) {
    std::vector<std::string> limits;
    if (outcome.DepthCuts == 1)
        limits.push_back("Depth " + std::to_string(outcome.Depth) +
                         " was not sufficient for a search of " + ShownName(outcome.FirstDepthCut) +
                         ": raise Depth");
    else if (outcome.DepthCuts > 1)
        limits.push_back("Depth " + std::to_string(outcome.Depth) + " was not sufficient for " +
                         std::to_string(outcome.DepthCuts) + " searches, the first of " +
                         ShownName(outcome.FirstDepthCut) + ": raise Depth");
    if (outcome.CombinationCuts == 1)
        limits.push_back("the defence combination bound cut " +
                         SearchName(outcome.FirstCombinationCut));
    else if (outcome.CombinationCuts > 1)
        limits.push_back("the defence combination bound cut " +
                         std::to_string(outcome.CombinationCuts) + " searches, the first " +
                         SearchName(outcome.FirstCombinationCut));
    if (outcome.TooManyAmbiguous)
        limits.push_back(std::to_string(outcome.AmbiguousArgs) +
                         " dialectically ambiguous arguments are too many for the preferred "
                         "extensions (at most " +
                         std::to_string(kMaxAmbiguousArgs) + ")");
    if (outcome.OptionsCut)
        limits.push_back("the Options pane was cut at its size bound");
    if (outcome.Stopped) {
        std::string stop = outcome.MemoryExceeded ? "stopped at the memory bound" : "stopped";
        if (outcome.NothingAnalysed)
            stop += " while " + outcome.StoppedWhile;
        limits.push_back(std::move(stop));
    }
    return limits;
}

} // namespace

bool ResultsCut(const TRunOutcome& outcome) {
    return !Limits(outcome).empty();
}

TRunSummary Summarize(const TRunOutcome& outcome) {
    TRunSummary summary;
    if (outcome.ExtensionsListed) {
        // A list that stops at its bound has that many or more.
        auto count = [&outcome](std::size_t n) {
            return std::to_string(n) +
                   (outcome.ExactCapped && n == kMaxExactExtensions ? " or more" : "");
        };
        summary.Text =
            std::string(outcome.ExactExtensions ? "Extensions computed directly from the attacks: "
                                                : "Extensions: ") +
            count(outcome.Preferred) + " preferred, " + count(outcome.SemiStable) +
            " semi-stable, " + count(outcome.Stable) + " stable";
        if (outcome.Checked)
            summary.Text += " (" + std::to_string(outcome.Confirmed) + " of " +
                            std::to_string(outcome.Confirmed + outcome.Refuted) +
                            " confirmed directly from the attacks)";
    } else if (outcome.NothingAnalysed)
        summary.Text = "Nothing was analysed";
    else
        summary.Text = "Extensions: incomplete";
    summary.Text += "; " + TimeText(outcome.Milliseconds);
    std::vector<std::string> limits = Limits(outcome);
    for (const std::string& limit : limits)
        summary.Text += "; " + limit;
    summary.Warning = !limits.empty();
    return summary;
}

} // namespace velmora
