#include "semantics/Grounded.h"

#include <cstdint>
#include <queue>
#include <vector>

#include "base/RunControl.h"
#include "model/Labeling.h"
#include "model/Theory.h"

namespace velmora {

namespace {

// How many arguments are handled between two looks at the stop request.
constexpr std::size_t kPollInterval = 4096;

// The grounded rule is applied in passes over Args in theory order until a
// pass changes nothing; what a pass adds counts at once for the arguments
// after it. Replaying those passes one by one costs a pass per argument on a
// long chain, so this computes the same sequence of additions as events:
// an argument whose attackers have all been answered goes IN at its next
// visit, at (pass, position) — in this pass if its position lies after the
// event that completed it, in the next pass otherwise. Events are handled in
// that order, so every name enters the sets exactly when, and in the order
// in which, the passes would add it; this matters when names differ only in
// letter case and the first one added stands for both.
bool Closure(const TTheory& theory, const TProofLabeling& start, TProofLabeling& result,
             const TRunControl& control) {
    result.InSet.Clear();
    result.OutSet.Clear();
    result.NewInSet.Clear();
    result.NewOutSet.Clear();
    result.InSet.AddAll(start.InSet);
    result.OutSet.AddAll(start.OutSet);

    const std::size_t count = theory.Args.Count();
    // "InSet holds the name" is "the name class is taken". The names are
    // added in bulk at the end, in the order of the events, which keeps the
    // first of each class.
    std::vector<std::uint8_t> taken(theory.NameClassCount(), 0);
    for (const TArg* in : start.InSet)
        taken[in->NameClass] = 1;
    std::vector<const TArg*> addedIn;
    std::vector<const TArg*> addedOut;
    std::vector<std::uint8_t> attackedByIn(count, 0);
    std::vector<std::uint32_t> answered(count, 0); // attackers attacked by IN

    struct Visit {
        std::uint64_t Pass;
        std::uint32_t Position;
        bool operator>(const Visit& other) const {
            return Pass != other.Pass ? Pass > other.Pass : Position > other.Position;
        }
    };
    std::priority_queue<Visit, std::vector<Visit>, std::greater<>> visits;

    // An argument IN attacks its targets; each target that was not yet
    // attacked answers one attacker of every argument it attacks.
    auto attackTargets = [&](const TArg& in, Visit now) {
        for (const TArg* target : in.Targets) {
            if (attackedByIn[target->Id])
                continue;
            attackedByIn[target->Id] = 1;
            for (const TArg* attacked : target->Targets) {
                if (++answered[attacked->Id] == attacked->Attackers.Count()) {
                    bool laterThisPass = now.Pass > 0 && attacked->Id > now.Position;
                    visits.push(Visit{laterThisPass ? now.Pass : now.Pass + 1, attacked->Id});
                }
            }
        }
    };

    // The start's IN arguments count from before the first pass.
    for (const TArg* in : start.InSet)
        attackTargets(*in, Visit{0, 0});
    std::size_t handled = 0;
    auto stopped = [&] {
        if (++handled % kPollInterval != 0 || !control.StopRequested())
            return false;
        result.InSet.Clear();
        result.OutSet.Clear();
        return true;
    };
    for (const TArg* arg : theory.Args) {
        if (arg->Attackers.Empty())
            visits.push(Visit{1, arg->Id});
        if (stopped())
            return false;
    }

    while (!visits.empty()) {
        if (stopped())
            return false;
        Visit now = visits.top();
        visits.pop();
        const TArg& arg = *theory.Args[now.Position];
        if (attackedByIn[arg.Id] || taken[arg.NameClass])
            continue;
        taken[arg.NameClass] = 1;
        addedIn.push_back(&arg);
        addedOut.insert(addedOut.end(), arg.Targets.begin(), arg.Targets.end());
        attackTargets(arg, now);
    }
    result.InSet.AddInOrder(addedIn);
    result.OutSet.AddInOrder(addedOut);
    return true;
}

} // namespace

void ComputeGrounded(const TTheory& theory, TProofLabeling& result) {
    ComputeGrounded(theory, result, TRunControl());
}

bool ComputeGrounded(const TTheory& theory, TProofLabeling& result, const TRunControl& control) {
    TProofLabeling empty(theory);
    return Closure(theory, empty, result, control);
}

void GroundedFrom(const TTheory& theory, const TProofLabeling& start, TProofLabeling& result) {
    Closure(theory, start, result, TRunControl());
}

} // namespace velmora
