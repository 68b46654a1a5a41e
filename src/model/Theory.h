#pragma once
// The argumentation theory: named arguments and the attack relation, stored
// at both ends. Names are byte strings, the word as typed plus one blank, and
// the theory compares them exactly.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velmora {

class NameCollator;
class TArg;
class TProofLabeling;
class TTheory;

// Arguments read and never changed, in an order of their own.
using TConstArgs = std::vector<const TArg*>;

// What a list of labelings owns.
using TLabelings = std::vector<std::unique_ptr<TProofLabeling>>;

// An ordered list of references to arguments; it never owns them. A const
// list hands out const arguments.
class TArgs {
public:
    std::size_t Count() const { return Items.size(); }
    const TArg* operator[](std::size_t index) const { return Items[index]; }
    TArg* operator[](std::size_t index) { return Items[index]; }
    void Add(TArg* arg) { Items.push_back(arg); }
    void Clear() { Items.clear(); }
    bool Empty() const { return Items.empty(); }

    const TArg* const* begin() const { return Items.data(); }
    const TArg* const* end() const { return Items.data() + Items.size(); }
    TArg* const* begin() { return Items.data(); }
    TArg* const* end() { return Items.data() + Items.size(); }

    std::vector<TArg*> Items;
};

class TArg {
public:
    TArg(TTheory& theory, std::string name, std::string orderKey, std::uint32_t id,
         std::uint32_t nameClass);
    ~TArg();
    TArg(const TArg&) = delete;
    TArg& operator=(const TArg&) = delete;

    const TTheory* Theory; // the theory that owns the argument
    const std::string Name;
    TArgs Attackers;
    TArgs Targets;
    TLabelings Options;
    TLabelings PreviousOptions;

    // The name's place in the case-ignoring order of name sets, computed once
    // when the argument is created (see NameCollator); name sets compare
    // these keys instead of calling the collator.
    const std::string OrderKey;
    // Position in the theory's Args: the order of creation.
    const std::uint32_t Id;
    // The arguments whose names are equal when letter case is ignored (equal
    // OrderKey) share this number, dense from 0 in the order in which the
    // theory first met each name; computed once when the argument is created.
    // Whatever compares names ignoring case compares these.
    const std::uint32_t NameClass;
};

class TTheory {
public:
    // `locale` names the collation locale for name sets; empty means the
    // user's locale from the environment.
    explicit TTheory(const std::string& locale = {});
    ~TTheory();
    TTheory(const TTheory&) = delete;
    TTheory& operator=(const TTheory&) = delete;

    // The argument named exactly `name`, created at the end of Args if new.
    TArg& FindOrAddArg(std::string_view name);
    // Records that `attacker` attacks `attacked`; a repeated attack changes
    // nothing.
    void AddAttack(std::string_view attacker, std::string_view attacked);
    // Releases every argument with its lists and options.
    void ClearArgs();
    // Empties the theory as ClearArgs does, at once, and hands over what its
    // arguments held: freeing that, which takes long for a large theory, is
    // left to whoever holds the result, when it holds nobody up.
    std::shared_ptr<void> TakeArgs();

    // Whether `attacker` attacks `attacked`: the same answer as looking the
    // attacker up in attacked.Attackers, from an index.
    bool Attacks(const TArg& attacker, const TArg& attacked) const {
        return AttackIndex.contains(AttackKey(attacker, attacked));
    }

    // The argument named exactly `name`, or nullptr, found through an index:
    // the first argument of Args with exactly that name.
    TArg* ArgOfName(std::string_view name) const;

    const NameCollator& Collator() const { return *Collation; }

    // How many name classes the arguments have (TArg::NameClass < this).
    std::size_t NameClassCount() const { return ClassOfKey.size(); }

    // Each name class's place among the classes in the order of name sets,
    // by TArg::NameClass, as SetClassRanks gave it (see RankNameClasses);
    // empty until then, and again once an argument of a new class is added,
    // since the ranks then no longer cover every class.
    std::span<const std::uint32_t> ClassRanks() const {
        if (ClassRank.size() != ClassOfKey.size())
            return {};
        return ClassRank;
    }
    void SetClassRanks(std::vector<std::uint32_t> ranks) { ClassRank = std::move(ranks); }

    TArgs Args;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };

    std::unique_ptr<NameCollator> Collation;
    std::vector<std::unique_ptr<TArg>> Owned;
    std::unordered_map<std::string, TArg*, NameHash, std::equal_to<>> ByName;
    // Keyed by the OrderKey of the class's first argument, which outlives
    // the entry.
    std::unordered_map<std::string_view, std::uint32_t> ClassOfKey;
    std::vector<std::uint32_t> ClassRank;
    static std::uint64_t AttackKey(const TArg& attacker, const TArg& attacked) {
        return std::uint64_t{attacker.Id} << 32 | attacked.Id;
    }
    std::unordered_set<std::uint64_t> AttackIndex;
};

} // namespace velmora
