/*
 * Renumbers a framework's arguments to dense ids and keeps two views of them in step: the attack
 * graph for the engine and a TTheory for the names. The constructor builds everything, and the
 * other methods only read it. One id indexes Names, Positions, Rank and the theory's Args alike.
 * Rank, taken from the theory's order keys, is what sorts sets for showing and comparing.
 */
#include "exercises/Exercise.h"

#include <algorithm>
#include <numeric>

#include "model/Theory.h"
#include "model/ThreeValued.h"

namespace velmora {

namespace {

// An argument that only a blank statement could have made.
bool Unnameable(const TFramework& framework, std::uint32_t position,
                const std::vector<std::uint8_t>& attacks) {
    // All three conditions count: a nameless argument that attacks or is attacked has to stay, or
    // its attacks would be lost.
    return framework.Names[position].empty() && framework.Attackers[position].empty() &&
           attacks[position] == 0;
}

// Indexing Args by id works because the constructor adds the names to the theory in id order.
std::vector<const TArg*> ArgsOf(const TTheory& theory, const TExtension& set) {
    std::vector<const TArg*> args;
    args.reserve(set.size());
    for (std::uint32_t arg : set)
        args.push_back(theory.Args[arg]);
    return args;
}

} // namespace

TExercise::TExercise(const TFramework& framework, const std::string& locale)
    : NameTheory(std::make_unique<TTheory>(locale)) {
    std::vector<std::uint8_t> attacks(framework.Count(), 0);
    for (const auto& attackers : framework.Attackers)
        for (std::uint32_t attacker : attackers)
            attacks[attacker] = 1;
    // UINT32_MAX marks an argument that was left out. It is not used as an index below, since such
    // an argument attacks nothing and so stands in no attacker list.
    std::vector<std::uint32_t> idOf(framework.Count(), UINT32_MAX);
    for (std::uint32_t position = 0; position < framework.Count(); ++position) {
        if (Unnameable(framework, position, attacks))
            continue;
        idOf[position] = static_cast<std::uint32_t>(Names.size());
        Names.push_back(framework.Names[position]);
        Positions.push_back(position);
        // The same trailing blank is put on names in AddAttack and in Find, so all of them hand
        // the theory one spelling. The theory's ids match ours as long as each name is new to it
        // here.
        NameTheory->FindOrAddArg(Names.back() + ' ');
    }
    std::vector<std::vector<std::uint32_t>> attackers(Names.size());
    // Attackers are translated from positions to ids: if position 1 was left out, position 2 is id
    // 1, and its attack on position 0 is stored as attackers[0] = {1}.
    for (std::uint32_t id = 0; id < Names.size(); ++id)
        for (std::uint32_t attacker : framework.Attackers[Positions[id]]) {
            attackers[id].push_back(idOf[attacker]);
            NameTheory->AddAttack(Names[idOf[attacker]] + ' ', Names[id] + ' ');
        }
    Attacks = TArgGraph(attackers);

    std::vector<std::uint32_t> order(Names.size());
    std::iota(order.begin(), order.end(), 0U);
    // The stable sort leaves arguments with equal keys in id order, so the ranks are the same on
    // each run.
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return NameTheory->Args[a]->OrderKey < NameTheory->Args[b]->OrderKey;
    });
    Rank.resize(Names.size());
    // Inverts the order: from {2, 0, 1} comes Rank = {1, 2, 0}. Later comparisons then need two
    // lookups instead of comparing keys.
    for (std::uint32_t place = 0; place < order.size(); ++place)
        Rank[order[place]] = place;
}

TExercise::~TExercise() = default;

std::optional<std::uint32_t> TExercise::Find(std::string_view name) const {
    const TArg* arg = NameTheory->ArgOfName(std::string(name) + ' ');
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

bool TExercise::ListedBefore(const TExtension& a, const TExtension& b) const {
    const std::vector<std::uint32_t> first = Ordered(a);
    const std::vector<std::uint32_t> second = Ordered(b);
    // A set whose names begin another's comes first: "a" before "a c", and the empty set before
    // both.
    return std::lexicographical_compare(
        first.begin(), first.end(), second.begin(), second.end(),
        [this](std::uint32_t x, std::uint32_t y) { return Rank[x] < Rank[y]; });
}

TExtension TExercise::AttackedBy(const TExtension& set) const {
    // Flags make an argument with several attackers in the set appear once, and reading them by id
    // gives the ascending order that a TExtension needs.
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

std::string TExercise::Text(const TExtension& in, const TExtension* out,
                            const TExtension* undec) const {
    TThreeValued labelling;
    labelling.In.AddInOrder(ArgsOf(*NameTheory, in));
    if (out != nullptr)
        labelling.Out.AddInOrder(ArgsOf(*NameTheory, *out));
    if (undec != nullptr)
        labelling.Undec.AddInOrder(ArgsOf(*NameTheory, *undec));
    return ThreeValuedText(labelling);
}

std::string TExercise::LabelingText(const TExtension& in) const {
    const TExtension out = AttackedBy(in);
    return Text(in, &out);
}

} // namespace velmora
