#pragma once
// The arguments of a theory grouped by name class (TArg::NameClass: names
// equal when letter case is ignored), made once for the searches of a
// theory. It also lends the defence step and its expansions per-class scratch
// marks, which every user leaves cleared.

#include <cstdint>
#include <span>
#include <vector>

#include "model/Theory.h"

namespace velmora {

class TNameClasses {
public:
    explicit TNameClasses(const TTheory& theory);

    std::uint32_t Of(const TArg& arg) const { return arg.NameClass; }
    // True when more than one argument of the theory has this class's name.
    bool HasTwins(std::uint32_t nameClass) const { return Size[nameClass] > 1; }
    std::size_t Count() const { return Size.size(); }
    // The arguments of a class.
    std::span<const TArg* const> Members(std::uint32_t nameClass) const {
        return {Sorted.data() + Start[nameClass],
                Sorted.data() + Start[nameClass] + Size[nameClass]};
    }

    // Scratch values per class, kNoMark unless a user is working with them.
    static constexpr std::uint32_t kNoMark = 0xFFFFFFFFu;
    std::vector<std::uint32_t>& Marks() { return Scratch; }
    std::vector<std::uint32_t>& OtherMarks() { return OtherScratch; }
    // The defence step's: the IN names of the option it works on.
    std::vector<std::uint32_t>& InMarks() { return InScratch; }

private:
    std::vector<const TArg*> Sorted;  // by class
    std::vector<std::uint32_t> Start; // per class: its first place in Sorted
    std::vector<std::uint32_t> Size;
    std::vector<std::uint32_t> Scratch;
    std::vector<std::uint32_t> OtherScratch;
    std::vector<std::uint32_t> InScratch;
};

} // namespace velmora
