#pragma once
// A set of argument names in ascending order under the case-ignoring order of
// the user's locale. A name already present (equal when case is ignored) is
// not added again; the set keeps the name in the case it was first added.
//
// The set holds the arguments whose names it holds, so a name is compared by
// the key its argument computed once (TArg::OrderKey), never by the collator.
// Each entry carries the key's first eight bytes as an integer, which settles
// almost every comparison without leaving the set's own memory.
//
// Copies share their entries until one of them changes, so copying a set is
// cheap: a search that keeps the previous state of every option, or makes a
// successor with the OUT names of its option, copies no names. A change to
// shared entries writes the changed set into new memory in the same pass.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace velmora {

class TArg;
class TArgs;
class TRunControl;
class TTheory;

// Gives `theory` the rank of each of its name classes in the order of name
// sets (TTheory::ClassRanks), so that a set that takes many names at once
// puts them in order by their classes' ranks, without comparing their keys.
// It sorts one name of each class, looking at the stop request between
// slices of the work: false, and no ranks, when the request came first.
bool RankNameClasses(TTheory& theory, const TRunControl& control);

// The theory's argument ids in the order of name sets, arguments of one
// name class (names equal but for letter case) by id: the order of the
// names that a list of extensions held as ids shows. Linear in the
// arguments once the classes are ranked, a sort of their keys before.
std::vector<std::uint32_t> NameOrder(const TTheory& theory);
// Each argument's place in NameOrder, by id: comparing these settles the
// order of labelings without comparing the keys of the long prefix that
// many extensions share.
std::vector<std::uint32_t> PlacesInNameOrder(const TTheory& theory);

class NameSet {
public:
    // Adds the name of `arg` unless an equal name is present; true if added.
    bool Add(const TArg& arg);
    // Adds every name of `other` in its order, each as a single add.
    void AddAll(const NameSet& other);
    // Adds the names of a list of arguments, one by one in list order.
    void AddAll(const TArgs& args);
    // Adds the names of `args` as adding them one by one in that order
    // would, in one sort and merge rather than one insert each.
    void AddInOrder(std::span<const TArg* const> args);
    // The same, giving the arguments whose names were added, in their order:
    // those a one-by-one Add would have reported as added.
    std::vector<const TArg*> AddNew(std::span<const TArg* const> args);
    // The same, giving those names as a set of their own: what adding them
    // to an empty set would make, without putting them in order again.
    NameSet AddNewAsSet(std::span<const TArg* const> args);

    // Position of the name equal to `arg`'s name, or -1 (binary search).
    int IndexOf(const TArg& arg) const;
    bool Contains(const TArg& arg) const { return IndexOf(arg) >= 0; }

    // Takes out every name that `other` holds (case ignored, as adding
    // compares), and gives the memory they took back.
    void RemoveAll(const NameSet& other);

    void Clear() { Items.reset(); }
    std::size_t Count() const { return Items ? Items->size() : 0; }
    bool Empty() const { return Count() == 0; }
    // The i-th name, as stored (with its trailing blank).
    const std::string& Name(std::size_t i) const;
    // The argument whose name stands at position i.
    const TArg* Arg(std::size_t i) const { return (*Items)[i].Arg; }

    // Every name in order, each followed by CR LF.
    std::string Text() const;

    // True when both sets give the same Text(): the same names, exactly, in
    // the same order. Names are unique in the theory, so this compares the
    // arguments held; sets that share their entries are equal at once.
    bool SameText(const NameSet& other) const;

private:
    struct Entry {
        std::uint64_t Prefix;
        const TArg* Arg;
    };

public:
    // Iteration gives the arguments in ascending order of their names.
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = const TArg*;
        using difference_type = std::ptrdiff_t;
        using pointer = const TArg* const*;
        using reference = const TArg*;

        Iterator() = default;
        reference operator*() const { return At->Arg; }
        reference operator[](difference_type n) const { return At[n].Arg; }
        Iterator& operator++() {
            ++At;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++At;
            return old;
        }
        Iterator& operator--() {
            --At;
            return *this;
        }
        Iterator operator--(int) {
            Iterator old = *this;
            --At;
            return old;
        }
        Iterator& operator+=(difference_type n) {
            At += n;
            return *this;
        }
        Iterator& operator-=(difference_type n) {
            At -= n;
            return *this;
        }
        friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
        friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
        friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(Iterator a, Iterator b) { return a.At - b.At; }
        friend bool operator==(Iterator a, Iterator b) { return a.At == b.At; }
        friend auto operator<=>(Iterator a, Iterator b) { return a.At <=> b.At; }

    private:
        friend class NameSet;
        explicit Iterator(const Entry* at) : At(at) {}
        const Entry* At = nullptr;
    };

    Iterator begin() const { return Iterator(Data()); }
    Iterator end() const { return Iterator(Data() + Count()); }

private:
    using Entries = std::vector<Entry>;
    static Entry MakeEntry(const TArg& arg);
    const Entry* Data() const { return Items ? Items->data() : nullptr; }
    std::span<const Entry> View() const { return {Data(), Count()}; }
    void Assign(Entries&& entries);
    // AddNew's work: the entries of the names added, in name order, and,
    // when `added` is given, their arguments in the order of `args`.
    Entries AddNewEntries(std::span<const TArg* const> args, std::vector<const TArg*>* added);

    // Empty sets hold nothing; entries with more than one holder are never
    // changed in place.
    std::shared_ptr<Entries> Items;
};

} // namespace velmora
