/*
 * Builds frameworks from a theory or from a reader's declarations and attacks. TFrameworkBuilder
 * stores attacks as they come, and Take removes the repeats in one pass at the end.
 */
#include "model/Framework.h"

#include "model/Theory.h"

namespace velmora {

void DropRepeatedAttacks(TFramework& framework) {
    // seen[a] == t + 1 while the attackers of t are gone through.
    std::vector<std::uint32_t> seen(framework.Count(), 0);
    // Stamping with target + 1 leaves 0 for "not seen yet" and spares clearing the marks between
    // targets; attackers {2, 5, 2} become {2, 5}.
    for (std::uint32_t target = 0; target < framework.Count(); ++target) {
        auto& attackers = framework.Attackers[target];
        std::size_t kept = 0;
        for (std::uint32_t attacker : attackers) {
            if (seen[attacker] == target + 1)
                continue;
            seen[attacker] = target + 1;
            attackers[kept++] = attacker;
        }
        attackers.resize(kept);
    }
}

TFramework FrameworkOfTheory(const TTheory& theory) {
    TFramework framework;
    framework.Names.reserve(theory.Args.Count());
    framework.Attackers.resize(theory.Args.Count());
    // Names follow Args order but Attackers is indexed by Id, so each Id must equal the argument's
    // place in Args.
    for (const TArg* arg : theory.Args) {
        const std::string& name = arg->Name;
        // Every stored name ends with the blank that closes the word.
        framework.Names.emplace_back(name, 0, name.empty() ? 0 : name.size() - 1);
        auto& attackers = framework.Attackers[arg->Id];
        attackers.reserve(arg->Attackers.Count());
        for (const TArg* attacker : arg->Attackers)
            attackers.push_back(attacker->Id);
    }
    return framework;
}

std::uint32_t TFrameworkBuilder::Declare(std::string_view name) {
    auto [position, added] = Index.Add(name);
    // Growing Attackers with each new name keeps it in step with the index, so a position fits
    // both.
    if (added)
        Attackers.emplace_back();
    return position;
}

void TFrameworkBuilder::AddAttack(std::uint32_t attacker, std::uint32_t attacked) {
    Attackers[attacked].push_back(attacker);
}

TFramework TFrameworkBuilder::Take() {
    TFramework framework;
    framework.Names = Index.TakeNames();
    framework.Attackers = std::move(Attackers);
    // A moved-from vector has unspecified contents; clearing makes it empty.
    Attackers.clear();
    DropRepeatedAttacks(framework);
    return framework;
}

} // namespace velmora
