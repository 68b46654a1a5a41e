#include "exercises/Exercise.h"

#include <algorithm>
#include <numeric>

#include "model/Labeling.h"
#include "model/Theory.h"

namespace velmora {

namespace {

// An argument that only a blank statement could have made.
bool Unnameable(const TFramework& framework, std::uint32_t position,
                const std::vector<std::uint8_t>& attacks) {
    return framework.Names[position].empty() && framework.Attackers[position].empty() &&
           attacks[position] == 0;
}

std::vector<const TArg*> ArgsOf(const TTheory& theory, const TExtension& set) {
    std::vector<const TArg*> args;
    args.reserve(set.size());
    for (std::uint32_t arg : set)
        args.push_back(theory.Args[arg]);
    return args;
}

} // namespace

TExercise::TExercise(const TFramework& framework, const std::string& locale)
    : Theory(std::make_unique<TTheory>(locale)) {
    std::vector<std::uint8_t> attacks(framework.Count(), 0);
    for (const auto& attackers : framework.Attackers)
        for (std::uint32_t attacker : attackers)
            attacks[attacker] = 1;
    std::vector<std::uint32_t> idOf(framework.Count(), UINT32_MAX);
    for (std::uint32_t position = 0; position < framework.Count(); ++position) {
        if (Unnameable(framework, position, attacks))
            continue;
        idOf[position] = static_cast<std::uint32_t>(Names.size());
        Names.push_back(framework.Names[position]);
        Positions.push_back(position);
        Theory->FindOrAddArg(Names.back() + ' ');
    }
    std::vector<std::vector<std::uint32_t>> attackers(Names.size());
    for (std::uint32_t id = 0; id < Names.size(); ++id)
        for (std::uint32_t attacker : framework.Attackers[Positions[id]]) {
            attackers[id].push_back(idOf[attacker]);
            Theory->AddAttack(Names[idOf[attacker]] + ' ', Names[id] + ' ');
        }
    Attacks = TArgGraph(attackers);

    std::vector<std::uint32_t> order(Names.size());
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return Theory->Args[a]->OrderKey < Theory->Args[b]->OrderKey;
    });
    Rank.resize(Names.size());
    for (std::uint32_t place = 0; place < order.size(); ++place)
        Rank[order[place]] = place;
}

TExercise::~TExercise() = default;

std::optional<std::uint32_t> TExercise::Find(std::string_view name) const {
    const TArg* arg = Theory->ArgOfName(std::string(name) + ' ');
    if (arg == nullptr)
        return std::nullopt;
    return arg->Id;
}

std::vector<std::uint32_t> TExercise::Ordered(const TExtension& set) const {
    std::vector<std::uint32_t> ordered = set;
    std::sort(ordered.begin(), ordered.end(),
              [this](std::uint32_t a, std::uint32_t b) { return Rank[a] < Rank[b]; });
    return ordered;
}

TExtension TExercise::AttackedBy(const TExtension& set) const {
    std::vector<std::uint8_t> attacked(Count(), 0);
    for (std::uint32_t arg : set)
        for (std::uint32_t target : Attacks.Targets(arg))
            attacked[target] = 1;
    TExtension out;
    for (std::uint32_t arg = 0; arg < Count(); ++arg)
        if (attacked[arg] != 0)
            out.push_back(arg);
    return out;
}

std::string TExercise::Text(const TExtension& in) const {
    return Text(in, {});
}

std::string TExercise::Text(const TExtension& in, const TExtension& out) const {
    TProofLabeling labeling(*Theory);
    labeling.InSet.AddInOrder(ArgsOf(*Theory, in));
    labeling.OutSet.AddInOrder(ArgsOf(*Theory, out));
    return labeling.DisplayText();
}

} // namespace velmora
