#include "dialectic/NameClasses.h"

#include <algorithm>

#include "model/Theory.h"

namespace velmora {

TNameClasses::TNameClasses(const TTheory& theory) {
    const std::size_t count = theory.Args.Count();
    ClassOf.assign(count, 0);
    Sorted.assign(theory.Args.begin(), theory.Args.end());
    std::sort(Sorted.begin(), Sorted.end(),
              [](const TArg* a, const TArg* b) { return a->OrderKey < b->OrderKey; });
    for (std::size_t i = 0; i < Sorted.size(); ++i) {
        if (i == 0 || Sorted[i]->OrderKey != Sorted[i - 1]->OrderKey) {
            Start.push_back(static_cast<std::uint32_t>(i));
            Size.push_back(0);
        }
        ClassOf[Sorted[i]->Id] = static_cast<std::uint32_t>(Size.size() - 1);
        ++Size.back();
    }
    Scratch.assign(Size.size(), kNoMark);
    OtherScratch.assign(Size.size(), kNoMark);
}

std::uint32_t TNameClasses::Of(const TArg& arg) const {
    return ClassOf[arg.Id];
}

} // namespace velmora
