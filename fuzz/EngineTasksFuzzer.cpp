// A small framework from the bytes, and every task of the SAT engine on it
// (every extension, the count, one extension, credulous and sceptical
// acceptance of every argument) under every semantics, checked against the
// definitions of the tests' reference, which share no code with the engine;
// each set checked on its own as an extension, and whether an exercise on
// the framework is worth solving, by the exercises' rules.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "SmallFramework.h"
#include "base/RunControl.h"
#include "exercises/WorthSolving.h"
#include "reference/Extensions.h"
#include "solver/ArgGraph.h"
#include "solver/Tasks.h"
#include "solver/Verify.h"

namespace {

using velmora::reference::TMask;
using velmora::reference::TSmallFramework;

// Pairs one semantics of the engine with the reference function that lists its extensions as bit
// masks, so the checks below need no branch on the semantics.
struct TSemanticsCase {
    velmora::TSemantics Semantics;
    // The order of the returned sets is not relied on: callers sort them before comparing or
    // searching.
    std::vector<TMask> (*Reference)(const TSmallFramework&);
};

// Both loops of the entry point walk this table, so a row added here is checked against the engine
// at once. WorthRef must agree too: a semantics without a case there is expected to be not worth
// solving.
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

// Aborts instead of using assert, so a failed check still stops the fuzzer in builds that define
// NDEBUG.
void Require(bool holds) {
    if (!holds)
        std::abort();
}

// Turns a list of argument ids into the reference's form, with bit a set for argument a: {0, 2}
// becomes 1 | 4 = 5, and the empty extension becomes 0. Every id must be below the width of TMask,
// or the shift is undefined.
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
    // Sorted once here because the list comparison and every binary_search below depend on it.
    std::sort(expected.begin(), expected.end());

    std::vector<TMask> listed;
    Require(velmora::EnumerateExtensions(graph, semantics.Semantics, control,
                                         [&](const velmora::TExtension& extension) {
                                             listed.push_back(MaskOf(extension));
                                             return true;
                                         }) == velmora::TEnd::Complete);
    // The engine may list sets in any order, so only the sorted lists are compared. They are not
    // deduplicated, so a set listed twice makes the lengths differ and fails.
    std::sort(listed.begin(), listed.end());
    Require(listed == expected);

    const velmora::TCount count = velmora::CountExtensions(graph, semantics.Semantics, control);
    // Compared as decimal text, so the engine's count is never narrowed to a machine integer.
    Require(count.Count.Decimal() == std::to_string(expected.size()));

    const velmora::TSomeExtension some =
        velmora::SomeExtension(graph, semantics.Semantics, control);
    // A semantics may have no extension at all, as stable can; then the engine must return none.
    Require(some.Extension.has_value() == !expected.empty());
    if (some.Extension)
        Require(std::binary_search(expected.begin(), expected.end(), MaskOf(*some.Extension)));

    for (int arg = 0; arg < af.Count; ++arg) {
        const auto in = [&](TMask set) { return velmora::reference::Has(set, arg); };
        const auto id = static_cast<std::uint32_t>(arg);
        const velmora::TDecision credulous =
            velmora::Credulous(graph, semantics.Semantics, id, control);
        // With no extensions any_of is false, so no argument may be credulously accepted.
        Require(credulous.Accepted == std::any_of(expected.begin(), expected.end(), in));
        // A witness is optional, but one that is given must be an extension containing the
        // argument. On a rejected argument any witness therefore fails, since no expected set
        // holds it.
        if (credulous.Witness)
            Require(
                in(MaskOf(*credulous.Witness)) &&
                std::binary_search(expected.begin(), expected.end(), MaskOf(*credulous.Witness)));
        const velmora::TDecision sceptical =
            velmora::Sceptical(graph, semantics.Semantics, id, control);
        // With no extensions all_of is true, so every argument must be sceptically accepted.
        Require(sceptical.Accepted == std::all_of(expected.begin(), expected.end(), in));
        // Here the witness is a counterexample: an extension that leaves the argument out.
        if (sceptical.Witness)
            Require(
                !in(MaskOf(*sceptical.Witness)) &&
                std::binary_search(expected.begin(), expected.end(), MaskOf(*sceptical.Witness)));
    }
}

// Each extension, and each set one argument away from one, checked on its
// own: an extension exactly when the definitions list it.
void CheckVerify(const TSemanticsCase& semantics, const TSmallFramework& af,
                 const velmora::TArgGraph& graph) {
    const velmora::TRunControl control;
    std::vector<TMask> expected = semantics.Reference(af);
    std::sort(expected.begin(), expected.end());
    // One checker serves every set below, so an answer that depended on earlier calls would show
    // up as a mismatch.
    velmora::TExtensionCheck check(graph, semantics.Semantics, control);
    auto verify = [&](TMask set) {
        velmora::TExtension extension;
        for (int a = 0; a < af.Count; ++a)
            if (velmora::reference::Has(set, a))
                extension.push_back(static_cast<std::uint32_t>(a));
        const std::optional<bool> is = check.IsExtension(extension);
        // A missing answer fails as well; has_value is tested first so that the optional is never
        // dereferenced empty.
        Require(is.has_value() && *is == std::binary_search(expected.begin(), expected.end(), set));
    };
    // The empty set is tried explicitly because the loop below does not run when there are no
    // extensions.
    verify(0);
    for (TMask extension : expected) {
        verify(extension);
        // Flipping one bit adds or removes one argument: with three arguments, 011 gives 010, 001
        // and 111. A neighbour may itself be an extension, so verify looks it up instead of
        // expecting a refusal.
        for (int a = 0; a < af.Count; ++a)
            verify(extension ^ (TMask{1} << a));
    }
}

