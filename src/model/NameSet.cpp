#include "model/NameSet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <numeric>

#include "base/RunControl.h"
#include "model/Theory.h"

namespace velmora {

const std::string& NameSet::Name(std::size_t i) const {
    return (*Items)[i].Arg->Name;
}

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

// The key's first eight bytes, big-endian, short keys padded with zeros.
std::uint64_t KeyPrefix(const TArg& arg) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix <<= 8;
        if (i < arg.OrderKey.size())
            prefix |= static_cast<unsigned char>(arg.OrderKey[i]);
    }
    return prefix;
}

template <typename E> bool EntryEqual(const E& a, const E& b) {
    return a.Prefix == b.Prefix && (a.Arg == b.Arg || a.Arg->NameClass == b.Arg->NameClass);
}

// From this many names on, a set that takes names at once orders them by
// their classes' ranks, when the theory has them.
constexpr std::size_t kManyToRank = 1024;

// How many names the ranking sorts or merges between two looks at the stop
// request.
constexpr std::size_t kRankSlice = 4096;

// Sorts `keys` ascending by their lowest `bits` bits, which hold all that
// differs between them: one counting pass per 11 bits.
void RadixSort(std::vector<std::uint64_t>& keys, unsigned bits) {
    constexpr unsigned kDigit = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kDigit;
    std::vector<std::uint64_t> other(keys.size());
    for (unsigned shift = 0; shift < bits; shift += kDigit) {
        std::array<std::size_t, kBuckets> start{};
        for (std::uint64_t key : keys)
            ++start[(key >> shift) & (kBuckets - 1)];
        std::size_t sum = 0;
        for (std::size_t& count : start) {
            const std::size_t here = count;
            count = sum;
            sum += here;
        }
        for (std::uint64_t key : keys)
            other[start[(key >> shift) & (kBuckets - 1)]++] = key;
        keys.swap(other);
    }
}

// The positions in `args` of the first argument of each name, in the order
// of the names: what a stable sort by name followed by dropping every later
// equal name keeps. Many arguments of a theory that ranks its classes are
// ordered by the ranks; others by comparing their entries.
template <typename E, typename Make>
std::vector<std::uint32_t> FirstOfEachName(std::span<const TArg* const> args, Make make) {
    std::vector<std::uint32_t> firsts;
    if (args.empty())
        return firsts;
    const TTheory* theory = args.front()->Theory;
    const std::span<const std::uint32_t> ranks = theory->ClassRanks();
    bool ranked = args.size() >= kManyToRank && !ranks.empty();
    if (ranked) {
        // A key is the rank above the position, so that equal names keep the
        // order of `args`.
        const auto positionBits = static_cast<unsigned>(std::bit_width(args.size()));
        const auto rankBits = static_cast<unsigned>(std::bit_width(ranks.size()));
        std::vector<std::uint64_t> keys;
        keys.reserve(args.size());
        for (std::size_t i = 0; i < args.size() && ranked; ++i) {
            const TArg& arg = *args[i];
            ranked = arg.Theory == theory && arg.NameClass < ranks.size();
            if (ranked)
                keys.push_back((std::uint64_t{ranks[arg.NameClass]} << positionBits) | i);
        }
        if (ranked) {
            RadixSort(keys, positionBits + rankBits);
            const std::uint64_t positions = (std::uint64_t{1} << positionBits) - 1;
            std::uint64_t previous = ~std::uint64_t{0};
            for (std::uint64_t key : keys) {
                if (key >> positionBits == previous)
                    continue;
                previous = key >> positionBits;
                firsts.push_back(static_cast<std::uint32_t>(key & positions));
            }
            return firsts;
        }
    }
    std::vector<std::pair<E, std::uint32_t>> order;
    order.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
        order.emplace_back(make(*args[i]), static_cast<std::uint32_t>(i));
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return EntryLess(a.first, b.first); });
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k == 0 || !EntryEqual(order[k - 1].first, order[k].first))
            firsts.push_back(order[k].second);
    }
    return firsts;
}

} // namespace

NameSet::Entry NameSet::MakeEntry(const TArg& arg) {
    return Entry{KeyPrefix(arg), &arg};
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
    Entries added;
    const std::vector<std::uint32_t> firsts = FirstOfEachName<Entry>(args, MakeEntry);
    added.reserve(firsts.size());
    for (std::uint32_t i : firsts)
        added.push_back(MakeEntry(*args[i]));
    std::span<const Entry> items = View();
    Entries merged;
    merged.reserve(items.size() + added.size());
    std::set_union(items.begin(), items.end(), added.begin(), added.end(),
                   std::back_inserter(merged), EntryLess<Entry>);
    Assign(std::move(merged));
}

