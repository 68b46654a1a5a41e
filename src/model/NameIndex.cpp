/*
 * Gives each distinct name a fixed position in order of addition, through an open-addressing hash
 * table with linear probing. Find and Add share Probe, which needs a table with at least one free
 * slot and a power-of-two size; Add therefore grows the table before it probes.
 */
#include "model/NameIndex.h"

#include <functional>

namespace velmora {

namespace {

std::uint64_t HashOf(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

} // namespace

std::size_t TNameIndex::Probe(std::string_view name, std::uint64_t hash) const {
    std::size_t mask = Slots.size() - 1;
    // Masking equals the remainder for a power of two: with 64 slots, hash 130 starts at slot 2.
    std::size_t slot = hash & mask;
    while (Slots[slot] != 0) {
        std::uint32_t position = Slots[slot] - 1;
        if (Hashes[position] == hash && Names[position] == name)
            return slot;
        slot = (slot + 1) & mask;
    }
    return slot;
}

std::int64_t TNameIndex::Find(std::string_view name) const {
    // Probing an empty table would read past its end.
    if (Slots.empty())
        return -1;
    std::size_t slot = Probe(name, HashOf(name));
    return Slots[slot] == 0 ? -1 : static_cast<std::int64_t>(Slots[slot] - 1);
}

std::pair<std::uint32_t, bool> TNameIndex::Add(std::string_view name) {
    // At most half the slots are taken, so every probe ends at a free one.
    if (2 * (Names.size() + 1) > Slots.size())
        Grow();
    std::uint64_t hash = HashOf(name);
    std::size_t slot = Probe(name, hash);
    if (Slots[slot] != 0)
        return {Slots[slot] - 1, false};
    auto position = static_cast<std::uint32_t>(Names.size());
    Names.emplace_back(name);
    Hashes.push_back(hash);
    Slots[slot] = position + 1;
    return {position, true};
}

void TNameIndex::Grow() {
    // Adding to 32 names in 64 slots gives 2 * 33 > 64, so the table doubles to 128.
    std::vector<std::uint32_t> slots(Slots.empty() ? 64 : 2 * Slots.size(), 0);
    std::size_t mask = slots.size() - 1;
    for (std::size_t position = 0; position < Names.size(); ++position) {
        // The stored names are distinct, so a free slot is enough and no names are compared.
        std::size_t slot = Hashes[position] & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = static_cast<std::uint32_t>(position + 1);
    }
    Slots = std::move(slots);
}

std::vector<std::string> TNameIndex::TakeNames() {
    std::vector<std::string> names = std::move(Names);
    Names.clear();
    Hashes.clear();
    Slots.clear();
    return names;
}

} // namespace velmora
