#include "dialectic/NameClasses.h"

#include "model/Theory.h"

namespace velmora {

TNameClasses::TNameClasses(const TTheory& theory) {
    // The arguments grouped by the name class each got at its creation, in
    // the order of creation within a class.
    const std::size_t classes = theory.NameClassCount();
    Start.assign(classes, 0);
    Size.assign(classes, 0);
    for (const TArg* arg : theory.Args)
        ++Size[arg->NameClass];
    for (std::size_t c = 1; c < classes; ++c)
        Start[c] = Start[c - 1] + Size[c - 1];
    Sorted.assign(theory.Args.Count(), nullptr);
    std::vector<std::uint32_t> next = Start;
    for (const TArg* arg : theory.Args)
        Sorted[next[arg->NameClass]++] = arg;
    Scratch.assign(classes, kNoMark);
    OtherScratch.assign(classes, kNoMark);
    InScratch.assign(classes, kNoMark);
}

} // namespace velmora
