// CF2 and stage2, the semantics defined through the strongly connected
// components. An extension of the framework restricted to a set X is, where
// X has at most one component, a naive (CF2) or stage (stage2) set of it;
// otherwise, for each component S in order, its members in S are an
// extension of the framework restricted to the arguments of S that no
// member outside S attacks. Members of later components never attack
// earlier ones, so the search goes through the components in order, each
// restricted to what the members chosen before it leave unattacked, and
// only a restriction that is one component asks a solver (one per such
// component, for its naive or stage sets); a single argument needs none.
//
// The lists go through every combination, depth first, without recursion
// over the components. A decision about an argument looks only at the
// components from which its own can be reached, with its own last; it goes
// through the earlier ones by what their members attack among the later
// ones, each such footprint once (the naive solver is asked for footprints
// it has not given yet), and decides the argument within its component by
// the same rules, recursively.
#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <span>

#include "base/RunControl.h"
#include "solver/Clauses.h"
#include "solver/SatEngine.h"
#include "solver/Semantics.h"
#include "solver/StrongComponents.h"

namespace velmora {

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

enum class TLeaf { Naive, Stage };

using TArgList = std::vector<std::uint32_t>;

// What a search has chosen: the members, in the order chosen, and how many
// of them attack each argument.
class TChosen {
public:
    TChosen(const TArgGraph& graph, TLeaf leaf, const TRunControl& control)
        : Graph(graph), Leaf(leaf), Control(control), Attacked(graph.Count(), 0),
          Scratch(graph.Count(), kNone) {}

    const TArgGraph& Graph;
    const TLeaf Leaf;
    const TRunControl& Control;
    std::vector<std::uint32_t> Attacked;
    std::vector<std::uint32_t> Members;
    // An entry per argument, each kNone between uses.
    std::vector<std::uint32_t> Scratch;
    bool Stopped = false;

    void Join(std::uint32_t arg) {
        Members.push_back(arg);
        for (std::uint32_t target : Graph.Targets(arg))
            ++Attacked[target];
    }

    // Takes back every member chosen after the first `size`.
    void LeaveTo(std::size_t size) {
        while (Members.size() > size) {
            for (std::uint32_t target : Graph.Targets(Members.back()))
                --Attacked[target];
            Members.pop_back();
        }
    }

    // Joins the members of an extension of the restriction to `args`, in
    // the restriction's ids.
    void JoinLocal(const TArgList& args, const TExtension& local) {
        for (std::uint32_t arg : local)
            Join(args[arg]);
    }

    TArgList Unattacked(std::span<const std::uint32_t> args) const {
        TArgList up;
        for (std::uint32_t arg : args)
            if (Attacked[arg] == 0)
                up.push_back(arg);
        return up;
    }

    TExtension Extension() const {
        TExtension extension = Members;
        std::sort(extension.begin(), extension.end());
        return extension;
    }
};

// The extensions of the framework restricted to some arguments, one after
// the other: each Next takes back the members of the one before and joins
// those of the next; false, with the members as before the first, when
// none is left or a stop came (TChosen::Stopped).
class TChoices {
public:
    explicit TChoices(TChosen& chosen) : Chosen(chosen), Mark(chosen.Members.size()) {}
    virtual ~TChoices() = default;
    TChoices(const TChoices&) = delete;
    TChoices& operator=(const TChoices&) = delete;

    virtual bool Next() = 0;

protected:
    TChosen& Chosen;
    const std::size_t Mark;
};

std::unique_ptr<TChoices> MakeChoices(TChosen& chosen, std::span<const std::uint32_t> args,
                                      bool connected, std::span<const std::uint32_t> watched = {});

// One extension, known without a solver.
class TOneChoice : public TChoices {
public:
    TOneChoice(TChosen& chosen, TArgList members) : TChoices(chosen), Members(std::move(members)) {}

