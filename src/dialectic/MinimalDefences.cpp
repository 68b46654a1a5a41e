#include "dialectic/MinimalDefences.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <numeric>
#include <span>
#include <utility>

#include "base/BoundedGrowth.h"
#include "dialectic/HittingSets.h"
#include "dialectic/ListArena.h"
#include "dialectic/NameClasses.h"
#include "model/NameSet.h"
#include "model/Theory.h"

namespace velmora {

namespace {

constexpr std::uint32_t kNone = TNameClasses::kNoMark;

// How many search steps go by between two looks at the stop request.
constexpr std::uint64_t kStopPollInterval = 4096;
// How many survivors become options between two looks at it.
constexpr std::size_t kHandOverPollInterval = 256;

// The most survivors' choices an expansion keeps room for after it ends.
constexpr std::size_t kScratchKept = 1 << 16;

// Up to this many elements, an edge is put in order by its bits.
constexpr std::size_t kElementsSortedByBits = 256;

// An expansion with more survivors than this is searched again with the sets
// that the consistency filter would drop left out.
constexpr std::size_t kSurvivorsBeforeLeavingOut = 64;

// Clears the marks of the listed classes when it goes, however the
// expansion ends.
class TClearMarks {
public:
    TClearMarks(std::vector<std::uint32_t>& marks, std::vector<std::uint32_t>& classes)
        : Marks(marks), Classes(classes) {}
    TClearMarks(const TClearMarks&) = delete;
    TClearMarks& operator=(const TClearMarks&) = delete;
    ~TClearMarks() {
        for (std::uint32_t nameClass : Classes)
            Marks[nameClass] = kNone;
    }

private:
    std::vector<std::uint32_t>& Marks;
    std::vector<std::uint32_t>& Classes;
};

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b
               ? std::numeric_limits<std::uint64_t>::max()
               : a + b;
}

} // namespace

// The search for the surviving combinations of one expansion after another,
// in named phases: the attacker names become elements, the unanswered names'
// attacker-name sets the family of edges, the survivors its minimal hitting
// sets, each turned back into the first combination that has its names. Its
// lists keep their memory from one expansion to the next.
class TDefenceExpansion {
public:
    explicit TDefenceExpansion(TNameClasses& classes)
        : Classes(classes), ElementOfClass(classes.Marks()) {}

    TDefenceSearchEnd Find(const std::vector<const TArg*>& unanswered, std::uint64_t namesHeld,
                           TDefenceBudget& budget, const TRunControl& control,
                           const std::function<void(const std::vector<const TArg*>&)>& take,
                           const NameSet* conflictFreeWith) {
        Unanswered = &unanswered;
        Polls = 0;
        const TClearMarks clearElements(ElementOfClass, ClassOfElement);
        ReadElements();
        BuildEdges();
        FindPlaces();
        Transversals.Prepare(Global.size(), Family);
        const TEnd end = SearchAll(namesHeld, budget, control, conflictFreeWith);
        if (end == TEnd::Stopped)
            return TDefenceSearchEnd::Stopped;
        if (end == TEnd::TooMany)
            return TDefenceSearchEnd::TooMany;
        if (end == TEnd::NoneLeft)
            return TDefenceSearchEnd::Done;
        const bool handed = HandOver(take, control);
        ReleaseLargeLists();
        return handed ? TDefenceSearchEnd::Done : TDefenceSearchEnd::Stopped;
    }

private:
    enum class TEnd {
        Done,
        Capped,
        TooMany,
        Stopped,
        NoneLeft, // every successor would have a conflict
    };

