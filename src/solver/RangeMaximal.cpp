// Semi-stable and stage extensions by range maximisation: a model is grown,
// under assumptions, until no model covers its range and one argument more;
// that range is maximal, and every model with exactly that range is an
// extension. A clause then keeps later ranges from lying inside it. The
// models are complete extensions for semi-stable and conflict-free sets for
// stage; a conflict-free set is first grown by cheap local moves outside the
// solver, which then only has to show the range maximal or give a larger one.
// Where a stable extension exists, both semantics give the stable ones.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "solver/Clauses.h"
#include "solver/Semantics.h"

namespace velmora {

namespace {

constexpr std::uint32_t kNoArg = std::numeric_limits<std::uint32_t>::max();

// A conflict-free set and its range, grown by moves that keep every argument
// of the range in it: an argument that attacks no member and that no member
// attacks joins the set; one that covers an uncovered argument (by being it
// or attacking it) joins in place of the members it conflicts with, where it
// attacks every one of them and what they alone attacked stays attacked.
// No `Kept` argument leaves the set and no `Barred` one joins it.
class TLocalRange {
public:
    explicit TLocalRange(const TArgGraph& graph)
        : Graph(graph), Member(graph.Count(), 0), Attacked(graph.Count(), 0) {}

    // A byte per argument, or empty for none.
    std::vector<std::uint8_t> Kept;
    std::vector<std::uint8_t> Barred;

    void Grow(const TExtension& start) {
        std::fill(Member.begin(), Member.end(), 0);
        std::fill(Attacked.begin(), Attacked.end(), 0);
        for (std::uint32_t arg : start)
            Join(arg);
        // Each pass covers what it can; moves of one pass open others.
        constexpr int kPasses = 4;
        for (int pass = 0; pass < kPasses; ++pass) {
            bool moved = false;
            for (std::uint32_t arg = 0; arg < Graph.Count(); ++arg) {
                if (Covered(arg))
                    continue;
                if (TryJoin(arg)) {
                    moved = true;
                    continue;
                }
                for (std::uint32_t attacker : Graph.Attackers(arg))
                    if (TryJoin(attacker)) {
                        moved = true;
                        break;
                    }
            }
            if (!moved)
                break;
        }
    }

    TExtension Set() const {
        TExtension in;
        for (std::uint32_t arg = 0; arg < Graph.Count(); ++arg)
            if (Member[arg] != 0)
                in.push_back(arg);
        return in;
    }

    std::vector<std::uint8_t> Range() const {
        std::vector<std::uint8_t> range(Graph.Count(), 0);
        for (std::uint32_t arg = 0; arg < Graph.Count(); ++arg)
            range[arg] = Covered(arg) ? 1 : 0;
        return range;
    }

private:
    const TArgGraph& Graph;
    std::vector<std::uint8_t> Member;
    std::vector<std::uint32_t> Attacked; // how many members attack each argument
    std::vector<std::uint32_t> Leaving;

    bool Covered(std::uint32_t arg) const { return Member[arg] != 0 || Attacked[arg] != 0; }

    void Join(std::uint32_t arg) {
        Member[arg] = 1;
        for (std::uint32_t target : Graph.Targets(arg))
            ++Attacked[target];
    }

    void Leave(std::uint32_t arg) {
        Member[arg] = 0;
        for (std::uint32_t target : Graph.Targets(arg))
            --Attacked[target];
    }