    bool Next() override {
        Chosen.LeaveTo(Mark);
        if (Given)
            return false;
        Given = true;
        for (std::uint32_t arg : Members)
            Chosen.Join(arg);
        return true;
    }

private:
    TArgList Members;
    bool Given = false;
};

// The naive sets of one component, from a solver of its own. With
// `watched` arguments outside it, it gives one naive set for each set of
// them that its naive sets attack, and no more.
class TNaiveChoices : public TChoices {
public:
    TNaiveChoices(TChosen& chosen, TArgList args, std::span<const std::uint32_t> watched)
        : TChoices(chosen), Args(std::move(args)),
          Local(chosen.Graph.Restricted(Args, chosen.Scratch)),
          Engine(Local, TBase::ConflictFree, chosen.Control, {.Queries = TQueries::Enumeration}) {
        Engine.RequireNaive();
        if (!watched.empty())
            Watch(watched);
        Projected = !watched.empty();
    }

    bool Next() override {
        Chosen.LeaveTo(Mark);
        if (Done)
            return false;
        const TSat answer = Engine.Solve();
        if (answer != TSat::Sat) {
            Chosen.Stopped = Chosen.Stopped || answer == TSat::Stopped;
            Done = true;
            return false;
        }
        const TExtension found = Engine.InSet();
        Chosen.JoinLocal(Args, found);
        std::vector<int> block;
        if (Projected) {
            for (int literal : Hits)
                block.push_back(Engine.IsTrue(literal) ? -literal : literal);
        } else {
            block = OutgrowClause(Engine, Every(), Members(found, Local.Count()));
        }
        Done = block.empty();
        Engine.AddClause(block);
        return true;
    }

private:
    TArgList Args;
    TArgGraph Local;
    TSatEngine Engine;
    std::vector<int> Hits; // per watched argument: some member attacks it
    bool Projected = false;
    bool Done = false;

    void Watch(std::span<const std::uint32_t> watched) {
        std::vector<std::uint32_t>& local = Chosen.Scratch;
        for (std::uint32_t i = 0; i < Args.size(); ++i)
            local[Args[i]] = i;
        std::vector<int> clause;
        for (std::uint32_t arg : watched) {
            const int hit = Engine.NewVariable();
            clause.assign(1, -hit);
            for (std::uint32_t attacker : Chosen.Graph.Attackers(arg)) {
                if (local[attacker] == kNone)
                    continue;
                const int in = Engine.In(local[attacker]);
                clause.push_back(in);
                const int implies[] = {-in, hit};
                Engine.AddClause(implies);
            }
            Engine.AddClause(clause);
            Hits.push_back(hit);
        }
        for (std::uint32_t arg : Args)
            local[arg] = kNone;
    }

    TArgList Every() const {
        TArgList every(Local.Count());
        for (std::uint32_t arg = 0; arg < every.size(); ++arg)
            every[arg] = arg;
        return every;
    }
};

// The stage extensions of one component. The stage search hands them over
// as it finds them, so they are taken in growing batches, each search
// giving the same ones first.
class TStageChoices : public TChoices {
public:
    TStageChoices(TChosen& chosen, TArgList args)
        : TChoices(chosen), Args(std::move(args)),
          Local(chosen.Graph.Restricted(Args, chosen.Scratch)) {}

    bool Next() override {
        Chosen.LeaveTo(Mark);
        if (Taken == List.size() && !Whole && !Chosen.Stopped)
            Fill(std::max<std::size_t>(1, 2 * List.size()));
        if (Taken == List.size())
            return false;
        Chosen.JoinLocal(Args, List[Taken++]);
        return true;
    }

private:
    TArgList Args;
    TArgGraph Local;
    std::vector<TExtension> List;
    std::size_t Taken = 0;
    bool Whole = false;

    void Fill(std::size_t need) {
        List.clear();
        const TEnd end = EnumerateStage(Local, Chosen.Control, [&](const TExtension& found) {
            List.push_back(found);
            return List.size() < need;
        });
        Chosen.Stopped = Chosen.Stopped || end == TEnd::Stopped;
        Whole = end == TEnd::Complete && List.size() < need;
        if (Chosen.Stopped)
            List.resize(std::min(List.size(), Taken));
    }
};

// The stage extensions of one component, one for each set of `watched`
// arguments outside it that they attack, found by asking for stage
// extensions that attack or spare chosen watched arguments: for each
// witness, the search asks again with one more watched argument the other
// way, until every way has been asked. Each footprint is handed on as soon
// as it is found.
class TStageFootprints : public TChoices {
public:
    TStageFootprints(TChosen& chosen, TArgList args, std::span<const std::uint32_t> watched)
        : TChoices(chosen), Args(std::move(args)),
          Local(chosen.Graph.Restricted(Args, chosen.Scratch)) {
        std::vector<std::uint32_t>& local = Chosen.Scratch;
        for (std::uint32_t i = 0; i < Args.size(); ++i)
            local[Args[i]] = i;
        for (std::uint32_t arg : watched) {
            AttackersOf.emplace_back();
            for (std::uint32_t attacker : chosen.Graph.Attackers(arg))
                if (local[attacker] != kNone)
                    AttackersOf.back().push_back(local[attacker]);
        }
        for (std::uint32_t arg : Args)
            local[arg] = kNone;
        Pending.push_back({{}, std::vector<std::uint8_t>(AttackersOf.size(), 0)});
    }