    // Every survivor, or with `conflictFreeWith` those whose successors can
    // be conflict-free.
    TEnd SearchAll(std::uint64_t namesHeld, TDefenceBudget& budget, const TRunControl& control,
                   const NameSet* conflictFreeWith) {
        constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
        if (conflictFreeWith == nullptr)
            return Search(None, NoConflicts, namesHeld, budget, control, kAll);
        // Most expansions have a handful of survivors, for which the filter
        // alone is cheapest; only an expansion with many is searched again
        // with the conflicting sets left out.
        TDefenceBudget trial = budget;
        const TEnd end =
            Search(None, NoConflicts, namesHeld, trial, control, kSurvivorsBeforeLeavingOut);
        if (end != TEnd::Capped) {
            budget = trial;
            return end;
        }
        if (!LeaveOutConflicts(*conflictFreeWith))
            return TEnd::NoneLeft;
        return Search(Excluded, Conflicts, namesHeld, budget, control, kAll);
    }
    struct TPlace {
        std::uint32_t Name; // position in Varying
        std::uint32_t Attacker;
    };

    // Elements: the distinct attacker names, equal when name sets find them
    // equal (the same name class). The classes' marks map a class to its
    // element while the expansion runs.
    void ReadElements() {
        ClassOfElement.clear();
        ArgOf.clear();
        Ids.Clear();
        for (const TArg* name : *Unanswered) {
            for (const TArg* attacker : name->Attackers) {
                std::uint32_t nameClass = Classes.Of(*attacker);
                if (ElementOfClass[nameClass] == kNone) {
                    ElementOfClass[nameClass] = static_cast<std::uint32_t>(ArgOf.size());
                    ClassOfElement.push_back(nameClass);
                    ArgOf.push_back(attacker);
                }
                Ids.Append(ElementOfClass[nameClass]);
            }
            Ids.Close();
        }
        Elements = ArgOf.size();
    }

    // The edge of each name: its attacker names as a set. A one-element edge
    // forces its element into every hitting set, and an edge that holds a
    // forced element is hit by it and never critical for another element, so
    // the search runs on the remaining edges alone, without repeats.
    void BuildEdges() {
        Forced.assign(Elements, false);
        Edges.Clear();
        for (std::size_t i = 0; i < Unanswered->size(); ++i) {
            SortedOnce(Ids[i]);
            for (std::uint32_t x : Edge)
                Edges.Append(x);
            Edges.Close();
            if (Edge.size() == 1)
                Forced[Edge[0]] = true;
        }
        ForcedList.clear();
        for (std::uint32_t x = 0; x < Elements; ++x) {
            if (Forced[x])
                ForcedList.push_back(x);
        }
        std::vector<std::uint32_t>& open = Open;
        open.clear();
        for (std::uint32_t i = 0; i < Unanswered->size(); ++i) {
            auto e = Edges[i];
            if (std::none_of(e.begin(), e.end(), [&](std::uint32_t x) { return Forced[x]; }))
                open.push_back(i);
        }
        auto edgeLess = [&](std::uint32_t a, std::uint32_t b) {
            auto x = Edges[a];
            auto y = Edges[b];
            return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
        };
        auto edgeEqual = [&](std::uint32_t a, std::uint32_t b) {
            auto x = Edges[a];
            auto y = Edges[b];
            return std::equal(x.begin(), x.end(), y.begin(), y.end());
        };
        std::sort(open.begin(), open.end(), edgeLess);
        open.erase(std::unique(open.begin(), open.end(), edgeEqual), open.end());
        Local.assign(Elements, kNone);
        Global.clear();
        Family.Clear();
        for (std::uint32_t i : open) {
            for (std::uint32_t x : Edges[i]) {
                if (Local[x] == kNone) {
                    Local[x] = static_cast<std::uint32_t>(Global.size());
                    Global.push_back(x);
                }
                Family.Append(Local[x]);
            }
            Family.Close();
        }
    }

    // Edge becomes `ids` in ascending order, once each: where the elements
    // are few, by their bits, which come out in order.
    void SortedOnce(std::span<const std::uint32_t> ids) {
        Edge.clear();
        if (Elements > kElementsSortedByBits) {
            Edge.assign(ids.begin(), ids.end());
            std::sort(Edge.begin(), Edge.end());
            Edge.erase(std::unique(Edge.begin(), Edge.end()), Edge.end());
            return;
        }
        std::array<std::uint64_t, kElementsSortedByBits / 64> bits{};
        for (std::uint32_t x : ids)
            bits[x / 64] |= std::uint64_t{1} << (x % 64);
        for (std::uint32_t w = 0; w < bits.size(); ++w) {
            for (std::uint64_t word = bits[w]; word != 0; word &= word - 1)
                Edge.push_back(w * 64 + static_cast<std::uint32_t>(std::countr_zero(word)));
        }
    }

