/*
 * Prepares a theory for the games by building its graph, names and grounded rounds, and translates
 * between typed names and ids. Stored names end in a blank that typed ones lack, so Find adds it
 * and TypedName drops the last character.
 */
#include "games/GameTheory.h"

#include "model/Framework.h"
#include "model/Theory.h"

namespace velmora {

std::optional<std::uint32_t> TGameTheory::Find(const std::string& name) const {
    const TArg* arg = Theory->ArgOfName(name + " ");
    if (arg == nullptr)
        return std::nullopt;
    return arg->Id;
}

std::string TGameTheory::TypedName(std::uint32_t arg) const {
    const std::string& stored = Theory->Args[arg]->Name;
    return stored.substr(0, stored.size() - 1);
}

std::optional<TGameTheory> GameTheoryOf(std::shared_ptr<const TTheory> theory,
                                        const TRunControl& control, TNaming naming) {
    TFramework framework = FrameworkOfTheory(*theory);
    TGameTheory game;
    game.Graph = TArgGraph(framework);
    // The names are moved out only after the graph has been built from the framework.
    game.Names = std::move(framework.Names);
    if (naming != nullptr)
        for (const TArg* arg : theory->Args)
            game.Names[arg->Id] = naming(arg->Name);
    game.Theory = std::move(theory);
    game.Rounds = ComputeGroundedRounds(game.Graph, control);
    if (game.Rounds.End == TEnd::Stopped)
        return std::nullopt;
    return game;
}

} // namespace velmora
