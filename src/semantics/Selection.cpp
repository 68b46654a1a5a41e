#include "semantics/Selection.h"

#include "semantics/Labeling.h"

namespace velmora {

namespace {

bool InRange(const TProofLabeling& labeling, const TArg& arg) {
    return labeling.InSet.Contains(arg) || labeling.OutSet.Contains(arg);
}

} // namespace

bool RangeIncludes(const TProofLabeling& x, const TProofLabeling& y) {
    for (const TArg* arg : y.InSet) {
        if (!InRange(x, *arg))
            return false;
    }
    for (const TArg* arg : y.OutSet) {
        if (!InRange(x, *arg))
            return false;
    }
    return true;
}

bool RangeStrictlyIncludes(const TProofLabeling& x, const TProofLabeling& y) {
    return RangeIncludes(x, y) && !RangeIncludes(y, x);
}

void SelectSemiStable(const TLabelings& preferred, std::vector<TProofLabeling*>& semiStable) {
    for (std::size_t e = 0; e < preferred.size(); ++e) {
        bool excluded = false;
        for (std::size_t f = 0; f < preferred.size() && !excluded; ++f)
            excluded = f != e && RangeStrictlyIncludes(*preferred[f], *preferred[e]);
        if (!excluded)
            semiStable.push_back(preferred[e].get());
    }
}

void SelectStable(const TTheory& theory, const TLabelings& preferred,
                  std::vector<TProofLabeling*>& stable) {
    for (const auto& extension : preferred) {
        bool labelsAll = true;
        for (const TArg* arg : theory.Args) {
            if (!InRange(*extension, *arg)) {
                labelsAll = false;
                break;
            }
        }
        if (labelsAll)
            stable.push_back(extension.get());
    }
}

} // namespace velmora