    // The names with a choice of attacker names, and where each element
    // first stands among a name's attackers: a survivor's choice for a name
    // is the earliest of its elements there.
    void FindPlaces() {
        Varying.clear();
        for (std::size_t i = 0; i < Unanswered->size(); ++i) {
            if (Edges[i].size() > 1)
                Varying.push_back(i);
        }
        Width = Varying.size();
        PlaceStart.assign(Elements + 1, 0);
        std::vector<std::uint32_t>& seenIn = SeenIn;
        seenIn.assign(Elements, kNone);
        for (std::size_t v = 0; v < Width; ++v) {
            for (std::uint32_t x : Edges[Varying[v]])
                ++PlaceStart[x + 1];
        }
        std::partial_sum(PlaceStart.begin(), PlaceStart.end(), PlaceStart.begin());
        Places.resize(PlaceStart.back());
        std::vector<std::uint32_t>& next = Next;
        next.assign(PlaceStart.begin(), PlaceStart.end() - 1);
        for (std::size_t v = 0; v < Width; ++v) {
            auto row = Ids[Varying[v]];
            for (std::size_t j = 0; j < row.size(); ++j) {
                if (seenIn[row[j]] == v)
                    continue;
                seenIn[row[j]] = static_cast<std::uint32_t>(v);
                Places[next[row[j]]++] = {static_cast<std::uint32_t>(v),
                                          static_cast<std::uint32_t>(j)};
            }
        }
        BaseChoice.assign(Width, kNone);
        for (std::uint32_t x : ForcedList) {
            for (const TPlace& place : PlacesOf(x))
                BaseChoice[place.Name] = std::min(BaseChoice[place.Name], place.Attacker);
        }
    }

    std::span<const TPlace> PlacesOf(std::uint32_t x) const {
        return {Places.data() + PlaceStart[x], Places.data() + PlaceStart[x + 1]};
    }

    // Leaving out the sets whose successors cannot be conflict-free: an
    // element that conflicts with the IN names or with a forced element, and
    // any two elements that conflict with each other. A conflict is judged
    // as the consistency filter judges it, on the argument that the
    // successor's IN names will hold for the name; when twins in letter case
    // leave that open, the element is not judged by its own attackers.
    // Gives false when every successor would have a conflict.
    //
    // An element left out takes part in no set, so its own conflicts with
    // other elements are never asked for: they are looked for only among
    // the elements that the IN names leave in.
    bool LeaveOutConflicts(const NameSet& in) {
        // The other marks map the class of each IN name to its place among
        // the IN names.
        std::vector<std::uint32_t>& inPlace = Classes.OtherMarks();
        InClasses.clear();
        const TClearMarks clearIn(inPlace, InClasses);
        for (std::size_t i = 0; i < in.Count(); ++i) {
            std::uint32_t nameClass = Classes.Of(*in.Arg(i));
            inPlace[nameClass] = static_cast<std::uint32_t>(i);
            InClasses.push_back(nameClass);
        }
        std::vector<bool>& bad = Bad;
        bad.assign(Elements, false);
        if (!MarkConflictsWithIn(in, inPlace, bad))
            return false;
        FindAttacksAmongElements(inPlace, bad);
        // A forced element is in every set: what conflicts with it is out.
        for (auto [x, w] : Attacked) {
            if (Forced[x] && Forced[w])
                return false;
            if (Forced[x])
                bad[w] = true;
            else if (Forced[w])
                bad[x] = true;
        }
        if (std::any_of(ForcedList.begin(), ForcedList.end(),
                        [&](std::uint32_t x) { return bad[x]; }))
            return false;
        Excluded.assign(Global.size(), false);
        for (std::uint32_t l = 0; l < Global.size(); ++l)
            Excluded[l] = bad[Global[l]];
        Pairs.clear();
        for (auto [x, w] : Attacked) {
            if (Local[x] != kNone && Local[w] != kNone && !bad[x] && !bad[w]) {
                Pairs.emplace_back(Local[x], Local[w]);
                Pairs.emplace_back(Local[w], Local[x]);
            }
        }
        Conflicts.GroupFrom(Global.size(), Pairs);
        return true;
    }