    bool Next() override {
        Chosen.LeaveTo(Mark);
        while (!Pending.empty() && !Chosen.Stopped) {
            const TQuestion question = std::move(Pending.front());
            Pending.pop_front();
            const std::optional<TExtension> found = Ask(question);
            if (found) {
                Chosen.JoinLocal(Args, *found);
                return true;
            }
        }
        return false;
    }

private:
    // Literals in local ids, and which watched arguments they settle.
    struct TQuestion {
        std::vector<TArgLiteral> Literals;
        std::vector<std::uint8_t> Fixed;
    };

    TArgList Args;
    TArgGraph Local;
    std::vector<TArgList> AttackersOf; // per watched argument, in local ids
    std::deque<TQuestion> Pending;
    // The footprints given, each as the watched arguments it attacks.
    std::set<TArgList> Footprints;
    std::set<std::vector<std::pair<std::uint32_t, bool>>> Asked;

    std::vector<std::uint8_t> FootprintOf(const TExtension& extension) const {
        const std::vector<std::uint8_t> member = Members(extension, Local.Count());
        std::vector<std::uint8_t> footprint(AttackersOf.size(), 0);
        for (std::size_t w = 0; w < AttackersOf.size(); ++w)
            for (std::uint32_t attacker : AttackersOf[w])
                footprint[w] = footprint[w] != 0 || member[attacker] != 0 ? 1 : 0;
        return footprint;
    }

    // The witness of `question` when its footprint is new; the questions
    // that follow from it wait their turn.
    std::optional<TExtension> Ask(const TQuestion& question) {
        std::vector<std::pair<std::uint32_t, bool>> key;
        for (const TArgLiteral& literal : question.Literals)
            key.emplace_back(literal.Arg, literal.In);
        std::sort(key.begin(), key.end());
        if (!Asked.insert(key).second)
            return std::nullopt;
        TDecision some = StageWith(Local, question.Literals, Chosen.Control);
        if (some.End == TEnd::Stopped)
            Chosen.Stopped = true;
        if (some.End == TEnd::Stopped || !some.Accepted)
            return std::nullopt;
        const std::vector<std::uint8_t> footprint = FootprintOf(*some.Witness);
        Follow(question, footprint);
        TArgList attacked;
        for (std::uint32_t w = 0; w < footprint.size(); ++w)
            if (footprint[w] != 0)
                attacked.push_back(w);
        if (!Footprints.insert(std::move(attacked)).second)
            return std::nullopt;
        return std::move(some.Witness);
    }

    void Follow(const TQuestion& question, const std::vector<std::uint8_t>& footprint) {
        for (std::size_t w = 0; w < AttackersOf.size(); ++w) {
            if (question.Fixed[w] != 0)
                continue;
            TQuestion other = question;
            other.Fixed[w] = 1;
            if (footprint[w] != 0) {
                // Spared: none of its attackers IN.
                for (std::uint32_t attacker : AttackersOf[w])
                    other.Literals.push_back({attacker, false});
                Pending.push_back(other);
                continue;
            }
            // Attacked: its first attacker IN, or the first not and the
            // second IN, and so on.
            for (std::uint32_t attacker : AttackersOf[w]) {
                other.Literals.push_back({attacker, true});
                Pending.push_back(other);
                other.Literals.back().In = false;
            }
        }
    }
};

// Every combination of the components' extensions, each component
// restricted by the members chosen in those before it: depth first, the
// last component fastest.
class TCombinations : public TChoices {
public:
    TCombinations(TChosen& chosen, std::vector<TArgList> components)
        : TChoices(chosen), Components(std::move(components)), Levels(Components.size()) {}