NameSet::Entries NameSet::AddNewEntries(std::span<const TArg* const> args,
                                        std::vector<const TArg*>* added) {
    Entries fresh;
    if (args.size() < 8) {
        for (const TArg* arg : args) {
            if (!Add(*arg))
                continue;
            const Entry entry = MakeEntry(*arg);
            fresh.insert(std::upper_bound(fresh.begin(), fresh.end(), entry, EntryLess<Entry>),
                         entry);
            if (added != nullptr)
                added->push_back(arg);
        }
        return fresh;
    }
    // The first of each name among `args` is new unless the set holds it;
    // both are in name order, so one walk over the set tells.
    std::span<const Entry> items = View();
    std::vector<std::uint8_t> isFresh(added != nullptr ? args.size() : 0, 0);
    auto at = items.begin();
    for (std::uint32_t i : FirstOfEachName<Entry>(args, MakeEntry)) {
        const Entry entry = MakeEntry(*args[i]);
        while (at != items.end() && EntryLess(*at, entry))
            ++at;
        if (at != items.end() && EntryEqual(*at, entry))
            continue;
        fresh.push_back(entry);
        if (added != nullptr)
            isFresh[i] = 1;
    }
    if (added != nullptr) {
        added->reserve(fresh.size());
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (isFresh[i])
                added->push_back(args[i]);
        }
    }
    // The new names hold no name of the set: merged, they take their places.
    Entries merged;
    merged.reserve(items.size() + fresh.size());
    std::merge(items.begin(), items.end(), fresh.begin(), fresh.end(), std::back_inserter(merged),
               EntryLess<Entry>);
    Assign(std::move(merged));
    return fresh;
}

std::vector<const TArg*> NameSet::AddNew(std::span<const TArg* const> args) {
    std::vector<const TArg*> added;
    AddNewEntries(args, &added);
    return added;
}

NameSet NameSet::AddNewAsSet(std::span<const TArg* const> args) {
    NameSet added;
    added.Assign(AddNewEntries(args, nullptr));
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

bool RankNameClasses(TTheory& theory, const TRunControl& control) {
    theory.SetClassRanks({});
    // One argument of each class stands for its name.
    std::vector<const TArg*> first(theory.NameClassCount(), nullptr);
    std::size_t polled = 0;
    for (const TArg* arg : theory.Args) {
        if (first[arg->NameClass] == nullptr)
            first[arg->NameClass] = arg;
        if (++polled % kRankSlice == 0 && control.StopRequested())
            return false;
    }
    struct TKey {
        std::uint64_t Prefix;
        const TArg* Arg;
    };
    std::vector<TKey> keys;
    keys.reserve(first.size());
    for (const TArg* arg : first)
        keys.push_back(TKey{KeyPrefix(*arg), arg});
    first = {};

    // Slices sorted one by one, then merged in pairs, with a look at the
    // stop request after every slice of names sorted or merged.
    const std::size_t count = keys.size();
    for (std::size_t from = 0; from < count; from += kRankSlice) {
        if (from > 0 && control.StopRequested())
            return false;
        auto to = keys.begin() + static_cast<std::ptrdiff_t>(std::min(count, from + kRankSlice));
        std::sort(keys.begin() + static_cast<std::ptrdiff_t>(from), to, EntryLess<TKey>);
    }
    std::vector<TKey> merged(count);
    for (std::size_t width = kRankSlice; width < count; width *= 2) {
        std::size_t out = 0;
        for (std::size_t from = 0; from < count; from += 2 * width) {
            std::size_t left = from;
            const std::size_t middle = std::min(count, from + width);
            std::size_t right = middle;
            const std::size_t end = std::min(count, from + 2 * width);
            while (left < middle || right < end) {
                if (right == end || (left < middle && !EntryLess(keys[right], keys[left])))
                    merged[out++] = keys[left++];
                else
                    merged[out++] = keys[right++];
                if (out % kRankSlice == 0 && control.StopRequested())
                    return false;
            }
        }
        keys.swap(merged);
    }

    std::vector<std::uint32_t> ranks(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        ranks[keys[i].Arg->NameClass] = static_cast<std::uint32_t>(i);
    theory.SetClassRanks(std::move(ranks));
    return true;
}

std::vector<std::uint32_t> NameOrder(const TTheory& theory) {
    const std::size_t count = theory.Args.Count();
    std::vector<std::uint32_t> order(count);
    const std::span<const std::uint32_t> ranks = theory.ClassRanks();
    if (ranks.empty()) {
        std::iota(order.begin(), order.end(), 0U);
        std::stable_sort(order.begin(), order.end(), [&theory](std::uint32_t a, std::uint32_t b) {
            return theory.Args[a]->OrderKey < theory.Args[b]->OrderKey;
        });
        return order;
    }
    // Counted into place by their classes' ranks, in id order within one.
    std::vector<std::uint32_t> start(ranks.size() + 1, 0);
    for (const TArg* arg : theory.Args)
        ++start[ranks[arg->NameClass] + 1];
    for (std::size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    for (const TArg* arg : theory.Args)
        order[start[ranks[arg->NameClass]]++] = arg->Id;
    return order;
}

std::vector<std::uint32_t> PlacesInNameOrder(const TTheory& theory) {
    const std::vector<std::uint32_t> order = NameOrder(theory);
    std::vector<std::uint32_t> places(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        places[order[i]] = static_cast<std::uint32_t>(i);
    return places;
}

} // namespace velmora
