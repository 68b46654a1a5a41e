#pragma once
// The grounded extension, computed directly on the attack relation.

namespace velmora {

class TProofLabeling;
class TTheory;

// Fills `result` (made by the caller, with no owner) with the grounded
// extension as IN and everything it attacks as OUT.
void ComputeGrounded(const TTheory& theory, TProofLabeling& result);

// Fills `result` with the closure of `start` under the grounded rule: passes
// over the arguments in theory order until one pass changes nothing.
void GroundedFrom(const TTheory& theory, const TProofLabeling& start, TProofLabeling& result);

} // namespace velmora
