#include "run/ExactExtensions.h"

#include <algorithm>

#include "model/Framework.h"
#include "model/RunControl.h"
#include "model/Theory.h"
#include "solver/Tasks.h"

namespace velmora {

namespace {

constexpr TSemantics kListed[3] = {TSemantics::Preferred, TSemantics::SemiStable,
                                   TSemantics::Stable};

// The labeling of an extension: IN its arguments, OUT those they attack.
std::unique_ptr<TProofLabeling> LabelingOf(const TTheory& theory, const TArgGraph& graph,
                                           const TExtension& extension) {
    auto labeling = std::make_unique<TProofLabeling>(theory);
    std::vector<const TArg*> in;
    std::vector<std::uint8_t> attacked(graph.Count(), 0);
    std::vector<const TArg*> out;
    for (std::uint32_t arg : extension) {
        in.push_back(theory.Args[arg]);
        for (std::uint32_t target : graph.Targets(arg))
            if (attacked[target] == 0) {
                attacked[target] = 1;
                out.push_back(theory.Args[target]);
            }
    }
    labeling->InSet.AddInOrder(in);
    labeling->OutSet.AddInOrder(out);
    return labeling;
}

bool KeysBefore(const NameSet& a, const NameSet& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const TArg* x, const TArg* y) { return x->OrderKey < y->OrderKey; });
}

bool LabelingBefore(const std::unique_ptr<TProofLabeling>& a,
                    const std::unique_ptr<TProofLabeling>& b) {
    if (KeysBefore(a->InSet, b->InSet))
        return true;
    if (KeysBefore(b->InSet, a->InSet))
        return false;
    return KeysBefore(a->OutSet, b->OutSet);
}

std::vector<const TArg*> ArgsOf(const NameSet& set) {
    return {set.begin(), set.end()};
}

} // namespace

TExactExtensions::TExactExtensions(const TTheory& theory, const TRunControl& control)
    : Theory(theory), Graph(FrameworkOfTheory(theory)), Control(control, &Stop) {
    Worker = std::thread([this] { Compute(); });
}

TExactExtensions::~TExactExtensions() {
    Stop = true;
    if (Worker.joinable())
        Worker.join();
}

void TExactExtensions::Compute() {
    Finished = true;
    for (int i = 0; i < 3 && Finished; ++i) {
        const TEnd end =
            EnumerateExtensions(Graph, kListed[i], Control, [&](const TExtension& extension) {
                if (Found[i].size() == kMaxExactExtensions) {
                    Capped[i] = true;
                    return false;
                }
                Found[i].push_back(extension);
                return true;
            });
        Finished = end == TEnd::Finished;
    }
    if (Finished)
        Done = true;
}

std::optional<TExactResult> TExactExtensions::Wait() {
    Worker.join();
    if (!Finished)
        return std::nullopt;
    TExactResult result;
    result.Finished = true;
    TExactList* lists[3] = {&result.Preferred, &result.SemiStable, &result.Stable};
    for (int i = 0; i < 3; ++i) {
        for (const TExtension& extension : Found[i])
            lists[i]->Labelings.push_back(LabelingOf(Theory, Graph, extension));
        std::sort(lists[i]->Labelings.begin(), lists[i]->Labelings.end(), LabelingBefore);
        lists[i]->Capped = Capped[i];
    }
    return result;
}

bool IsListed(const TProofLabeling& labeling, const TExactList& list) {
    const std::vector<const TArg*> in = ArgsOf(labeling.InSet);
    const std::vector<const TArg*> out = ArgsOf(labeling.OutSet);
    return std::any_of(list.Labelings.begin(), list.Labelings.end(), [&](const auto& exact) {
        return ArgsOf(exact->InSet) == in && ArgsOf(exact->OutSet) == out;
    });
}

} // namespace velmora
