#include "model/Labeling.h"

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

bool TProofLabeling::IsAttackedByIn(const TArg& arg) const {
    // The set holds arguments, and an argument's exact name is unique in the
    // theory, so "some IN name is found in Attackers" is "some IN argument
    // attacks arg". The answer does not depend on the order of the tries,
    // so the smaller side is walked: the IN arguments through the theory's
    // index of attacks, or the attackers through a look-up in the set (where
    // the entry found must be the attacker itself, not a letter-case twin).
    if (InSet.Count() <= arg.Attackers.Count()) {
        for (const TArg* in : InSet) {
            if (in->Theory->Attacks(*in, arg))
                return true;
        }
        return false;
    }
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