    // `arg` joins in place of the members it conflicts with, if it attacks
    // them all and the range stays covered; false, changing nothing, if not.
    bool TryJoin(std::uint32_t arg) {
        if (Member[arg] != 0 || (!Barred.empty() && Barred[arg] != 0) || Graph.AttacksItself(arg))
            return false;
        const std::span<const std::uint32_t> targets = Graph.Targets(arg);
        if (!Kept.empty())
            for (std::uint32_t target : targets)
                if (Kept[target] != 0 && Member[target] != 0)
                    return false;
        // A member that attacks `arg` must be attacked by it too, so that
        // every leaving member stays in the range. (A binary search: an
        // argument of many attackers and targets is asked about often.)
        for (std::uint32_t attacker : Graph.Attackers(arg))
            if (Member[attacker] != 0 &&
                !std::binary_search(targets.begin(), targets.end(), attacker))
                return false;
        Leaving.clear();
        for (std::uint32_t target : targets)
            if (Member[target] != 0)
                Leaving.push_back(target);
        for (std::uint32_t member : Leaving)
            Leave(member);
        Join(arg);
        bool kept = true;
        for (std::uint32_t member : Leaving)
            for (std::uint32_t target : Graph.Targets(member))
                kept = kept && Covered(target);
        if (kept)
            return true;
        Leave(arg);
        for (std::uint32_t member : Leaving)
            Join(member);
        return false;
    }
};

class TRangeEngine {
public:
    // For stage, once local moves have grown a set, most of the solver's
    // queries show a range maximal: its configuration is the one for
    // unsatisfiable queries, which takes a third of the time on sparse
    // frameworks of 10,000 arguments.
    TRangeEngine(const TArgGraph& graph, TBase base, const TRunControl& control,
                 TQueries queries = TQueries::Maximisation)
        : Engine(graph, base, control,
                 {.MostlyUnsat = base == TBase::ConflictFree, .Queries = queries}) {
        Engine.AddRange();
        if (base == TBase::ConflictFree)
            Local = std::make_unique<TLocalRange>(graph);
        if (base == TBase::Complete) {
            const std::vector<TLabel> grounded = GroundedLabels(graph);
            Engine.FixGrounded(grounded);
            Free = UndecidedArgs(grounded);
        } else {
            for (std::uint32_t arg = 0; arg < graph.Count(); ++arg)
                Free.push_back(arg);
        }
        // Large first models leave less to grow.
        for (std::uint32_t arg : Free)
            Engine.PreferTrue(Engine.In(arg));
    }

    // Calls `each` with the assumptions that fix every maximal range, one
    // range at a time, until it returns false.
    TEnd ForEachMaximalRange(const std::function<bool(const std::vector<int>&)>& each) {
        std::vector<int> assumptions;
        for (;;) {
            const TSat answer = Engine.Solve();
            if (answer == TSat::Stopped)
                return TEnd::Stopped;
            if (answer == TSat::Unsat)
                return TEnd::Complete;
            std::vector<std::uint8_t> range = TakeModel();
            if (Grow(range, {}) == TSat::Stopped)
                return TEnd::Stopped;
            assumptions.clear();
            for (std::uint32_t arg : Free)
                assumptions.push_back(range[arg] != 0 ? Engine.Range(arg) : -Engine.Range(arg));
            const bool more = each(assumptions);
            if (Stopped)
                return TEnd::Stopped;
            if (!more)
                return TEnd::Complete;
            const std::vector<int> block = Outside(range);
            if (block.empty())
                return TEnd::Complete;
            Engine.AddClause(block);
        }
    }

    // The range of the latest model, which becomes `Model`.
    std::vector<std::uint8_t> TakeModel() {
        Model = Engine.InSet();
        return Engine.RangeSet();
    }

    // Grows `range`, the range of `Model`, which holds the literals `fixed`,
    // until no model holding them covers it and one argument more; `Model`
    // is then a model with that range.
    TSat Grow(std::vector<std::uint8_t>& range, std::span<const int> fixed) {
        std::vector<int> assumptions;
        for (;;) {
            if (Local) {
                Local->Grow(Model);
                TExtension grown = Local->Set();
                if (!Improvable(grown)) {
                    Model = std::move(grown);
                    range = Local->Range();
                }
            }
            const std::vector<int> widen = Outside(range);
            if (widen.empty())
                return TSat::Sat;
            const int guard = Engine.Guard(widen);
            assumptions.assign(fixed.begin(), fixed.end());
            assumptions.push_back(guard);
            const TSat answer = Engine.Solve(Holding(range, assumptions));
            if (answer == TSat::Sat)
                range = TakeModel();
            Engine.Retire(guard);
            if (answer != TSat::Sat)
                return answer == TSat::Stopped ? answer : TSat::Sat;
        }
    }

