#include "semantics/NameSet.h"

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {

bool KeyLess(const TArg* a, const TArg* b) { return a->OrderKey < b->OrderKey; }

} // namespace

bool NameSet::Add(const TArg& arg) {
    auto at = std::lower_bound(Items.begin(), Items.end(), &arg, KeyLess);
    if (at != Items.end() && (*at)->OrderKey == arg.OrderKey)
        return false;
    Items.insert(at, &arg);
    return true;
}

void NameSet::AddAll(const NameSet& other) {
    if (other.Items.empty())
        return;
    if (Items.empty()) {
        Items = other.Items;
        return;
    }
    // Both sides are ordered and free of equal keys: one merge that keeps
    // this set's name where both hold equal names gives what adding one by
    // one gives.
    std::vector<const TArg*> merged;
    merged.reserve(Items.size() + other.Items.size());
    std::set_union(Items.begin(), Items.end(), other.Items.begin(), other.Items.end(),
                   std::back_inserter(merged), KeyLess);
    Items = std::move(merged);
}

void NameSet::AddAll(const TArgs& args) {
    for (const TArg* arg : args)
        Add(*arg);
}

int NameSet::IndexOf(const TArg& arg) const {
    auto at = std::lower_bound(Items.begin(), Items.end(), &arg, KeyLess);
    if (at == Items.end() || (*at)->OrderKey != arg.OrderKey)
        return -1;
    return static_cast<int>(at - Items.begin());
}

std::string NameSet::Text() const {
    std::size_t size = 0;
    for (const TArg* arg : Items)
        size += arg->Name.size() + 2;
    std::string text;
    text.reserve(size);
    for (const TArg* arg : Items) {
        text += arg->Name;
        text += "\r\n";
    }
    return text;
}

} // namespace velmora
