#pragma once
// The names a file has declared so far, each with its position, found in
// one probe of a flat table in most cases: a file of a hundred thousand
// arguments looks up a name for every word it holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

class TNameIndex {
public:
    // The position of `name`, or -1 if it was never added.
    std::int64_t Find(std::string_view name) const;
    // The position of `name`, added at the end if new; true when added.
    std::pair<std::uint32_t, bool> Add(std::string_view name);

    std::size_t Count() const { return Names.size(); }
    // The names in order of addition; the index is empty afterwards.
    std::vector<std::string> TakeNames();

    const std::string& operator[](std::size_t position) const { return Names[position]; }

private:
    std::size_t Probe(std::string_view name, std::uint64_t hash) const;
    void Grow();

    std::vector<std::string> Names;
    std::vector<std::uint64_t> Hashes; // of Names, position by position
    std::vector<std::uint32_t> Slots;  // position + 1, or 0 for a free slot
};

} // namespace velmora