    // Every model with the range that `assumptions` fix, each once.
    bool EnumerateWithin(const std::vector<int>& assumptions, const TExtensionSink& sink) {
        const std::uint32_t count = Engine.Graph().Count();
        for (;;) {
            const TSat answer = Engine.Solve(assumptions);
            if (answer == TSat::Stopped) {
                Stopped = true;
                return false;
            }
            if (answer == TSat::Unsat)
                return true;
            const TExtension found = Engine.InSet();
            if (!sink(found))
                return false;
            // Later ranges differ from this one, so the clause may stay.
            const std::vector<int> block = ExcludeClause(Engine, Free, Members(found, count));
            if (block.empty())
                return true;
            Engine.AddClause(block);
        }
    }

    // A model with the fixed range and `literal` true, if there is one.
    TSat Within(std::vector<int> assumptions, int literal, TExtension& found) {
        assumptions.push_back(literal);
        const TSat answer = Engine.Solve(assumptions);
        if (answer == TSat::Sat)
            found = Engine.InSet();
        if (answer == TSat::Stopped)
            Stopped = true;
        return answer;
    }

    TSatEngine Engine;
    std::unique_ptr<TLocalRange> Local; // for conflict-free models only
    // Clauses over IN literals that every set with a maximal range meets;
    // local moves, which the solver does not see, must not break them.
    std::vector<std::vector<int>> Changes;

    void AddChange(std::vector<int> clause) {
        Engine.AddClause(clause);
        Changes.push_back(std::move(clause));
    }

    bool Improvable(const TExtension& set) const {
        const std::vector<std::uint8_t> member = Members(set, Engine.Graph().Count());
        return std::any_of(Changes.begin(), Changes.end(), [&](const std::vector<int>& clause) {
            return std::none_of(clause.begin(), clause.end(), [&](int literal) {
                const auto arg = static_cast<std::uint32_t>(std::abs(literal) - 1);
                return (literal > 0) == (member[arg] != 0);
            });
        });
    }
    std::vector<std::uint32_t> Free;
    TExtension Model;
    bool Stopped = false;

    // "Some free argument outside `range` is in the range".
    std::vector<int> Outside(const std::vector<std::uint8_t>& range) const {
        std::vector<int> clause;
        for (std::uint32_t arg : Free)
            if (range[arg] == 0)
                clause.push_back(Engine.Range(arg));
        return clause;
    }