    // Whether an element is judged by its own attackers: its name is not IN
    // already (where the IN name's conflicts are those of the IN names), and
    // no letter-case twin leaves open which argument it stands for.
    bool JudgedAlone(std::uint32_t x, const std::vector<std::uint32_t>& inPlace) const {
        return inPlace[ClassOfElement[x]] == kNone && !Classes.HasTwins(ClassOfElement[x]);
    }

    // Marks the elements that attack an IN name or that an IN name attacks;
    // false when the IN names attack each other. An element whose name is IN
    // attacks no IN name and is attacked by none, or the IN names would.
    bool MarkConflictsWithIn(const NameSet& in, const std::vector<std::uint32_t>& inPlace,
                             std::vector<bool>& bad) const {
        for (const TArg* name : in) {
            for (const TArg* attacker : name->Attackers) {
                if (inPlace[Classes.Of(*attacker)] != kNone)
                    return false;
                if (std::uint32_t x = ElementOfClass[Classes.Of(*attacker)]; x != kNone)
                    bad[x] = true;
            }
        }
        // An attacker of an element's argument has an IN name exactly when it
        // is one of the arguments of an IN name's class.
        for (std::uint32_t nameClass : InClasses) {
            for (const TArg* member : Classes.Members(nameClass)) {
                for (const TArg* target : member->Targets) {
                    std::uint32_t x = ElementOfClass[Classes.Of(*target)];
                    if (x != kNone && JudgedAlone(x, inPlace))
                        bad[x] = true;
                }
            }
        }
        return true;
    }

    // The pairs of elements (x, w) where the argument that x stands for is
    // attacked by w, among the elements the search meets and no IN name
    // conflicts with; an element that attacks itself is marked.
    void FindAttacksAmongElements(const std::vector<std::uint32_t>& inPlace,
                                  std::vector<bool>& bad) {
        Attacked.clear();
        for (std::uint32_t x = 0; x < Elements; ++x) {
            if ((Local[x] == kNone && !Forced[x]) || bad[x] || !JudgedAlone(x, inPlace))
                continue;
            for (const TArg* attacker : ArgOf[x]->Attackers) {
                std::uint32_t w = ElementOfClass[Classes.Of(*attacker)];
                if (w == x)
                    bad[x] = true;
                else if (w != kNone)
                    Attacked.emplace_back(x, w);
            }
        }
    }

    // Enumerates the minimal hitting sets, keeping each survivor's choices
    // for the names with a choice; at most `cap` of them. A search with a cap
    // keeps the survivors' sets instead, and makes their choices only if it
    // ends below the cap.
    TEnd Search(const std::vector<bool>& excluded, const TLists& conflicts, std::uint64_t namesHeld,
                TDefenceBudget& spend, const TRunControl& control, std::size_t cap) {
        const bool capped = cap != std::numeric_limits<std::size_t>::max();
        Choices.clear();
        CappedSets.Clear();
        Found = 0;
        TEnd end = TEnd::Done;
        auto step = [&] {
            if (++Polls % kStopPollInterval == 0 && control.StopRequested()) {
                end = TEnd::Stopped;
                return false;
            }
            if (spend.Work == 0) {
                end = TEnd::TooMany;
                return false;
            }
            --spend.Work;
            return true;
        };
        auto takeSet = [&](const std::vector<std::uint32_t>& set) {
            if (Found == cap) {
                end = TEnd::Capped;
                return false;
            }
            std::uint64_t cost = SaturatingAdd(namesHeld, 2 * (ForcedList.size() + set.size()));
            if (spend.Options == 0 || spend.Work < cost) {
                end = TEnd::TooMany;
                return false;
            }
            --spend.Options;
            spend.Work -= cost;
            if (!capped) {
                if (!MakeRoom(Choices, Width, control)) {
                    end = TEnd::Stopped;
                    return false;
                }
                ++Found;
                AppendChoices(set);
                return true;
            }
            ++Found;
            for (std::uint32_t x : set)
                CappedSets.Append(x);
            CappedSets.Close();
            return true;
        };
        Transversals.Restrict(excluded, conflicts);
        Transversals.Run(step, takeSet);
        if (end == TEnd::Done && capped) {
            for (std::size_t k = 0; k < CappedSets.Count(); ++k)
                AppendChoices(CappedSets[k]);
        }
        return end;
    }

