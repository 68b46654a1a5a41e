#pragma once
// The names of the semantics: the code that the command line and the
// report's choice take (as in EE-CF2 or --semantics CO,CF2), and the
// heading of a list of their extensions, in the one order in which every
// list of semantics is given.

#include <optional>
#include <string_view>

#include "solver/Extension.h"

namespace velmora {

struct TSemanticsName {
    TSemantics Semantics;
    std::string_view Code;
    std::string_view Heading;
};

inline constexpr TSemanticsName kSemanticsNames[] = {
    {TSemantics::ConflictFree, "CF", "Conflict-free sets"},
    {TSemantics::Admissible, "AD", "Admissible sets"},
    {TSemantics::Naive, "NA", "Naive sets"},
    {TSemantics::Complete, "CO", "Complete extensions"},
    {TSemantics::Grounded, "GR", "Grounded extension"},
    {TSemantics::Preferred, "PR", "Preferred extensions"},
    {TSemantics::Stable, "ST", "Stable extensions"},
    {TSemantics::SemiStable, "SST", "Semi-stable extensions"},
    {TSemantics::Stage, "STG", "Stage extensions"},
    {TSemantics::Ideal, "ID", "Ideal extension"},
    {TSemantics::Eager, "EA", "Eager extension"},
    {TSemantics::CF2, "CF2", "CF2 extensions"},
    {TSemantics::Stage2, "STG2", "Stage2 extensions"},
};

// The semantics of a code, exactly as written ("CF2", not "cf2").
inline std::optional<TSemantics> SemanticsOfCode(std::string_view code) {
    for (const TSemanticsName& name : kSemanticsNames)
        if (name.Code == code)
            return name.Semantics;
    return std::nullopt;
}

inline const TSemanticsName& NameOf(TSemantics semantics) {
    for (const TSemanticsName& name : kSemanticsNames)
        if (name.Semantics == semantics)
            return name;
    return kSemanticsNames[0];
}

} // namespace velmora