    // The range literals of the free arguments in `range`, after `first`.
    std::vector<int> Holding(const std::vector<std::uint8_t>& range,
                             std::span<const int> first) const {
        std::vector<int> assumptions(first.begin(), first.end());
        for (std::uint32_t arg : Free)
            if (range[arg] != 0)
                assumptions.push_back(Engine.Range(arg));
        return assumptions;
    }
};

TEnd Enumerate(const TArgGraph& graph, TBase base, const TRunControl& control,
               const TExtensionSink& sink, std::size_t most) {
    TRangeEngine ranges(graph, base, control,
                        most == 1 ? TQueries::Maximisation : TQueries::Enumeration);
    return ranges.ForEachMaximalRange(
        [&](const std::vector<int>& range) { return ranges.EnumerateWithin(range, sink); });
}

// Where a stable extension exists, the semi-stable and the stage extensions
// are the stable ones (their range is every argument), and the stable
// formula is solved much the faster: both semantics try it first.
TEnd EnumerateStableFirst(const TArgGraph& graph, TBase base, const TRunControl& control,
                          const TExtensionSink& sink, std::size_t most) {
    bool found = false;
    const TEnd end = EnumerateStable(
        graph, control,
        [&](const TExtension& extension) {
            found = true;
            return sink(extension);
        },
        most);
    if (end == TEnd::Stopped || found)
        return end;
    return Enumerate(graph, base, control, sink, most);
}

// Credulous: some extension holds the argument; sceptical: none lacks it.
// Semi-stable: each maximal range in turn is tried with the literal asked
// for (the argument IN, or not IN).
TDecision DecideOverRanges(TRangeEngine& ranges, int literal, bool sceptical) {
    TDecision decision{TEnd::Complete, sceptical, std::nullopt};
    TExtension found;
    decision.End = ranges.ForEachMaximalRange([&](const std::vector<int>& range) {
        if (ranges.Within(range, literal, found) != TSat::Sat)
            return true;
        decision.Accepted = !sceptical;
        decision.Witness = found;
        return false;
    });
    if (decision.End == TEnd::Stopped)
        return TDecision{TEnd::Stopped, false, std::nullopt};
    return decision;
}

// Stage: where the ranges are many, going through them takes long. The
// search grows a model that holds the literal asked for to a range maximal
// among those models. If no model at all covers that range and one argument
// more, it is maximal and the model is the answer's witness. If one does, no
// range inside it is maximal, and a clause keeps later models out of it; the
// larger model is grown to a maximal range too, which is tried with the
// literal and kept out in the same way. The search ends when no model holds
// the literal.
class TStageDecision {
public:
    TStageDecision(TRangeEngine& ranges, std::uint32_t arg, bool sceptical)
        : TStageDecision(ranges, std::vector<TArgLiteral>{{arg, !sceptical}}, sceptical) {}

    // A stage extension in which each argument of `literals` is IN (In) or
    // not: the witness of a credulous YES, or of a sceptical NO.
    TStageDecision(TRangeEngine& ranges, std::span<const TArgLiteral> literals, bool sceptical)
        : Ranges(ranges), Engine(ranges.Engine), Sceptical(sceptical) {
        const std::uint32_t count = ranges.Engine.Graph().Count();
        for (const TArgLiteral& literal : literals) {
            std::vector<std::uint8_t>& marks =
                literal.In ? ranges.Local->Kept : ranges.Local->Barred;
            marks.resize(count, 0);
            marks[literal.Arg] = 1;
            Fixed.push_back(literal.In ? Engine.In(literal.Arg) : -Engine.In(literal.Arg));
        }
    }