    bool Next() override {
        if (Done)
            return false;
        std::size_t i = Components.size() - 1;
        if (!Started) {
            Started = true;
            i = 0;
            Levels[0] = MakeChoices(Chosen, Components[0], true);
        }
        for (;;) {
            if (Levels[i]->Next()) {
                if (++i == Components.size())
                    return true;
                Levels[i] = MakeChoices(Chosen, Components[i], true);
                continue;
            }
            Levels[i].reset();
            if (i == 0 || Chosen.Stopped) {
                Done = true;
                Chosen.LeaveTo(Mark);
                return false;
            }
            --i;
        }
    }

private:
    std::vector<TArgList> Components;
    std::vector<std::unique_ptr<TChoices>> Levels;
    bool Started = false;
    bool Done = false;
};

// The extensions of the framework restricted to the arguments of `args`
// that no member attacks; `connected` says `args` is one component.
std::unique_ptr<TChoices> MakeChoices(TChosen& chosen, std::span<const std::uint32_t> args,
                                      bool connected, std::span<const std::uint32_t> watched) {
    TArgList up = chosen.Unattacked(args);
    if (up.size() <= 1) {
        if (up.size() == 1 && chosen.Graph.AttacksItself(up[0]))
            up.clear();
        return std::make_unique<TOneChoice>(chosen, std::move(up));
    }
    if (!connected || up.size() != args.size()) {
        std::vector<TArgList> components = StrongComponents(chosen.Graph, up, chosen.Scratch);
        if (components.size() > 1)
            return std::make_unique<TCombinations>(chosen, std::move(components));
    }
    // A few watched arguments are asked about; many would take more
    // questions than the stage extensions are many.
    constexpr std::size_t kMostAsked = 6;
    if (chosen.Leaf == TLeaf::Stage && !watched.empty() && watched.size() <= kMostAsked)
        return std::make_unique<TStageFootprints>(chosen, std::move(up), watched);
    if (chosen.Leaf == TLeaf::Stage)
        return std::make_unique<TStageChoices>(chosen, std::move(up));
    return std::make_unique<TNaiveChoices>(chosen, std::move(up), watched);
}

TArgList EveryArg(const TArgGraph& graph) {
    TArgList every(graph.Count());
    for (std::uint32_t arg = 0; arg < every.size(); ++arg)
        every[arg] = arg;
    return every;
}

TEnd Enumerate(const TArgGraph& graph, TLeaf leaf, const TRunControl& control,
               const TExtensionSink& sink) {
    TChosen chosen(graph, leaf, control);
    const TArgList every = EveryArg(graph);
    const std::unique_ptr<TChoices> choices = MakeChoices(chosen, every, false);
    while (choices->Next())
        if (!sink(chosen.Extension()))
            return TEnd::Complete;
    return chosen.Stopped ? TEnd::Stopped : TEnd::Complete;
}

// The components that a decision about an argument goes through: those
// from which its own can be reached (Before, in order), its own (Own), and
// the rest (After, in order). Watched[i]: the arguments of the later ones
// among Before and Own that a member of Before[i] may attack; Footprint[i]:
// those of Watched[0..i] in the components after Before[i] where it has
// more than one argument, and none where it has one.
struct TDecisionOrder {
    std::vector<TArgList> Before;
    TArgList Own;
    std::vector<TArgList> After;
    std::vector<TArgList> Watched;
    std::vector<TArgList> Footprint;
};

TDecisionOrder OrderFor(TChosen& chosen, std::vector<TArgList> components, std::uint32_t arg) {
    const TArgGraph& graph = chosen.Graph;
    std::vector<std::uint32_t>& componentOf = chosen.Scratch;
    for (std::uint32_t c = 0; c < components.size(); ++c)
        for (std::uint32_t member : components[c])
            componentOf[member] = c;
    const std::uint32_t own = componentOf[arg];
    std::vector<std::uint8_t> reaches(components.size(), 0);
    std::vector<std::uint32_t> queue{own};
    reaches[own] = 1;
    for (std::size_t head = 0; head < queue.size(); ++head)
        for (std::uint32_t member : components[queue[head]])
            for (std::uint32_t attacker : graph.Attackers(member)) {
                const std::uint32_t c = componentOf[attacker];
                if (c != kNone && reaches[c] == 0) {
                    reaches[c] = 1;
                    queue.push_back(c);
                }
            }
    // Places: Before[i] is i + 1, Own is Before.size() + 1, others 0.
    TDecisionOrder order;
    std::vector<std::uint32_t> place(components.size(), 0);
    for (std::uint32_t c = 0; c < components.size(); ++c) {
        if (c == own)
            continue;
        if (reaches[c] != 0) {
            order.Before.push_back(std::move(components[c]));
            place[c] = static_cast<std::uint32_t>(order.Before.size());
        } else {
            order.After.push_back(std::move(components[c]));
        }
    }
    place[own] = static_cast<std::uint32_t>(order.Before.size() + 1);
    order.Own = std::move(components[own]);
    // The footprint so far, in the order its arguments were first watched.
    TArgList footprint;
    std::vector<std::uint8_t> inFootprint(graph.Count(), 0);
    for (std::uint32_t i = 0; i < order.Before.size(); ++i) {
        TArgList watched;
        for (std::uint32_t member : order.Before[i])
            for (std::uint32_t target : graph.Targets(member)) {
                const std::uint32_t c = componentOf[target];
                if (c != kNone && place[c] > i + 1)
                    watched.push_back(target);
            }
        std::sort(watched.begin(), watched.end());
        watched.erase(std::unique(watched.begin(), watched.end()), watched.end());
        for (std::uint32_t target : watched)
            if (inFootprint[target] == 0) {
                inFootprint[target] = 1;
                footprint.push_back(target);
            }
        order.Watched.push_back(std::move(watched));
        // A component of one argument has one choice, which the footprint
        // before it decides, and so the footprint after it: the searches
        // that reach it are already told apart. Only a larger component's
        // footprint is kept (a copy per level made the decisions quadratic
        // in the components upstream), and only what lies in components
        // still to come: later components never attack earlier ones, so
        // what is attacked in those passed tells no searches apart.
        if (order.Before[i].size() == 1) {
            order.Footprint.emplace_back();
            continue;
        }
        std::erase_if(footprint,
                      [&](std::uint32_t arg) { return place[componentOf[arg]] <= i + 1; });
        order.Footprint.push_back(footprint);
    }
    for (const TArgList* list : {&order.Own})
        for (std::uint32_t member : *list)
            componentOf[member] = kNone;
    for (const auto* lists : {&order.Before, &order.After})
        for (const TArgList& list : *lists)
            for (std::uint32_t member : list)
                componentOf[member] = kNone;
    return order;
}

// Whether an extension holds the argument (credulous) or lacks it
// (sceptical), with the members chosen so far; on success the members are
// those of such an extension.
class TDecider {
public:
    TDecider(TChosen& chosen, std::uint32_t arg, bool sceptical)
        : Chosen(chosen), Arg(arg), Sceptical(sceptical) {}

