#pragma once
// A framework as the file formats carry it: the arguments' names (without
// the closing blank that the theory adds) in declaration order, and each
// argument's attackers in the order in which the file lists them. Readers
// build one, the notation is written from one, and writers take one made
// from the theory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/NameIndex.h"

namespace velmora {

class TTheory;

struct TFramework {
    std::vector<std::string> Names;
    // Attackers[i]: positions in Names of the arguments that attack i; none
    // twice.
    std::vector<std::vector<std::uint32_t>> Attackers;

    std::size_t Count() const { return Names.size(); }
};

// Keeps only the first of each attacker in every argument's Attackers, the
// order otherwise unchanged; in time linear in the framework.
void DropRepeatedAttacks(TFramework& framework);

// The theory's arguments in Args order, each name without its closing blank,
// with their Attackers in order.
TFramework FrameworkOfTheory(const TTheory& theory);

// Builds a framework while a file is read: names are declared once, and an
// attack recorded twice is kept once, where it was first recorded.
class TFrameworkBuilder {
public:
    // The position of the argument `name`, declared now if new.
    std::uint32_t Declare(std::string_view name);
    // The position of the argument `name`, or -1 if it is not declared.
    std::int64_t Find(std::string_view name) const { return Index.Find(name); }
    void AddAttack(std::uint32_t attacker, std::uint32_t attacked);

    std::size_t Count() const { return Index.Count(); }
    TFramework Take();

private:
    TNameIndex Index;
    std::vector<std::vector<std::uint32_t>> Attackers;
};

} // namespace velmora