    TDecision Run() {
        // There is no stable extension here, so a first query for a range
        // of every argument fails; it is asked only for what the solver
        // learns from it about which arguments no set covers together. Its
        // gain is uneven and shifts with the rest of the search: on two
        // sparse random frameworks of 10,000 arguments and 25,000 attacks
        // it made some sceptical searches ten times shorter and others five
        // times longer, for one failed query of a tenth of a second.
        const std::vector<std::uint8_t> every(Engine.Graph().Count(), 1);
        if (Engine.Solve(Ranges.Holding(every, {})) == TSat::Stopped)
            return Stopped();
        const std::span<const int> fixed = Fixed;
        for (;;) {
            // Each candidate starts from a large model. Starting it near the
            // last one instead, measured, halves the search on some sparse
            // frameworks of 10,000 arguments and doubles it on others.
            for (std::uint32_t arg = 0; arg < Engine.Graph().Count(); ++arg)
                Engine.PreferTrue(Engine.In(arg));
            TSat answer = Engine.Solve(fixed);
            if (answer != TSat::Sat)
                return answer == TSat::Stopped ? Stopped() : None();
            std::vector<std::uint8_t> range = Ranges.TakeModel();
            if (Ranges.Grow(range, fixed) == TSat::Stopped)
                return Stopped();
            const std::vector<int> widen = Ranges.Outside(range);
            if (widen.empty())
                return Witness(Ranges.Model);
            const TExtension candidate = Ranges.Model;
            // A larger model is looked for near the candidate, so that the
            // change between them is small; the larger model is grown from
            // there.
            const std::vector<std::uint8_t> member = Members(candidate, Engine.Graph().Count());
            for (std::uint32_t arg = 0; arg < member.size(); ++arg)
                Engine.PreferTrue(member[arg] != 0 ? Engine.In(arg) : -Engine.In(arg));
            const int guard = Engine.Guard(widen);
            const int first[] = {guard};
            answer = Engine.Solve(Ranges.Holding(range, first));
            if (answer == TSat::Sat)
                range = Ranges.TakeModel();
            Engine.Retire(guard);
            if (answer != TSat::Sat)
                return answer == TSat::Stopped ? Stopped() : Witness(candidate);
            Engine.AddClause(widen);
            Ranges.AddChange(ChangeClause(member, Ranges.Model));
            // The larger model, grown to a maximal range, may hold the
            // literal.
            if (GrowFreely(range) == TSat::Stopped)
                return Stopped();
            std::vector<int> exact;
            for (std::uint32_t arg : Ranges.Free)
                exact.push_back(range[arg] != 0 ? Engine.Range(arg) : -Engine.Range(arg));
            exact.insert(exact.end(), Fixed.begin(), Fixed.end());
            TDecision within = Within(exact);
            if (within.End == TEnd::Stopped || within.Witness)
                return within;
            const std::vector<int> block = Ranges.Outside(range);
            if (block.empty())
                return None();
            Engine.AddClause(block);
        }
    }

private:
    TRangeEngine& Ranges;
    TSatEngine& Engine;
    const bool Sceptical;
    std::vector<int> Fixed; // the literals asked for

    TDecision Stopped() const { return TDecision{TEnd::Stopped, false, std::nullopt}; }
    TDecision None() const { return TDecision{TEnd::Complete, Sceptical, std::nullopt}; }
    TDecision Witness(TExtension found) const {
        return TDecision{TEnd::Complete, !Sceptical, std::move(found)};
    }

    // `larger`, a conflict-free set with a larger range than `member`,
    // differs from it by members that leave (L) and arguments that join
    // (J). The same change gives a larger range to every set that holds L,
    // none of J or of J's attackers and targets, for each target of L that J
    // does not cover the member that covers it here, and neither an
    // argument that J covers and `member` does not nor any of its attackers.
    // No stage extension is such a set, and the clause says that.
    std::vector<int> ChangeClause(const std::vector<std::uint8_t>& member,
                                  const TExtension& larger) const {
        const TArgGraph& graph = Engine.Graph();
        const std::uint32_t count = graph.Count();
        const std::vector<std::uint8_t> other = Members(larger, count);
        // 1: IN holds the condition, 2: not IN does.
        std::vector<std::uint8_t> need(count, 0);
        std::vector<std::uint32_t> attackedByJoining(count, 0);
        for (std::uint32_t arg = 0; arg < count; ++arg)
            if (other[arg] != 0 && member[arg] == 0)
                for (std::uint32_t target : graph.Targets(arg))
                    ++attackedByJoining[target];
        auto covered = [&](std::uint32_t arg, const std::vector<std::uint8_t>& set) {
            if (set[arg] != 0)
                return true;
            const auto attackers = graph.Attackers(arg);
            return std::any_of(attackers.begin(), attackers.end(),
                               [&set](std::uint32_t a) { return set[a] != 0; });
        };
        for (std::uint32_t arg = 0; arg < count; ++arg) {
            if (member[arg] == other[arg])
                continue;
            if (member[arg] != 0) {
                need[arg] = 1;
                for (std::uint32_t target : graph.Targets(arg)) {
                    if (other[target] != 0 || attackedByJoining[target] != 0)
                        continue;
                    for (std::uint32_t attacker : graph.Attackers(target))
                        if (member[attacker] != 0 && other[attacker] != 0) {
                            need[attacker] = 1;
                            break;
                        }
                }
                continue;
            }
            need[arg] = 2;
            for (std::uint32_t attacker : graph.Attackers(arg))
                if (member[attacker] == 0)
                    need[attacker] = 2;
            for (std::uint32_t target : graph.Targets(arg))
                if (member[target] == 0)
                    need[target] = 2;
        }
        // Of the arguments that J covers and `member` does not, the one
        // whose condition adds the fewest literals: a joining argument that
        // no member attacks adds none.
        std::uint32_t gain = kNoArg;
        std::size_t fewest = std::numeric_limits<std::size_t>::max();
        for (std::uint32_t arg = 0; arg < count && fewest > 0; ++arg) {
            if (covered(arg, member) || !covered(arg, other))
                continue;
            std::size_t added = need[arg] == 0 ? 1 : 0;
            for (std::uint32_t attacker : graph.Attackers(arg))
                added += need[attacker] == 0 ? 1 : 0;
            if (added < fewest) {
                fewest = added;
                gain = arg;
            }
        }
        if (gain != kNoArg) {
            need[gain] = 2;
            for (std::uint32_t attacker : graph.Attackers(gain))
                need[attacker] = 2;
        }
        std::vector<int> clause;
        for (std::uint32_t arg = 0; arg < count; ++arg)
            if (need[arg] != 0)
                clause.push_back(need[arg] == 1 ? -Engine.In(arg) : Engine.In(arg));
        return clause;
    }

