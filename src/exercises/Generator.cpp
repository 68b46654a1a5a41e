/*
 * Draws random theories from one seeded stream until WorthSolving accepts one, the run is stopped
 * or the tries are used up. RandomTheory draws the attacks pair by pair and then links arguments
 * left alone. Since each draw advances the shared stream, the order of the draws is part of the
 * result: changing it changes the theory that a seed gives.
 */
#include "exercises/Generator.h"

#include <algorithm>

#include "exercises/ExerciseSemantics.h"
#include "exercises/SeededRandom.h"
#include "exercises/WorthSolving.h"
#include "solver/ArgGraph.h"

namespace velmora {

namespace {

// The style depends on the total, not on the argument, so the two are not mixed: 26 arguments run
// from a to z, 27 from a1 to a27.
std::string ArgumentName(std::uint32_t arg, std::uint32_t args) {
    if (args <= 26)
        return std::string(1, static_cast<char>('a' + arg));
    return "a" + std::to_string(arg + 1);
}

// Gives every argument that neither attacks nor is attacked an attacker
// drawn from the others: an argument alone is IN everywhere and teaches
// nothing.
void LinkLoneArguments(TSeededRandom& random, TFramework& framework) {
    const auto args = static_cast<std::uint32_t>(framework.Count());
    // With fewer than two arguments there is no other one to draw an attacker from.
    if (args < 2)
        return;
    std::vector<std::uint8_t> attacks(args, 0);
    for (const auto& attackers : framework.Attackers)
        for (std::uint32_t attacker : attackers)
            attacks[attacker] = 1;
    for (std::uint32_t arg = 0; arg < args; ++arg) {
        if (attacks[arg] != 0 || !framework.Attackers[arg].empty())
            continue;
        // Draws among the args - 1 others and steps over arg itself: for arg 1 of 4, the draws 0,
        // 1, 2 become 0, 2, 3.
        auto attacker = static_cast<std::uint32_t>(random.Below(args - 1));
        attacker += attacker >= arg ? 1 : 0;
        framework.Attackers[arg].push_back(attacker);
        // The attacker is no longer alone, so if its own turn is still to come it gets no extra
        // link.
        attacks[attacker] = 1;
    }
}

} // namespace

TFramework RandomTheory(TSeededRandom& random, std::uint32_t args) {
    // About 1.5 attacks per argument: (args - 1) pairs per argument, each an
    // attack with chance 1.5 / (args - 1), in thousandths, at most 0.3.
    const std::uint64_t perMille = args <= 1 ? 0 : std::min<std::uint64_t>(300, 1500 / (args - 1));
    TFramework framework;
    framework.Attackers.resize(args);
    for (std::uint32_t arg = 0; arg < args; ++arg)
        framework.Names.push_back(ArgumentName(arg, args));
    for (std::uint32_t attacked = 0; attacked < args; ++attacked)
        for (std::uint32_t attacker = 0; attacker < args; ++attacker) {
            // The division is whole: 6 arguments give 1500 / 5 = 300 thousandths, 16 give 100, and
            // 100 give 15. Both loops run in a fixed order, which keeps the draws repeatable.
            const bool attack =
                attacker == attacked ? random.Chance(1, 16) : random.Chance(perMille, 1000);
            if (attack)
                framework.Attackers[attacked].push_back(attacker);
        }
    LinkLoneArguments(random, framework);
    return framework;
}

TGenerated GenerateExercise(TSemantics semantics, std::uint32_t args, std::uint64_t seed,
                            const TRunControl& control) {
    // One stream serves all tries. Seeding inside the loop would draw the same theory again each
    // time.
    TSeededRandom random(seed);
    TGenerated generated;
    while (generated.Tries < kExerciseTries) {
        ++generated.Tries;
        TFramework framework = RandomTheory(random, args);
        const TWorth worth = WorthSolving(TArgGraph(framework), semantics, control);
        // A stopped judgement says nothing about the theory's worth, so it is tested first and no
        // framework is returned.
        if (worth.End == TEnd::Stopped) {
            generated.End = TEnd::Stopped;
            return generated;
        }
        if (worth.Worth) {
            generated.Framework = std::move(framework);
            return generated;
        }
    }
    // The tries ran out: End is still Complete and Framework is empty, which tells this case from
    // a stopped run.
    return generated;
}

std::string ExerciseQuestion(TSemantics semantics) {
    const std::string word(SemanticsWord(semantics));
    const std::string noun(MemberNoun(semantics));
    if (HasOneExtension(semantics))
        return "Find the " + word + " " + noun + " of this theory.";
    return "Find the " + word + " " + noun + "s of this theory, one per line.";
}

} // namespace velmora
