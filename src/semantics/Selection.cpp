#include "semantics/Selection.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "model/Labeling.h"

namespace velmora {

namespace {

bool InRange(const TProofLabeling& labeling, const TArg& arg) {
    return labeling.InSet.Contains(arg) || labeling.OutSet.Contains(arg);
}

} // namespace

// A range strictly includes another exactly when it includes it and is
// larger, counting names equal when case is ignored as one. So each range is
// made once into a sorted list of such classes, with a 64-bit summary of it,
// and an extension is compared only with larger ranges whose summary covers
// its own: equal ranges, the common case, are never compared at all.
void SelectSemiStable(const TLabelings& preferred, std::vector<TProofLabeling*>& semiStable) {
    struct TRange {
        std::vector<std::uint32_t> Classes;
        std::uint64_t Summary = 0;
    };
    std::vector<TRange> ranges(preferred.size());
    for (std::size_t e = 0; e < preferred.size(); ++e) {
        TRange& range = ranges[e];
        for (const NameSet* set : {&preferred[e]->InSet, &preferred[e]->OutSet}) {
            for (const TArg* arg : *set)
                range.Classes.push_back(arg->NameClass);
        }
        std::sort(range.Classes.begin(), range.Classes.end());
        range.Classes.erase(std::unique(range.Classes.begin(), range.Classes.end()),
                            range.Classes.end());
        for (std::uint32_t cls : range.Classes)
            range.Summary |= std::uint64_t{1} << (cls % 64);
    }
    // Positions from the largest range down.
    std::vector<std::size_t> bySize(preferred.size());
    std::iota(bySize.begin(), bySize.end(), 0);
    std::stable_sort(bySize.begin(), bySize.end(), [&](std::size_t a, std::size_t b) {
        return ranges[a].Classes.size() > ranges[b].Classes.size();
    });
    std::vector<std::uint8_t> excluded(preferred.size(), 0);
    for (std::size_t at = 0; at < bySize.size(); ++at) {
        const TRange& e = ranges[bySize[at]];
        for (std::size_t before = 0; before < at; ++before) {
            const TRange& f = ranges[bySize[before]];
            if (f.Classes.size() == e.Classes.size())
                break;
            if ((e.Summary & ~f.Summary) == 0 &&
                std::includes(f.Classes.begin(), f.Classes.end(), e.Classes.begin(),
                              e.Classes.end())) {
                excluded[bySize[at]] = 1;
                break;
            }
        }
    }
    for (std::size_t e = 0; e < preferred.size(); ++e) {
        if (!excluded[e])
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
