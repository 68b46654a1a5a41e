// A small framework from the bytes, and every task of the SAT engine on it
// (every extension, the count, one extension, credulous and sceptical
// acceptance of every argument) under every semantics, checked against the
// definitions of the tests' reference, which share no code with the engine.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "SmallFramework.h"
#include "base/RunControl.h"
#include "reference/Extensions.h"
#include "solver/ArgGraph.h"
#include "solver/Tasks.h"

namespace {

using velmora::reference::TMask;
using velmora::reference::TSmallFramework;

struct TSemanticsCase {
    velmora::TSemantics Semantics;
    std::vector<TMask> (*Reference)(const TSmallFramework&);
};

const TSemanticsCase kSemantics[] = {
    {velmora::TSemantics::Grounded, velmora::reference::GroundedRef},
    {velmora::TSemantics::Complete, velmora::reference::CompleteRef},
    {velmora::TSemantics::Preferred, velmora::reference::PreferredRef},
    {velmora::TSemantics::Stable, velmora::reference::StableRef},
    {velmora::TSemantics::SemiStable, velmora::reference::SemiStableRef},
    {velmora::TSemantics::Stage, velmora::reference::StageRef},
    {velmora::TSemantics::Ideal, velmora::reference::IdealRef},
    {velmora::TSemantics::ConflictFree, velmora::reference::ConflictFreeRef},
    {velmora::TSemantics::Admissible, velmora::reference::AdmissibleRef},
    {velmora::TSemantics::Naive, velmora::reference::NaiveRef},
    {velmora::TSemantics::Eager, velmora::reference::EagerRef},
    {velmora::TSemantics::CF2, velmora::reference::CF2Ref},
    {velmora::TSemantics::Stage2, velmora::reference::Stage2Ref},
};

void Require(bool holds) {
    if (!holds)
        std::abort();
}

TMask MaskOf(const velmora::TExtension& extension) {
    TMask mask = 0;
    for (std::uint32_t arg : extension)
        mask |= TMask{1} << arg;
    return mask;
}

void CheckSemantics(const TSemanticsCase& semantics, const TSmallFramework& af,
                    const velmora::TArgGraph& graph) {
    const velmora::TRunControl control;
    std::vector<TMask> expected = semantics.Reference(af);
    std::sort(expected.begin(), expected.end());

    std::vector<TMask> listed;
    Require(velmora::EnumerateExtensions(graph, semantics.Semantics, control,
                                         [&](const velmora::TExtension& extension) {
                                             listed.push_back(MaskOf(extension));
                                             return true;
                                         }) == velmora::TEnd::Complete);
    std::sort(listed.begin(), listed.end());
    Require(listed == expected);

    const velmora::TCount count = velmora::CountExtensions(graph, semantics.Semantics, control);
    Require(count.Count.Decimal() == std::to_string(expected.size()));

    const velmora::TSomeExtension some =
        velmora::SomeExtension(graph, semantics.Semantics, control);
    Require(some.Extension.has_value() == !expected.empty());
    if (some.Extension)
        Require(std::binary_search(expected.begin(), expected.end(), MaskOf(*some.Extension)));

    for (int arg = 0; arg < af.Count; ++arg) {
        const auto in = [&](TMask set) { return velmora::reference::Has(set, arg); };
        const auto id = static_cast<std::uint32_t>(arg);
        const velmora::TDecision credulous =
            velmora::Credulous(graph, semantics.Semantics, id, control);
        Require(credulous.Accepted == std::any_of(expected.begin(), expected.end(), in));
        if (credulous.Witness)
            Require(
                in(MaskOf(*credulous.Witness)) &&
                std::binary_search(expected.begin(), expected.end(), MaskOf(*credulous.Witness)));
        const velmora::TDecision sceptical =
            velmora::Sceptical(graph, semantics.Semantics, id, control);
        Require(sceptical.Accepted == std::all_of(expected.begin(), expected.end(), in));
        if (sceptical.Witness)
            Require(
                !in(MaskOf(*sceptical.Witness)) &&
                std::binary_search(expected.begin(), expected.end(), MaskOf(*sceptical.Witness)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::vector<std::vector<std::uint32_t>> attackers;
    const TSmallFramework af = velmora::fuzz::FrameworkOf(data, size, attackers);
    const velmora::TArgGraph graph(attackers);
    for (const TSemanticsCase& semantics : kSemantics)
        CheckSemantics(semantics, af, graph);
    return 0;
}