    // A survivor's choice for each name with a choice: the earliest attacker
    // of the name among the survivor's elements and the forced ones.
    template <typename Set> void AppendChoices(const Set& set) {
        std::size_t row = Choices.size();
        Choices.insert(Choices.end(), BaseChoice.begin(), BaseChoice.end());
        for (std::uint32_t x : set) {
            for (const TPlace& place : PlacesOf(Global[x])) {
                std::uint32_t& choice = Choices[row + place.Name];
                choice = std::min(choice, place.Attacker);
            }
        }
    }

    // What an expansion with many survivors took is given back, so that a
    // step does not hold it for the rest of its expansions.
    void ReleaseLargeLists() {
        if (Choices.capacity() > kScratchKept) {
            Choices = {};
            Order = {};
        }
    }

    // Hands the survivors over in combination-number order: the last
    // unanswered name is the most significant digit.
    // Hands every survivor to `take`; false when the stop request came
    // first: each one becomes an option, and there can be a couple of
    // hundred thousand.
    bool HandOver(const std::function<void(const std::vector<const TArg*>&)>& take,
                  const TRunControl& control) {
        if (control.StopRequested())
            return false;
        const std::vector<const TArg*>& unanswered = *Unanswered;
        Order.resize(Found);
        std::iota(Order.begin(), Order.end(), std::size_t{0});
        std::sort(Order.begin(), Order.end(), [&](std::size_t a, std::size_t b) {
            for (std::size_t v = Width; v-- > 0;) {
                std::uint32_t x = Choices[a * Width + v];
                std::uint32_t y = Choices[b * Width + v];
                if (x != y)
                    return x < y;
            }
            return false;
        });
        Chosen.resize(unanswered.size());
        for (std::size_t i = 0; i < unanswered.size(); ++i)
            Chosen[i] = unanswered[i]->Attackers[0];
        for (std::size_t k = 0; k < Order.size(); ++k) {
            if (k % kHandOverPollInterval == 0 && control.StopRequested())
                return false;
            const std::size_t survivor = Order[k];
            for (std::size_t v = 0; v < Width; ++v)
                Chosen[Varying[v]] =
                    unanswered[Varying[v]]->Attackers[Choices[survivor * Width + v]];
            take(Chosen);
        }
        return true;
    }

    TNameClasses& Classes;
    std::vector<std::uint32_t>& ElementOfClass; // the classes' marks
    const std::vector<const TArg*>* Unanswered = nullptr;
    std::uint64_t Polls = 0;

    std::vector<std::uint32_t> ClassOfElement;
    std::vector<const TArg*> ArgOf; // per element: the first argument met with its name
    TLists Ids;                     // per name: the element of each attacker, in order
    std::size_t Elements = 0;

    TLists Edges;             // per name: its elements, sorted, once each
    std::vector<bool> Forced; // per element: in a one-element edge
    std::vector<std::uint32_t> ForcedList;
    std::vector<std::uint32_t> Local;  // per element: its number in Family, or kNone
    std::vector<std::uint32_t> Global; // per element of Family: the element
    TLists Family;                     // the edges the search runs on
    std::vector<std::uint32_t> Edge;   // scratch of BuildEdges
    std::vector<std::uint32_t> Open;   // names whose edges no forced element hits

