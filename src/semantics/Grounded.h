#pragma once
// The grounded extension, computed directly on the attack relation.

namespace velmora {

class TProofLabeling;
class TRunControl;
class TTheory;

// Fills `result` (made by the caller, with no owner) with the grounded
// extension as IN and everything it attacks as OUT.
void ComputeGrounded(const TTheory& theory, TProofLabeling& result);
// The same, looking at the stop request every few thousand arguments: false
// once it came, and `result` then holds no names.
bool ComputeGrounded(const TTheory& theory, TProofLabeling& result, const TRunControl& control);

// Fills `result` with the closure of `start` under the grounded rule: passes
// over the arguments in theory order until one pass changes nothing.
void GroundedFrom(const TTheory& theory, const TProofLabeling& start, TProofLabeling& result);

} // namespace velmora
