#pragma once
// A set of argument names in ascending order under the case-ignoring order of
// the user's locale. A name already present (equal when case is ignored) is
// not added again; the set keeps the name in the case it was first added.
//
// The set holds the arguments whose names it holds, so a name is compared by
// the key its argument computed once (TArg::OrderKey), never by the collator.

#include <cstddef>
#include <string>
#include <vector>

#include "model/Theory.h"

namespace velmora {

class NameSet {
public:
    // Adds the name of `arg` unless an equal name is present; true if added.
    bool Add(const TArg& arg);
    // Adds every name of `other` in its order, each as a single add.
    void AddAll(const NameSet& other);
    // Adds the names of a list of arguments, one by one in list order.
    void AddAll(const TArgs& args);

    // Position of the name equal to `arg`'s name, or -1 (binary search).
    int IndexOf(const TArg& arg) const;
    bool Contains(const TArg& arg) const { return IndexOf(arg) >= 0; }

    void Clear() { Items.clear(); }
    std::size_t Count() const { return Items.size(); }
    bool Empty() const { return Items.empty(); }
    // The i-th name, as stored (with its trailing blank).
    const std::string& Name(std::size_t i) const { return Items[i]->Name; }
    // The argument whose name stands at position i.
    const TArg* Arg(std::size_t i) const { return Items[i]; }

    // Every name in order, each followed by CR LF.
    std::string Text() const;

    // True when both sets give the same Text(): the same names, exactly, in
    // the same order. Names are unique in the theory, so this compares the
    // arguments held.
    bool SameText(const NameSet& other) const { return Items == other.Items; }

    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

private:
    std::vector<const TArg*> Items;
};

} // namespace velmora