// Whether an exercise on the framework is worth solving, by the rules the
// exercises keep: every argument attacks or is attacked, the answer is not
// trivial, and it lists at most kMostToList sets.
bool WorthRef(const TSmallFramework& af, velmora::TSemantics semantics) {
    using namespace velmora::reference;
    // Collects both ends of every attack; a self-attacker counts as touched. With three arguments
    // the full mask is (1 << 3) - 1 = 7, so an isolated argument leaves a gap and ends the check.
    TMask touched = 0;
    for (int b = 0; b < af.Count; ++b)
        if (af.AttackersOf[b] != 0)
            touched |= (TMask{1} << b) | af.AttackersOf[b];
    if (touched != (TMask{1} << af.Count) - 1)
        return false;
    auto fits = [](const std::vector<TMask>& sets) { return sets.size() <= velmora::kMostToList; };
    // Takes its list by value so that a reference result can be sorted directly, letting two
    // semantics be compared whatever order each lists its sets in.
    auto sorted = [](std::vector<TMask> sets) {
        std::sort(sets.begin(), sets.end());
        return sets;
    };
    const TMask grounded = GroundedRef(af)[0];
    switch (semantics) {
    case velmora::TSemantics::Grounded: {
        // Past the check above, touched means all arguments. In a chain a, b, c where each attacks
        // the next, grounded is {a, c} and b is attacked, so everything is decided: not worth
        // solving. Two mutual attackers decide nothing, which is refused too.
        const TMask decided = grounded | Attacked(af, grounded);
        return decided != 0 && decided != touched;
    }
    case velmora::TSemantics::Complete:
        return CompleteRef(af).size() >= 2 && fits(CompleteRef(af));
    case velmora::TSemantics::Preferred:
        return PreferredRef(af).size() >= 2 && fits(PreferredRef(af));
    case velmora::TSemantics::Stable:
        // Every stable extension is preferred, so bounding the preferred list bounds the stable
        // one as well. Having no stable extension counts as a difference.
        return fits(PreferredRef(af)) && sorted(StableRef(af)) != sorted(PreferredRef(af));
    case velmora::TSemantics::SemiStable:
        // Where stable extensions exist, the semi-stable ones are exactly those, so only
        // frameworks without any qualify. The same holds for stage below.
        return StableRef(af).empty() && fits(SemiStableRef(af));
    case velmora::TSemantics::Stage:
        return StableRef(af).empty() && fits(StageRef(af)) &&
               sorted(StageRef(af)) != sorted(SemiStableRef(af));
    case velmora::TSemantics::Ideal:
        return IdealRef(af)[0] != grounded;
    case velmora::TSemantics::Admissible:
        // The empty set is always admissible, so three sets mean at least two that are not empty.
        return AdmissibleRef(af).size() >= 3 && fits(AdmissibleRef(af));
    case velmora::TSemantics::Naive: {
        const std::vector<TMask> naive = NaiveRef(af);
        // At least one naive set must fail to be admissible, so that being maximal and
        // conflict-free is not the same as defending itself.
        const bool someUndefended = std::any_of(naive.begin(), naive.end(),
                                                [&](TMask set) { return !Admissible(af, set); });
        return naive.size() >= 2 && fits(naive) && someUndefended;
    }
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::vector<std::vector<std::uint32_t>> attackers;
    // Fills attackers as well as returning the reference's framework, so it must run before the
    // graph is built from them; both sides then describe the same attacks.
    const TSmallFramework af = velmora::fuzz::FrameworkOf(data, size, attackers);
    const velmora::TArgGraph graph(attackers);
    for (const TSemanticsCase& semantics : kSemantics) {
        CheckSemantics(semantics, af, graph);
        const velmora::TWorth worth =
            velmora::WorthSolving(graph, semantics.Semantics, velmora::TRunControl());
        // Worth is compared for every semantics in the table, including those WorthRef rejects by
        // default.
        Require(worth.End == velmora::TEnd::Complete &&
                worth.Worth == WorthRef(af, semantics.Semantics));
    }
    for (const TSemanticsCase& semantics : kSemantics) {
        const velmora::TSemantics checked = semantics.Semantics;
        // Only these four go through the set-by-set check, which makes 1 + n * (arguments + 1)
        // calls for n extensions: two extensions over three arguments take 9.
        if (checked == velmora::TSemantics::Complete || checked == velmora::TSemantics::Preferred ||
            checked == velmora::TSemantics::SemiStable || checked == velmora::TSemantics::Stable)
            CheckVerify(semantics, af, graph);
    }
    return 0;
}
