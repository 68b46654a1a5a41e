#include "semantics/Preferred.h"

#include <string>

#include "model/Labeling.h"
#include "model/Pane.h"
#include "semantics/AssignmentSearch.h"

namespace velmora {

std::int64_t PowerOfTwo(int n) {
    if (n < 0 || n > 62)
        return -1;
    std::int64_t power = 1;
    for (int i = 0; i < n; ++i)
        power *= 2;
    return power;
}

bool IsAmbiguous(const TArg& arg) {
    bool in = false;
    bool out = false;
    for (const auto& option : arg.Options) {
        in = in || option->InSet.Contains(arg);
        out = out || option->OutSet.Contains(arg);
        if (in && out)
            return true;
    }
    return false;
}

void AmbiguousArgs(const TTheory& theory, TArgs& ambiguous) {
    ambiguous.Clear();
    for (TArg* arg : theory.Args) {
        if (IsAmbiguous(*arg))
            ambiguous.Add(arg);
    }
}

bool IsCompatible(const TProofLabeling& labeling, const TProofLabeling& option) {
    for (const TArg* in : labeling.InSet) {
        if (option.OutSet.Contains(*in))
            return false;
    }
    for (const TArg* out : labeling.OutSet) {
        if (option.InSet.Contains(*out))
            return false;
    }
    return true;
}

bool NotYetListed(const TLabelings& list, const TProofLabeling& labeling) {
    const std::string text = labeling.DisplayText();
    for (const auto& listed : list) {
        if (listed->DisplayText() == text)
            return false;
    }
    return true;
}

bool ComputePreferred(TTheory& theory, TLabelings& preferred, Pane& extensions,
                      const TRunControl& control) {
    preferred.clear();
    TArgs ambiguous;
    AmbiguousArgs(theory, ambiguous);
    if (static_cast<int>(ambiguous.Count()) > kMaxAmbiguousArgs) {
        extensions.Append(kTooManyAmbiguousLine);
        return false;
    }
    if (!SearchAssignments(theory, ambiguous, preferred, control))
        return false;
    extensions.Append(kPreferredStoppedLine);
    return true;
}

} // namespace velmora
