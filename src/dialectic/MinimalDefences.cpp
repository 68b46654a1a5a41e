#include "dialectic/MinimalDefences.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <span>
#include <utility>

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

// One expansion's search for its surviving combinations, in named phases:
// the attacker names become elements, the unanswered names' attacker-name
// sets the family of edges, the survivors its minimal hitting sets, each
// turned back into the first combination that has its names.
class TDefenceExpansion {
public:
    TDefenceExpansion(const std::vector<const TArg*>& unanswered, TNameClasses& classes)
        : Unanswered(unanswered), Classes(classes), ElementOfClass(classes.Marks()),
          ClearElements(ElementOfClass, ClassOfElement) {
        ReadElements();
        BuildEdges();
        FindPlaces();
    }

    TDefenceSearchEnd Run(std::uint64_t namesHeld, TDefenceBudget& budget,
                          const TRunControl& control,
                          const std::function<void(const std::vector<const TArg*>&)>& take,
                          const NameSet* conflictFreeWith) {
        const std::vector<bool> none;
        const TLists noConflicts;
        constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
        TEnd end = TEnd::Done;
        if (conflictFreeWith == nullptr) {
            end = Search(none, noConflicts, namesHeld, budget, control, kAll);
        } else {
            // Most expansions have a handful of survivors, for which the
            // filter alone is cheapest; only an expansion with many is
            // searched again with the conflicting sets left out.
            TDefenceBudget trial = budget;
            end = Search(none, noConflicts, namesHeld, trial, control, kSurvivorsBeforeLeavingOut);
            if (end == TEnd::Capped) {
                std::vector<bool> excluded;
                TLists conflicts;
                if (!LeaveOutConflicts(*conflictFreeWith, excluded, conflicts))
                    return TDefenceSearchEnd::Done;
                end = Search(excluded, conflicts, namesHeld, budget, control, kAll);
            } else {
                budget = trial;
            }
        }
        if (end == TEnd::Stopped)
            return TDefenceSearchEnd::Stopped;
        if (end == TEnd::TooMany)
            return TDefenceSearchEnd::TooMany;
        return HandOver(take, control) ? TDefenceSearchEnd::Done : TDefenceSearchEnd::Stopped;
    }

private:
    enum class TEnd { Done, Capped, TooMany, Stopped };
    struct TPlace {
        std::uint32_t Name; // position in Varying
        std::uint32_t Attacker;
    };

