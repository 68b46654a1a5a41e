#include "model/NameSet.h"

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {

// Up to this many names are added to a set by binary search rather than by
// merging the two sets name by name.
constexpr std::size_t kFewToMerge = 8;

// Orders as the full keys do: a differing prefix decides, equal prefixes
// defer to the whole key.
template <typename E> bool EntryLess(const E& a, const E& b) {
    if (a.Prefix != b.Prefix)
        return a.Prefix < b.Prefix;
    return a.Arg != b.Arg && a.Arg->OrderKey < b.Arg->OrderKey;
}

template <typename E> bool EntryEqual(const E& a, const E& b) {
    return a.Prefix == b.Prefix && (a.Arg == b.Arg || a.Arg->NameClass == b.Arg->NameClass);
}

} // namespace

NameSet::Entry NameSet::MakeEntry(const TArg& arg) {
    // The key's first eight bytes, big-endian, short keys padded with zeros.
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix <<= 8;
        if (i < arg.OrderKey.size())
            prefix |= static_cast<unsigned char>(arg.OrderKey[i]);
    }
    return Entry{prefix, &arg};
}

void NameSet::Assign(Entries&& entries) {
    if (entries.empty())
        Items.reset();
    else
        Items = std::make_shared<Entries>(std::move(entries));
}

bool NameSet::Add(const TArg& arg) {
    Entry entry = MakeEntry(arg);
    std::span<const Entry> items = View();
    auto at = std::lower_bound(items.begin(), items.end(), entry, EntryLess<Entry>);
    if (at != items.end() && EntryEqual(*at, entry))
        return false;
    if (Items && Items.use_count() == 1) {
        Items->insert(Items->begin() + (at - items.begin()), entry);
        return true;
    }
    // Shared or empty: the entries with the new one go into memory of their
    // own, in one pass.
    Entries added;
    added.reserve(items.size() + 1);
    added.insert(added.end(), items.begin(), at);
    added.push_back(entry);
    added.insert(added.end(), at, items.end());
    Assign(std::move(added));
    return true;
}

void NameSet::AddAll(const NameSet& other) {
    if (other.Empty())
        return;
    if (Empty()) {
        Items = other.Items;
        return;
    }
    // Both sides are ordered and free of equal names: one merge that keeps
    // this set's name where both hold equal names gives what adding one by
    // one gives.
    std::span<const Entry> items = View();
    std::span<const Entry> others = other.View();
    if (others.size() <= kFewToMerge && Items.use_count() == 1) {
        // Entries of this set alone take the few names in place.
        for (const Entry& entry : others) {
            auto at = std::lower_bound(Items->begin(), Items->end(), entry, EntryLess<Entry>);
            if (at == Items->end() || !EntryEqual(*at, entry))
                Items->insert(at, entry);
        }
        return;
    }
    Entries merged;
    merged.reserve(items.size() + others.size());
    if (others.size() <= kFewToMerge) {
        // A few names into many: each finds its place by binary search, and
        // the names between two places go over as one block.
        auto from = items.begin();
        for (const Entry& entry : others) {
            auto at = std::lower_bound(from, items.end(), entry, EntryLess<Entry>);
            merged.insert(merged.end(), from, at);
            from = at;
            if (at == items.end() || !EntryEqual(*at, entry))
                merged.push_back(entry);
        }
        merged.insert(merged.end(), from, items.end());
    } else {
        std::set_union(items.begin(), items.end(), others.begin(), others.end(),
                       std::back_inserter(merged), EntryLess<Entry>);
    }
    Assign(std::move(merged));
}

void NameSet::AddAll(const TArgs& args) {
    AddInOrder(args.Items);
}

void NameSet::AddInOrder(std::span<const TArg* const> args) {
    if (args.size() < 8) {
        for (const TArg* arg : args)
            Add(*arg);
        return;
    }
    std::vector<Entry> added;
    added.reserve(args.size());
    for (const TArg* arg : args)
        added.push_back(MakeEntry(*arg));
    // A stable sort keeps equal names in the order of adding, so the first
    // of each run is the one that one-by-one adding would keep.
    std::stable_sort(added.begin(), added.end(), EntryLess<Entry>);
    added.erase(std::unique(added.begin(), added.end(), EntryEqual<Entry>), added.end());
    std::span<const Entry> items = View();
    Entries merged;
    merged.reserve(items.size() + added.size());
    std::set_union(items.begin(), items.end(), added.begin(), added.end(),
                   std::back_inserter(merged), EntryLess<Entry>);
    Assign(std::move(merged));
}

std::vector<const TArg*> NameSet::AddNew(std::span<const TArg* const> args) {
    std::vector<const TArg*> added;
    if (args.size() < 8) {
        for (const TArg* arg : args) {
            if (Add(*arg))
                added.push_back(arg);
        }
        return added;
    }
    // The first of each name among `args` is new unless the set holds it.
    std::vector<std::pair<Entry, std::size_t>> order;
    order.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
        order.emplace_back(MakeEntry(*args[i]), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return EntryLess(a.first, b.first); });
    std::vector<std::size_t> fresh;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && EntryEqual(order[k - 1].first, order[k].first))
            continue;
        if (!Contains(*order[k].first.Arg))
            fresh.push_back(order[k].second);
    }
    std::sort(fresh.begin(), fresh.end());
    added.reserve(fresh.size());
    for (std::size_t i : fresh)
        added.push_back(args[i]);
    AddInOrder(added);
    return added;
}

void NameSet::RemoveAll(const NameSet& other) {
    if (other.Empty() || Empty())
        return;
    std::span<const Entry> items = View();
    std::span<const Entry> others = other.View();
    Entries kept;
    kept.reserve(items.size() > others.size() ? items.size() - others.size() : 0);
    std::set_difference(items.begin(), items.end(), others.begin(), others.end(),
                        std::back_inserter(kept), EntryLess<Entry>);
    Assign(std::move(kept));
}

int NameSet::IndexOf(const TArg& arg) const {
    Entry entry = MakeEntry(arg);
    std::span<const Entry> items = View();
    auto at = std::lower_bound(items.begin(), items.end(), entry, EntryLess<Entry>);
    if (at == items.end() || !EntryEqual(*at, entry))
        return -1;
    return static_cast<int>(at - items.begin());
}

bool NameSet::SameText(const NameSet& other) const {
    if (Items == other.Items)
        return true;
    std::span<const Entry> items = View();
    std::span<const Entry> others = other.View();
    return std::equal(items.begin(), items.end(), others.begin(), others.end(),
                      [](const Entry& a, const Entry& b) { return a.Arg == b.Arg; });
}

std::string NameSet::Text() const {
    std::span<const Entry> items = View();
    std::size_t size = 0;
    for (const Entry& entry : items)
        size += entry.Arg->Name.size() + 2;
    std::string text;
    text.reserve(size);
    for (const Entry& entry : items) {
        text += entry.Arg->Name;
        text += "\r\n";
    }
    return text;
}

} // namespace velmora