    std::vector<std::size_t> Varying; // the names whose edge has more than one element
    std::size_t Width = 0;
    std::vector<std::uint32_t> PlaceStart;
    std::vector<TPlace> Places;
    std::vector<std::uint32_t> BaseChoice; // per varying name: what the forced elements choose
    std::vector<std::uint32_t> SeenIn;     // scratch of FindPlaces
    std::vector<std::uint32_t> Next;       // scratch of FindPlaces

    // What leaving out conflicts finds.
    const std::vector<bool> None;
    const TLists NoConflicts;
    std::vector<std::uint32_t> InClasses;
    std::vector<bool> Bad;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Attacked;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Pairs;
    std::vector<bool> Excluded;
    TLists Conflicts;

    TTransversals Transversals;
    std::size_t Found = 0;              // survivors
    TLists CappedSets;                  // the elements of each, in a search with a cap
    std::vector<std::uint32_t> Choices; // per survivor: a choice for each varying name
    std::vector<std::size_t> Order;
    std::vector<const TArg*> Chosen;
};

namespace {

// Up to this many defenders are told apart by comparing each with the ones
// before it.
constexpr std::size_t kFewDefenders = 8;

// The expansion whose every name has one attacker: its one combination
// survives, and the budget is charged as the search charges it (one step,
// then the survivor with one name per distinct defender name).
TDefenceSearchEnd SingleDefence(const std::vector<const TArg*>& unanswered, TNameClasses& classes,
                                std::uint64_t namesHeld, TDefenceBudget& budget,
                                const std::function<void(const std::vector<const TArg*>&)>& take) {
    if (budget.Work == 0)
        return TDefenceSearchEnd::TooMany;
    --budget.Work;
    std::vector<const TArg*> chosen;
    chosen.reserve(unanswered.size());
    for (const TArg* name : unanswered)
        chosen.push_back(name->Attackers[0]);
    std::size_t distinct = 0;
    if (chosen.size() <= kFewDefenders) {
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            std::uint32_t nameClass = classes.Of(*chosen[i]);
            distinct +=
                std::none_of(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(i),
                             [&](const TArg* d) { return classes.Of(*d) == nameClass; });
        }
    } else {
        std::vector<std::uint32_t>& seen = classes.Marks();
        std::vector<std::uint32_t> seenClasses;
        TClearMarks clearSeen(seen, seenClasses);
        for (const TArg* defender : chosen) {
            std::uint32_t nameClass = classes.Of(*defender);
            if (seen[nameClass] == kNone) {
                seen[nameClass] = 0;
                seenClasses.push_back(nameClass);
            }
        }
        distinct = seenClasses.size();
    }
    std::uint64_t cost = SaturatingAdd(namesHeld, 2 * distinct);
    if (budget.Options == 0 || budget.Work < cost)
        return TDefenceSearchEnd::TooMany;
    --budget.Options;
    budget.Work -= cost;
    take(chosen);
    return TDefenceSearchEnd::Done;
}

} // namespace

TMinimalDefences::TMinimalDefences(TNameClasses& classes)
    : Classes(classes), Expansion(std::make_unique<TDefenceExpansion>(classes)) {}

TMinimalDefences::~TMinimalDefences() = default;

TDefenceSearchEnd
TMinimalDefences::Find(const std::vector<const TArg*>& unanswered, std::uint64_t namesHeld,
                       TDefenceBudget& budget, const TRunControl& control,
                       const std::function<void(const std::vector<const TArg*>&)>& take,
                       const NameSet* conflictFreeWith) {
    if (std::all_of(unanswered.begin(), unanswered.end(),
                    [](const TArg* name) { return name->Attackers.Count() == 1; }))
        return SingleDefence(unanswered, Classes, namesHeld, budget, take);
    return Expansion->Find(unanswered, namesHeld, budget, control, take, conflictFreeWith);
}

} // namespace velmora
