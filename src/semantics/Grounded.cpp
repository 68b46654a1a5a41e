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
class TClosure {
public:
    TClosure(const TTheory& theory, const TProofLabeling& start)
        : Theory(theory), Taken(theory.NameClassCount(), 0), AttackedByIn(theory.Args.Count(), 0),
          Answered(theory.Args.Count(), 0) {
        // "InSet holds the name" is "the name class is taken". The names are
        // added in bulk at the end, in the order of the events, which keeps
        // the first of each class.
        for (const TArg* in : start.InSet)
            Taken[in->NameClass] = 1;
        // The start's IN arguments count from before the first pass.
        for (const TArg* in : start.InSet)
            AttackTargets(*in, TVisit{0, 0});
    }

    // The events in order; false when stopped first.
    bool Run(const TRunControl& control) {
        for (const TArg* arg : Theory.Args) {
            if (arg->Attackers.Empty())
                Visits.push(TVisit{1, arg->Id});
            if (Stopped(control))
                return false;
        }
        while (!Visits.empty()) {
            if (Stopped(control))
                return false;
            const TVisit now = Visits.top();
            Visits.pop();
            const TArg& arg = *Theory.Args[now.Position];
            if (AttackedByIn[arg.Id] || Taken[arg.NameClass])
                continue;
            Taken[arg.NameClass] = 1;
            AddedIn.push_back(&arg);
            AddedOut.insert(AddedOut.end(), arg.Targets.begin(), arg.Targets.end());
            AttackTargets(arg, now);
        }
        return true;
    }

    std::vector<const TArg*> AddedIn;
    std::vector<const TArg*> AddedOut;

private:
    struct TVisit {
        std::uint64_t Pass;
        std::uint32_t Position;
        bool operator>(const TVisit& other) const {
            return Pass != other.Pass ? Pass > other.Pass : Position > other.Position;
        }
    };

    // An argument IN attacks its targets; each target that was not yet
    // attacked answers one attacker of every argument it attacks.
    void AttackTargets(const TArg& in, TVisit now) {
        for (const TArg* target : in.Targets) {
            if (AttackedByIn[target->Id])
                continue;
            AttackedByIn[target->Id] = 1;
            for (const TArg* attacked : target->Targets) {
                if (++Answered[attacked->Id] == attacked->Attackers.Count()) {
                    const bool laterThisPass = now.Pass > 0 && attacked->Id > now.Position;
                    Visits.push(TVisit{laterThisPass ? now.Pass : now.Pass + 1, attacked->Id});
                }
            }
        }
    }

    bool Stopped(const TRunControl& control) {
        return ++Handled % kPollInterval == 0 && control.StopRequested();
    }

    const TTheory& Theory;
    std::vector<std::uint8_t> Taken;
    std::vector<std::uint8_t> AttackedByIn;
    std::vector<std::uint32_t> Answered; // attackers attacked by IN
    std::priority_queue<TVisit, std::vector<TVisit>, std::greater<>> Visits;
    std::size_t Handled = 0;
};

bool Closure(const TTheory& theory, const TProofLabeling& start, TProofLabeling& result,
             const TRunControl& control) {
    result.InSet.Clear();
    result.OutSet.Clear();
    result.NewInSet.Clear();
    result.NewOutSet.Clear();
    result.InSet.AddAll(start.InSet);
    result.OutSet.AddAll(start.OutSet);
    TClosure closure(theory, start);
    if (!closure.Run(control)) {
        result.InSet.Clear();
        result.OutSet.Clear();
        return false;
    }
    result.InSet.AddInOrder(closure.AddedIn);
    result.OutSet.AddInOrder(closure.AddedOut);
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
