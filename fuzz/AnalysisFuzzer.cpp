// Any bytes as the Input pane's text, run as a whole analysis with a small
// depth and combination bound. A watchdog asks the run to stop after a
// fraction of a second, so a slow input shows as a stop the run must obey
// at once; a run that does not stop in time is a finding. With the first
// byte's bit 0x40 the run also lists three semantics beside its panes, which
// on a theory of up to 12 arguments must be the extensions that the
// definitions of the tests' reference give.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Watchdog.h"
#include "base/Lines.h"
#include "base/Pane.h"
#include "model/Framework.h"
#include "model/Theory.h"
#include "reference/Extensions.h"
#include "run/AnalysisRun.h"

namespace {

using velmora::TSemantics;
using velmora::reference::TMask;
using velmora::reference::TSmallFramework;

struct TSemanticsCase {
    TSemantics Semantics;
    std::vector<TMask> (*Reference)(const TSmallFramework&);
};

const TSemanticsCase kSemantics[] = {
    {TSemantics::Grounded, velmora::reference::GroundedRef},
    {TSemantics::Complete, velmora::reference::CompleteRef},
    {TSemantics::Preferred, velmora::reference::PreferredRef},
    {TSemantics::Stable, velmora::reference::StableRef},
    {TSemantics::SemiStable, velmora::reference::SemiStableRef},
    {TSemantics::Stage, velmora::reference::StageRef},
    {TSemantics::Ideal, velmora::reference::IdealRef},
    {TSemantics::Admissible, velmora::reference::AdmissibleRef},
    {TSemantics::Naive, velmora::reference::NaiveRef},
    {TSemantics::Eager, velmora::reference::EagerRef},
    {TSemantics::CF2, velmora::reference::CF2Ref},
};
constexpr std::size_t kCases = sizeof kSemantics / sizeof kSemantics[0];
constexpr int kLargestChecked = 12;

// Three semantics, from a place the byte chooses.
std::vector<const TSemanticsCase*> Chosen(std::uint8_t byte) {
    std::vector<const TSemanticsCase*> chosen;
    for (std::size_t i = 0; i < 3; ++i)
        chosen.push_back(&kSemantics[(byte + i) % kCases]);
    return chosen;
}

void CheckLists(const velmora::TTheory& theory, const std::vector<const TSemanticsCase*>& chosen,
                const velmora::TRunOutcome& outcome) {
    if (outcome.Labellings.size() > chosen.size())
        std::abort();
    const velmora::TFramework framework = velmora::FrameworkOfTheory(theory);
    if (framework.Count() > static_cast<std::size_t>(kLargestChecked))
        return;
    TSmallFramework af;
    af.Count = static_cast<int>(framework.Count());
    for (const auto& attackers : framework.Attackers) {
        TMask mask = 0;
        for (std::uint32_t attacker : attackers)
            mask |= TMask{1} << attacker;
        af.AttackersOf.push_back(mask);
    }
    for (std::size_t i = 0; i < outcome.Labellings.size(); ++i) {
        const velmora::TSemanticsList& list = outcome.Labellings[i];
        if (list.Semantics != chosen[i]->Semantics)
            std::abort();
        if (list.End != velmora::TEnd::Complete || list.Capped)
            continue;
        std::vector<TMask> listed;
        for (const velmora::TExtension& extension : list.Extensions) {
            TMask mask = 0;
            for (std::uint32_t arg : extension)
                mask |= TMask{1} << arg;
            listed.push_back(mask);
        }
        std::vector<TMask> expected = chosen[i]->Reference(af);
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        if (listed != expected)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the depth and the trace switch.
    const int depth = data[0] % 12;
    const bool showTrace = (data[0] & 0x80) != 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::atomic<bool> stop{false};
    velmora::fuzz::TWatchdog watchdog(stop, std::chrono::milliseconds(300));

    velmora::TTheory theory("C");
    velmora::TRunInput input;
    input.Lines = velmora::SplitLines(text, velmora::TLineBreaks::LineFeed);
    input.Depth = depth;
    input.ShowTrace = showTrace;
    input.CombinationBound = 2000;
    input.TraceByteBudget = 1 << 20;
    std::vector<const TSemanticsCase*> chosen;
    if ((data[0] & 0x40) != 0 && size > 1)
        chosen = Chosen(data[1]);
    for (const TSemanticsCase* one : chosen)
        input.Semantics.push_back(one->Semantics);
    velmora::MemoryPane rephrased, trace, options, extensions;
    velmora::TRunPanes panes{rephrased, trace, options, extensions};
    velmora::TRunControl control(&stop, nullptr);
    velmora::TRunOutcome outcome = velmora::RunAnalysis(theory, input, panes, control);

    watchdog.Finish();

    if (outcome.Depth != depth)
        std::abort();
    if (extensions.Count() < 4 || extensions.Line(0) != "Grounded extension")
        std::abort();
    if (outcome.Stopped() != (extensions.Lines.back() == velmora::kRunStoppedLine))
        std::abort();
    CheckLists(theory, chosen, outcome);
    return 0;
}
