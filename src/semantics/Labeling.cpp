#include "semantics/Labeling.h"

#include "model/Pane.h"
#include "model/Theory.h"
#include "model/Trim.h"

namespace velmora {

std::string TProofLabeling::DisplayText() const {
    std::string text;
    for (const TArg* arg : InSet)
        text += arg->Name;
    if (!OutSet.Empty()) {
        text += '(';
        for (const TArg* arg : OutSet)
            text += arg->Name;
        text = std::string(Trim(text));
        text += ')';
    }
    std::string shown(Trim(text));
    return shown.empty() ? std::string("<Empty>") : shown;
}

void TProofLabeling::Absorb(const TProofLabeling& other) {
    InSet.AddAll(other.InSet);
    OutSet.AddAll(other.OutSet);
}

bool TProofLabeling::IsAttackedByIn(const TArg& arg) const {
    // The set holds arguments, and an argument's exact name is unique in the
    // theory, so "found in Attackers by name" is "is one of the attackers".
    // The answer does not depend on the order of the tries, so each attacker
    // is looked up in the set instead (a binary search by key) and must be
    // the very argument stored there, not a letter-case twin.
    for (const TArg* attacker : arg.Attackers) {
        int at = InSet.IndexOf(*attacker);
        if (at >= 0 && InSet.Arg(static_cast<std::size_t>(at)) == attacker)
            return true;
    }
    return false;
}

void ListLabeling(const TProofLabeling& labeling, Pane& pane) {
    pane.Append("  " + labeling.DisplayText());
}

} // namespace velmora