    // The answer from a model with `assumptions`, if there is one.
    TDecision Within(std::span<const int> assumptions) {
        const TSat answer = Engine.Solve(assumptions);
        if (answer == TSat::Stopped)
            return Stopped();
        return answer == TSat::Sat ? Witness(Engine.InSet()) : None();
    }

    // Grows `range` among all models, the argument free to join or leave.
    TSat GrowFreely(std::vector<std::uint8_t>& range) {
        TLocalRange& local = *Ranges.Local;
        std::vector<std::uint8_t> kept, barred;
        std::swap(kept, local.Kept);
        std::swap(barred, local.Barred);
        const TSat answer = Ranges.Grow(range, {});
        std::swap(kept, local.Kept);
        std::swap(barred, local.Barred);
        return answer;
    }
};

TDecision Decide(const TArgGraph& graph, TBase base, std::uint32_t arg, bool sceptical,
                 const TRunControl& control) {
    TRangeEngine ranges(graph, base, control);
    if (!ranges.Local)
        return DecideOverRanges(ranges, sceptical ? -ranges.Engine.In(arg) : ranges.Engine.In(arg),
                                sceptical);
    return TStageDecision(ranges, arg, sceptical).Run();
}

TDecision DecideStableFirst(const TArgGraph& graph, TBase base, std::uint32_t arg, bool sceptical,
                            const TRunControl& control) {
    const std::optional<TDecision> stable = StableAcceptance(graph, arg, sceptical, control);
    return stable ? *stable : Decide(graph, base, arg, sceptical, control);
}

// Narrows `core` to what every model of `engine` under `assumptions`
// holds: asks, until there is none, for a model without some argument of
// the core, and keeps what it holds. False when stopped first.
bool NarrowCore(TSatEngine& engine, std::span<const int> assumptions,
                std::vector<std::uint8_t>& core) {
    std::vector<int> clause;
    std::vector<int> query;
    for (;;) {
        clause.clear();
        for (std::uint32_t arg = 0; arg < core.size(); ++arg)
            if (core[arg] != 0)
                clause.push_back(-engine.In(arg));
        if (clause.empty())
            return true;
        const int guard = engine.Guard(clause);
        query.assign(assumptions.begin(), assumptions.end());
        query.push_back(guard);
        const TSat answer = engine.Solve(query);
        if (answer == TSat::Sat)
            for (std::uint32_t arg = 0; arg < core.size(); ++arg)
                core[arg] = core[arg] != 0 && engine.IsTrue(engine.In(arg)) ? 1 : 0;
        engine.Retire(guard);
        if (answer != TSat::Sat)
            return answer == TSat::Unsat;
    }
}

} // namespace

std::optional<std::vector<std::uint8_t>> SemiStableCore(const TArgGraph& graph,
                                                        const TRunControl& control) {
    std::vector<std::uint8_t> core(graph.Count(), 1);
    {
        // Where there is a stable extension, the semi-stable ones are the
        // stable ones.
        const std::vector<TLabel> grounded = GroundedLabels(graph);
        TSatEngine stable(graph, TBase::ConflictFree, control,
                          {.FalseFirst = true, .Queries = TQueries::Enumeration});
        stable.FixGrounded(grounded);
        stable.RequireStable();
        switch (stable.Solve()) {
        case TSat::Stopped:
            return std::nullopt;
        case TSat::Sat:
            if (!NarrowCore(stable, {}, core))
                return std::nullopt;
            return core;
        case TSat::Unsat:
            break;
        }
    }
    // Otherwise the extensions of each maximal range in turn, until the
    // core is empty.
    TRangeEngine ranges(graph, TBase::Complete, control);
    bool stopped = false;
    const TEnd end = ranges.ForEachMaximalRange([&](const std::vector<int>& range) {
        stopped = !NarrowCore(ranges.Engine, range, core);
        return !stopped && std::find(core.begin(), core.end(), 1) != core.end();
    });
    if (stopped || end == TEnd::Stopped)
        return std::nullopt;
    return core;
}

TDecision StageWith(const TArgGraph& graph, std::span<const TArgLiteral> literals,
                    const TRunControl& control) {
    {
        // Where there is a stable extension, the stage ones are the stable
        // ones.
        const std::vector<TLabel> grounded = GroundedLabels(graph);
        TSatEngine stable(graph, TBase::ConflictFree, control, {.FalseFirst = true});
        stable.FixGrounded(grounded);
        stable.RequireStable();
        std::vector<int> assumptions;
        for (const TArgLiteral& literal : literals)
            assumptions.push_back(literal.In ? stable.In(literal.Arg) : -stable.In(literal.Arg));
        TSat answer = stable.Solve(assumptions);
        if (answer == TSat::Sat)
            return TDecision{TEnd::Complete, true, stable.InSet()};
        if (answer == TSat::Unsat)
            answer = stable.Solve();
        if (answer == TSat::Stopped)
            return TDecision{TEnd::Stopped, false, std::nullopt};
        if (answer == TSat::Sat)
            return TDecision{TEnd::Complete, false, std::nullopt};
    }
    TRangeEngine ranges(graph, TBase::ConflictFree, control);
    return TStageDecision(ranges, literals, false).Run();
}

TEnd EnumerateSemiStable(const TArgGraph& graph, const TRunControl& control,
                         const TExtensionSink& sink, std::size_t most) {
    return EnumerateStableFirst(graph, TBase::Complete, control, sink, most);
}

TDecision CredulousSemiStable(const TArgGraph& graph, std::uint32_t arg,
                              const TRunControl& control) {
    return DecideStableFirst(graph, TBase::Complete, arg, false, control);
}

TDecision ScepticalSemiStable(const TArgGraph& graph, std::uint32_t arg,
                              const TRunControl& control) {
    return DecideStableFirst(graph, TBase::Complete, arg, true, control);
}

TEnd EnumerateStage(const TArgGraph& graph, const TRunControl& control, const TExtensionSink& sink,
                    std::size_t most) {
    return EnumerateStableFirst(graph, TBase::ConflictFree, control, sink, most);
}

TDecision CredulousStage(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control) {
    return DecideStableFirst(graph, TBase::ConflictFree, arg, false, control);
}

TDecision ScepticalStage(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control) {
    return DecideStableFirst(graph, TBase::ConflictFree, arg, true, control);
}

} // namespace velmora
