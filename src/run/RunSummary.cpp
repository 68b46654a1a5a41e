/*
 * Turns a run's outcome into one line of text and a warning flag. Summarize picks the opening
 * words by how far the run came, adds the time, then joins on the texts that Limits gathers from
 * the events, with "; " between the parts. Limits asks LimitText for each event, which hands the
 * longer wordings to helpers and answers an empty string for a kind that is to stay out of the
 * line. The outcome is only read, so a summary can be made before the run has noted its stop.
 */
#include "run/RunSummary.h"

#include <cstdio>
#include <vector>

#include "run/ExactExtensions.h"
#include "run/Report.h"
#include "run/RunOutcome.h"
#include "semantics/Preferred.h"
#include "solver/SemanticsNames.h"

namespace velmora {

namespace {

// An argument's name as the user typed it: without the blank every stored
// name ends with, and cut short when it would swamp the line (never inside
// a UTF-8 sequence).
std::string ShownName(const std::string& stored) {
    constexpr std::size_t kLongest = 60;
    std::string name = stored;
    // Taken off before the length test, so a name of exactly 60 bytes plus its blank is still
    // shown whole.
    if (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (name.size() <= kLongest)
        return name;
    std::size_t cut = kLongest;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
    // starts it. With a two-byte character at bytes 59 and 60, the cut falls from 60 to 59 and the
    // character is dropped whole.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    name.resize(cut);
    return name + "...";
}

std::string SearchName(const TLimitEvent& cut) {
    return std::string(cut.FirstKind == TSearchKind::Proof ? "the proof search of "
                                                           : "the refutation search of ") +
           ShownName(cut.FirstArgument);
}

// The lists that stop at the cap, with their true lengths where known:
// "1,000 of 8,192 preferred".
std::string CappedLists(const TRunOutcome& outcome) {
    std::string text;
    const std::pair<const char*, const TExtensionList*> lists[] = {
        {"preferred", &outcome.Preferred},
        {"semi-stable", &outcome.SemiStable},
        {"stable", &outcome.Stable},
    };
    for (const auto& [name, list] : lists) {
        if (!list->Capped)
            continue;
        text += text.empty() ? "" : ", ";
        text += CountText(kMaxExactExtensions) + " of " +
                (list->Total ? CountText(*list->Total) : std::string("more")) + " " + name;
    }
    // These entries carry the semantics' code and the word "labellings", which tells them from the
    // three lists above when both stand in one text.
    for (const TSemanticsList& list : outcome.Labellings) {
        if (!list.Capped)
            continue;
        text += text.empty() ? "" : ", ";
        text += CountText(kMaxExactExtensions) + " of " +
                (list.Total ? CountText(*list.Total) : std::string("more")) + " " +
                std::string(NameOf(list.Semantics).Code) + " labellings";
    }
    return text;
}

std::string TimeText(std::int64_t milliseconds) {
    // Whole milliseconds below one second, then seconds with one decimal: 999 gives "999 ms", 1500
    // gives "1.5 s".
    if (milliseconds < 1000)
        return std::to_string(milliseconds) + " ms";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(milliseconds) / 1000.0);
    return text;
}

std::string DepthLimit(const TRunOutcome& outcome, const TLimitEvent& cut) {
    // With a count of one, FirstArgument is the only search cut, so the text names it outright;
    // otherwise it gives the number and the first.
    if (cut.Count == 1)
        return "Depth " + std::to_string(outcome.Depth) + " was not sufficient for a search of " +
               ShownName(cut.FirstArgument) + ": raise Depth";
    return "Depth " + std::to_string(outcome.Depth) + " was not sufficient for " +
           std::to_string(cut.Count) + " searches, the first of " + ShownName(cut.FirstArgument) +
           ": raise Depth";
}

std::string CombinationLimit(const TLimitEvent& cut) {
    if (cut.Count == 1)
        return "the defence combination bound cut " + SearchName(cut);
    return "the defence combination bound cut " + std::to_string(cut.Count) +
           " searches, the first " + SearchName(cut);
}

std::string StopLimit(const TRunOutcome& outcome) {
    std::string stop = outcome.MemoryExceeded() ? "stopped at the memory bound" : "stopped";
    // StoppedWhile has a meaning only together with NothingAnalysed, so the phrase is added under
    // that test: "stopped while reading the theory".
    if (outcome.NothingAnalysed)
        stop += " while " + outcome.StoppedWhile;
    return stop;
}

// The words for one limit of the run; empty for one that cuts no result.
std::string LimitText(const TRunOutcome& outcome, const TLimitEvent& event) {
    // There is no default label, so a compiler that checks enum switches can point out a new
    // TLimit without a case. Without one, its event would reach the empty return and go unsaid.
    switch (event.Kind) {
    case TLimit::Depth:
        return DepthLimit(outcome, event);
    case TLimit::Combinations:
        return CombinationLimit(event);
    case TLimit::Ambiguous:
        return std::to_string(outcome.AmbiguousArgs) +
               " dialectically ambiguous arguments are too many for the preferred extensions (at "
               "most " +
               std::to_string(kMaxAmbiguousArgs) + ")";
    case TLimit::OptionsCut:
        return "the Options pane was cut at its size bound";
    case TLimit::ListCap:
        return "the lists stop at their cap of " + std::to_string(kMaxExactExtensions) + ": " +
               CappedLists(outcome) + " shown";
    case TLimit::EngineTime:
        // Integer division gives whole seconds: a bound of 2500 ms reads as "2 s".
        return "the engine had no lists within " +
               std::to_string(outcome.EngineTime.count() / 1000) + " s";
    case TLimit::Stopped:
    case TLimit::MemoryBound:
        return StopLimit(outcome);
    // A cut trace leaves the results whole, so its empty text keeps it out of the line and of the
    // warning.
    case TLimit::TraceCut:
        break;
    }
    return {};
}

// Keeps the order of outcome.Limits, where the stop kinds come last in TLimit; a stop added below
// goes to the end as well, so it closes the line either way.
std::vector<std::string> Limits(const TRunOutcome& outcome) {
    std::vector<std::string> limits;
    for (const TLimitEvent& event : outcome.Limits) {
        std::string text = LimitText(outcome, event);
        if (!text.empty())
            limits.push_back(std::move(text));
    }
    // A run stopped before its end notes the stop as it reports; one whose
    // outcome is read before that still says it.
    if (outcome.Stopped() && outcome.Limit(TLimit::Stopped) == nullptr &&
        outcome.Limit(TLimit::MemoryBound) == nullptr)
        limits.push_back(StopLimit(outcome));
    return limits;
}

} // namespace

// Wraps the member for callers that include only RunSummary.h, where TRunOutcome is declared but
// not defined.
bool ResultsCut(const TRunOutcome& outcome) {
    return outcome.ResultsCut();
}

// A list's length as the summary gives it: the true count where known, and
// "1000 or more" for a capped list without one.
std::string ListCount(const TExtensionList& list) {
    if (list.Capped)
        return list.Total ? std::to_string(*list.Total)
                          : std::to_string(list.Labelings.size()) + " or more";
    return std::to_string(list.Labelings.size());
}

// After a depth cut the lists count only the labelings the engine
// confirmed; the others listed are no extensions, and are counted apart.
std::string CheckedCounts(const TRunOutcome& outcome) {
    // Counts list entries, so a labeling refuted in two lists adds two.
    std::size_t refuted = 0;
    for (const TExtensionList* list : {&outcome.Preferred, &outcome.SemiStable, &outcome.Stable})
        refuted += list->Refuted();
    std::string text = "Extensions: " + std::to_string(outcome.Preferred.Confirmed()) +
                       " preferred, " + std::to_string(outcome.SemiStable.Confirmed()) +
                       " semi-stable, " + std::to_string(outcome.Stable.Confirmed()) + " stable";
    if (refuted == 0)
        return text + ", all confirmed directly from the attacks";
    return text + " confirmed directly from the attacks, and " + std::to_string(refuted) +
           " more listed that are none (the depth cut the searches that gave them)";
}

TRunSummary Summarize(const TRunOutcome& outcome) {
    TRunSummary summary;
    // Checked is tested first because the plain counts of the next branch would include labelings
    // that the engine refuted.
    if (outcome.ExtensionsListed && outcome.Checked) {
        summary.Text = CheckedCounts(outcome);
    } else if (outcome.ExtensionsListed) {
        summary.Text = std::string(outcome.ExactExtensions()
                                       ? "Extensions computed directly from the attacks: "
                                       : "Extensions: ") +
                       ListCount(outcome.Preferred) + " preferred, " +
                       ListCount(outcome.SemiStable) + " semi-stable, " +
                       ListCount(outcome.Stable) + " stable";
    } else if (outcome.NothingAnalysed)
        summary.Text = "Nothing was analysed";
    else
        summary.Text = "Extensions: incomplete";
    summary.Text += "; " + TimeText(outcome.Milliseconds);
    std::vector<std::string> limits = Limits(outcome);
    for (const std::string& limit : limits)
        summary.Text += "; " + limit;
    // Follows the texts, so the flag is raised exactly when the line names a limit; a run whose
    // only event is TraceCut has neither.
    summary.Warning = !limits.empty();
    return summary;
}

} // namespace velmora