    // `args` holds the argument, and each member chosen lies in a
    // component before those of `args`.
    bool Decide(std::span<const std::uint32_t> args) {
        const TArgList up = Chosen.Unattacked(args);
        if (!std::binary_search(up.begin(), up.end(), Arg))
            return Sceptical && Complete(args, false);
        std::vector<TArgList> components = StrongComponents(Chosen.Graph, up, Chosen.Scratch);
        if (components.size() == 1)
            return DecideLeaf(up);
        return Search(OrderFor(Chosen, std::move(components), Arg));
    }

private:
    TChosen& Chosen;
    const std::uint32_t Arg;
    const bool Sceptical;

    // Joins the first extension of the restriction to `args`.
    bool Complete(std::span<const std::uint32_t> args, bool connected) {
        MakeChoices(Chosen, args, connected)->Next();
        return !Chosen.Stopped;
    }

    // The components after those searched, in order.
    bool CompleteFrom(const TDecisionOrder& order, std::size_t first) {
        for (std::size_t i = first; i < order.Before.size(); ++i)
            if (!Complete(order.Before[i], true))
                return false;
        if (!Complete(order.Own, true))
            return false;
        for (const TArgList& component : order.After)
            if (!Complete(component, true))
                return false;
        return true;
    }

    bool Bottom(const TDecisionOrder& order) {
        if (!Decide(order.Own))
            return false;
        for (const TArgList& component : order.After)
            if (!Complete(component, true))
                return false;
        return true;
    }