    // Elements: the distinct attacker names, equal when name sets find them
    // equal (the same name class). The classes' marks map a class to its
    // element while the expansion runs.
    void ReadElements() {
        for (const TArg* name : Unanswered) {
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
        std::vector<std::uint32_t> edge;
        for (std::size_t i = 0; i < Unanswered.size(); ++i) {
            edge.assign(Ids[i].begin(), Ids[i].end());
            std::sort(edge.begin(), edge.end());
            edge.erase(std::unique(edge.begin(), edge.end()), edge.end());
            for (std::uint32_t x : edge)
                Edges.Append(x);
            Edges.Close();
            if (edge.size() == 1)
                Forced[edge[0]] = true;
        }
        for (std::uint32_t x = 0; x < Elements; ++x) {
            if (Forced[x])
                ForcedList.push_back(x);
        }
        std::vector<std::uint32_t> open; // names whose edges no forced element hits
        for (std::uint32_t i = 0; i < Unanswered.size(); ++i) {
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

    // The names with a choice of attacker names, and where each element
    // first stands among a name's attackers: a survivor's choice for a name
    // is the earliest of its elements there.
    void FindPlaces() {
        for (std::size_t i = 0; i < Unanswered.size(); ++i) {
            if (Edges[i].size() > 1)
                Varying.push_back(i);
        }
        Width = Varying.size();
        PlaceStart.assign(Elements + 1, 0);
        std::vector<std::uint32_t> seenIn(Elements, kNone);
        for (std::size_t v = 0; v < Width; ++v) {
            for (std::uint32_t x : Edges[Varying[v]])
                ++PlaceStart[x + 1];
        }
        std::partial_sum(PlaceStart.begin(), PlaceStart.end(), PlaceStart.begin());
        Places.resize(PlaceStart.back());
        std::vector<std::uint32_t> next(PlaceStart.begin(), PlaceStart.end() - 1);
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
    bool LeaveOutConflicts(const NameSet& in, std::vector<bool>& excluded, TLists& conflicts) {
        auto elementOf = [&](const TArg* arg) { return ElementOfClass[Classes.Of(*arg)]; };
        // The other marks map the class of each IN name to its place among
        // the IN names.
        std::vector<std::uint32_t>& inPlace = Classes.OtherMarks();
        std::vector<std::uint32_t> inClasses;
        TClearMarks clearIn(inPlace, inClasses);
        for (std::size_t i = 0; i < in.Count(); ++i) {
            std::uint32_t nameClass = Classes.Of(*in.Arg(i));
            inPlace[nameClass] = static_cast<std::uint32_t>(i);
            inClasses.push_back(nameClass);
        }
        auto isIn = [&](const TArg* arg) { return inPlace[Classes.Of(*arg)] != kNone; };
        std::vector<bool> bad(Elements, false);
        for (const TArg* name : in) {
            for (const TArg* attacker : name->Attackers) {
                if (isIn(attacker))
                    return false;
                if (std::uint32_t x = elementOf(attacker); x != kNone)
                    bad[x] = true;
            }
        }
        // Pairs of elements (x, w) where the argument that x stands for is
        // attacked by w.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> attacked;
        for (std::uint32_t x = 0; x < Elements; ++x) {
            if (Local[x] == kNone && !Forced[x])
                continue; // in no set that the search meets
            std::uint32_t held = inPlace[ClassOfElement[x]];
            if (held == kNone && Classes.HasTwins(ClassOfElement[x]))
                continue;
            const TArg* arg = held != kNone ? in.Arg(held) : ArgOf[x];
            for (const TArg* attacker : arg->Attackers) {
                std::uint32_t w = elementOf(attacker);
                if (isIn(attacker) || w == x)
                    bad[x] = true;
                else if (w != kNone)
                    attacked.emplace_back(x, w);
            }
        }
        // A forced element is in every set: what conflicts with it is out.
        for (auto [x, w] : attacked) {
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
        excluded.assign(Global.size(), false);
        for (std::uint32_t l = 0; l < Global.size(); ++l)
            excluded[l] = bad[Global[l]];
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
        for (auto [x, w] : attacked) {
            if (Local[x] != kNone && Local[w] != kNone) {
                pairs.emplace_back(Local[x], Local[w]);
                pairs.emplace_back(Local[w], Local[x]);
            }
        }
        conflicts = TLists::Group(Global.size(), pairs);
        return true;
    }

    // Enumerates the minimal hitting sets, keeping each survivor's choices
    // for the names with a choice; at most `cap` of them.
    TEnd Search(const std::vector<bool>& excluded, const TLists& conflicts, std::uint64_t namesHeld,
                TDefenceBudget& spend, const TRunControl& control, std::size_t cap) {
        Choices.clear();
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
            std::size_t row = Choices.size();
            Choices.insert(Choices.end(), BaseChoice.begin(), BaseChoice.end());
            for (std::uint32_t x : set) {
                for (const TPlace& place : PlacesOf(Global[x])) {
                    std::uint32_t& choice = Choices[row + place.Name];
                    choice = std::min(choice, place.Attacker);
                }
            }
            ++Found;
            return true;
        };
        TTransversals transversals(Global.size(), Family, excluded, conflicts);
        transversals.Run(step, takeSet);
        return end;
    }

    // Hands the survivors over in combination-number order: the last
    // unanswered name is the most significant digit.
    // Hands every survivor to `take`; false when the stop request came
    // first: each one becomes an option, and there can be a couple of
    // hundred thousand.
    bool HandOver(const std::function<void(const std::vector<const TArg*>&)>& take,
                  const TRunControl& control) const {
        if (control.StopRequested())
            return false;
        std::vector<std::size_t> order(Found);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            for (std::size_t v = Width; v-- > 0;) {
                std::uint32_t x = Choices[a * Width + v];
                std::uint32_t y = Choices[b * Width + v];
                if (x != y)
                    return x < y;
            }
            return false;
        });
        std::vector<const TArg*> chosen(Unanswered.size());
        for (std::size_t i = 0; i < Unanswered.size(); ++i)
            chosen[i] = Unanswered[i]->Attackers[0];
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k % kHandOverPollInterval == 0 && control.StopRequested())
                return false;
            const std::size_t survivor = order[k];
            for (std::size_t v = 0; v < Width; ++v)
                chosen[Varying[v]] =
                    Unanswered[Varying[v]]->Attackers[Choices[survivor * Width + v]];
            take(chosen);
        }
        return true;
    }

    const std::vector<const TArg*>& Unanswered;
    TNameClasses& Classes;
    std::vector<std::uint32_t>& ElementOfClass;
    std::vector<std::uint32_t> ClassOfElement;
    TClearMarks ClearElements;      // after ClassOfElement, which it reads when it goes
    std::vector<const TArg*> ArgOf; // per element: the first argument met with its name
    TLists Ids;                     // per name: the element of each attacker, in order
    std::size_t Elements = 0;

    TLists Edges;             // per name: its elements, sorted, once each
    std::vector<bool> Forced; // per element: in a one-element edge
    std::vector<std::uint32_t> ForcedList;
    std::vector<std::uint32_t> Local;  // per element: its number in Family, or kNone
    std::vector<std::uint32_t> Global; // per element of Family: the element
    TLists Family;                     // the edges the search runs on

    std::vector<std::size_t> Varying; // the names whose edge has more than one element
    std::size_t Width = 0;
    std::vector<std::uint32_t> PlaceStart;
    std::vector<TPlace> Places;
    std::vector<std::uint32_t> BaseChoice; // per varying name: what the forced elements choose

    std::vector<std::uint32_t> Choices; // per survivor: a choice for each varying name
    std::size_t Found = 0;
    std::uint64_t Polls = 0;
};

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

TDefenceSearchEnd MinimalDefences(const std::vector<const TArg*>& unanswered, TNameClasses& classes,
                                  std::uint64_t namesHeld, TDefenceBudget& budget,
                                  const TRunControl& control,
                                  const std::function<void(const std::vector<const TArg*>&)>& take,
                                  const NameSet* conflictFreeWith) {
    if (std::all_of(unanswered.begin(), unanswered.end(),
                    [](const TArg* name) { return name->Attackers.Count() == 1; }))
        return SingleDefence(unanswered, classes, namesHeld, budget, take);
    TDefenceExpansion expansion(unanswered, classes);
    return expansion.Run(namesHeld, budget, control, take, conflictFreeWith);
}

} // namespace velmora
