/*
 * Keeps a graph of named arguments and their attacks, with indexes by exact name, by order key and
 * by attack. AddAttack is built on FindOrAddArg, so an argument comes into being when it is first
 * named. Arguments are added at the end and leave only all together, which keeps each id equal to
 * the index in Args. The indexes refer to arguments by pointer, view or id, so ClearArgs and
 * TakeArgs empty them along with the arguments.
 */
#include "model/Theory.h"

#include "model/Labeling.h"
#include "model/NameCollator.h"

namespace velmora {

TArg::TArg(TTheory& theory, std::string name, std::string orderKey, std::uint32_t id,
           std::uint32_t nameClass)
    : Theory(&theory), Name(std::move(name)), OrderKey(std::move(orderKey)), Id(id),
      NameClass(nameClass) {}

TArg::~TArg() = default;

TTheory::TTheory(const std::string& locale) : Collation(std::make_unique<NameCollator>(locale)) {}

TTheory::~TTheory() = default;

TArg* TTheory::ArgOfName(std::string_view name) const {
    auto found = ByName.find(name);
    return found == ByName.end() ? nullptr : found->second;
}

TArg& TTheory::FindOrAddArg(std::string_view name) {
    if (TArg* existing = ArgOfName(name))
        return *existing;
    auto id = static_cast<std::uint32_t>(Owned.size());
    std::string key = Collation->Key(name);
    auto known = ClassOfKey.find(key);
    // An unseen key takes the next free number: names with the keys k, m, k get the classes 0, 1,
    // 0.
    auto nameClass =
        static_cast<std::uint32_t>(known == ClassOfKey.end() ? ClassOfKey.size() : known->second);
    auto arg = std::make_unique<TArg>(*this, std::string(name), std::move(key), id, nameClass);
    TArg* added = arg.get();
    Owned.push_back(std::move(arg));
    Args.Add(added);
    ByName.emplace(added->Name, added);
    // The map stores a view, so it has to point at the argument's own OrderKey; `key` was moved
    // from above.
    if (known == ClassOfKey.end())
        ClassOfKey.emplace(added->OrderKey, nameClass);
    return *added;
}

void TTheory::AddAttack(std::string_view attacker, std::string_view attacked) {
    TArg& target = FindOrAddArg(attacked);
    TArg& source = FindOrAddArg(attacker);
    // Both ends are recorded together, so one index of recorded attacks
    // answers both "already in Targets" and "already in Attackers".
    if (!AttackIndex.insert(AttackKey(source, target)).second)
        return;
    source.Targets.Add(&target);
    target.Attackers.Add(&source);
}

std::shared_ptr<void> TTheory::TakeArgs() {
    struct TTaken {
        // Freed last, after the keys that point into the arguments.
        std::vector<std::unique_ptr<TArg>> Owned;
        std::unordered_map<std::string_view, std::uint32_t> ClassOfKey;
        std::unordered_map<std::string, TArg*, NameHash, std::equal_to<>> ByName;
        std::unordered_set<std::uint64_t> AttackIndex;
    };
    auto taken = std::make_shared<TTaken>();
    taken->Owned.swap(Owned);
    taken->ClassOfKey.swap(ClassOfKey);
    taken->ByName.swap(ByName);
    taken->AttackIndex.swap(AttackIndex);
    Args.Items = {};
    ClassRank = {};
    return taken;
}

void TTheory::ClearArgs() {
    Args.Clear();
    ByName.clear();
    ClassOfKey.clear();
    AttackIndex.clear();
    // Old ranks would pass for current ones in ClassRanks once new arguments reached the same
    // number of classes.
    ClassRank = {};
    // Last, because the keys of ClassOfKey are views into these arguments.
    Owned.clear();
}

} // namespace velmora
