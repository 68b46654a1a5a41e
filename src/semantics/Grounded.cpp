#include "semantics/Grounded.h"

#include "model/Theory.h"
#include "semantics/Labeling.h"

namespace velmora {

void ComputeGrounded(TTheory& theory, TProofLabeling& result) {
    TProofLabeling empty(theory);
    GroundedFrom(theory, empty, result);
}

void GroundedFrom(TTheory& theory, const TProofLabeling& start, TProofLabeling& result) {
    result.InSet.Clear();
    result.OutSet.Clear();
    result.NewInSet.Clear();
    result.NewOutSet.Clear();
    result.InSet.AddAll(start.InSet);
    result.OutSet.AddAll(start.OutSet);

    bool changed = true;
    while (changed) {
        changed = false;
        for (TArg* arg : theory.Args) {
            if (result.InSet.Contains(*arg) || result.IsAttackedByIn(*arg))
                continue;
            bool defended = true;
            for (const TArg* attacker : arg->Attackers) {
                if (!result.IsAttackedByIn(*attacker)) {
                    defended = false;
                    break;
                }
            }
            if (!defended)
                continue;
            result.InSet.Add(*arg);
            for (const TArg* target : arg->Targets)
                result.OutSet.Add(*target);
            changed = true;
        }
    }
}

} // namespace velmora