    bool Search(const TDecisionOrder& order) {
        const std::size_t levels = order.Before.size();
        if (levels == 0)
            return Bottom(order);
        std::vector<std::unique_ptr<TChoices>> choices(levels);
        std::vector<std::set<TArgList>> seen(levels);
        std::size_t i = 0;
        choices[0] = MakeChoices(Chosen, order.Before[0], true, order.Watched[0]);
        for (;;) {
            if (Chosen.Stopped)
                return false;
            if (!choices[i]->Next()) {
                choices[i].reset();
                if (i == 0)
                    return false;
                --i;
                continue;
            }
            if (Chosen.Attacked[Arg] != 0) {
                // The argument is in no extension from here.
                if (Sceptical)
                    return CompleteFrom(order, i + 1);
                continue;
            }
            if (order.Before[i].size() > 1 && !Unseen(order.Footprint[i], seen[i]))
                continue;
            if (i + 1 < levels) {
                ++i;
                choices[i] = MakeChoices(Chosen, order.Before[i], true, order.Watched[i]);
                continue;
            }
            const std::size_t mark = Chosen.Members.size();
            if (Bottom(order))
                return true;
            Chosen.LeaveTo(mark);
        }
    }

    // Whether the members attack a set of `footprint` not in `seen`, which
    // then holds it.
    bool Unseen(const TArgList& footprint, std::set<TArgList>& seen) const {
        TArgList attacked;
        for (std::uint32_t arg : footprint)
            if (Chosen.Attacked[arg] != 0)
                attacked.push_back(arg);
        return seen.insert(std::move(attacked)).second;
    }

    // The argument within one component, which no member attacks.
    bool DecideLeaf(const TArgList& up) {
        const TArgGraph local = Chosen.Graph.Restricted(up, Chosen.Scratch);
        const auto arg =
            static_cast<std::uint32_t>(std::lower_bound(up.begin(), up.end(), Arg) - up.begin());
        TDecision decision;
        if (Chosen.Leaf == TLeaf::Naive)
            decision = Sceptical ? ScepticalNaive(local, arg) : CredulousNaive(local, arg);
        else if (Sceptical)
            decision = ScepticalStage(local, arg, Chosen.Control);
        else
            decision = CredulousStage(local, arg, Chosen.Control);
        if (decision.End == TEnd::Stopped) {
            Chosen.Stopped = true;
            return false;
        }
        if (decision.Accepted == Sceptical)
            return false;
        Chosen.JoinLocal(up, *decision.Witness);
        return true;
    }
};

TDecision Decide(const TArgGraph& graph, TLeaf leaf, std::uint32_t arg, bool sceptical,
                 const TRunControl& control) {
    TChosen chosen(graph, leaf, control);
    const bool met = TDecider(chosen, arg, sceptical).Decide(EveryArg(graph));
    if (chosen.Stopped)
        return TDecision{TEnd::Stopped, false, std::nullopt};
    if (!met)
        return TDecision{TEnd::Complete, sceptical, std::nullopt};
    return TDecision{TEnd::Complete, !sceptical, chosen.Extension()};
}

} // namespace

TEnd EnumerateCF2(const TArgGraph& graph, const TRunControl& control, const TExtensionSink& sink) {
    return Enumerate(graph, TLeaf::Naive, control, sink);
}

TDecision CredulousCF2(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control) {
    return Decide(graph, TLeaf::Naive, arg, false, control);
}

TDecision ScepticalCF2(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control) {
    return Decide(graph, TLeaf::Naive, arg, true, control);
}

TEnd EnumerateStage2(const TArgGraph& graph, const TRunControl& control,
                     const TExtensionSink& sink) {
    return Enumerate(graph, TLeaf::Stage, control, sink);
}

TDecision CredulousStage2(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control) {
    return Decide(graph, TLeaf::Stage, arg, false, control);
}

TDecision ScepticalStage2(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control) {
    return Decide(graph, TLeaf::Stage, arg, true, control);
}

} // namespace velmora
