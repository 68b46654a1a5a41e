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

TDefenceSearchEnd MinimalDefences(const std::vector<const TArg*>& unanswered, TNameClasses& classes,
                                  std::uint64_t namesHeld, TDefenceBudget& budget,
                                  const TRunControl& control,
                                  const std::function<void(const std::vector<const TArg*>&)>& take,
                                  const NameSet* conflictFreeWith) {
    // Elements: the distinct attacker names, equal when name sets find them
    // equal (the same name class). The classes' marks map a class to its
    // element while the expansion runs.
    std::vector<std::uint32_t>& elementOfClass = classes.Marks();
    std::vector<std::uint32_t> classOfElement;
    TClearMarks clearElements(elementOfClass, classOfElement);
    std::vector<const TArg*> argOf; // per element: the first argument met with its name
    TLists ids;                     // per name: the element of each attacker, in order
    for (const TArg* name : unanswered) {
        for (const TArg* attacker : name->Attackers) {
            std::uint32_t nameClass = classes.Of(*attacker);
            if (elementOfClass[nameClass] == kNone) {
                elementOfClass[nameClass] = static_cast<std::uint32_t>(argOf.size());
                classOfElement.push_back(nameClass);
                argOf.push_back(attacker);
            }
            ids.Append(elementOfClass[nameClass]);
        }
        ids.Close();
    }
    const std::size_t elements = argOf.size();

    // The edge of each name: its attacker names as a set. A one-element edge
    // forces its element into every hitting set, and an edge that holds a
    // forced element is hit by it and never critical for another element, so
    // the search runs on the remaining edges alone, without repeats.
    TLists edges;
    std::vector<bool> forced(elements, false);
    std::vector<std::uint32_t> edge;
    for (std::size_t i = 0; i < unanswered.size(); ++i) {
        edge.assign(ids[i].begin(), ids[i].end());
        std::sort(edge.begin(), edge.end());
        edge.erase(std::unique(edge.begin(), edge.end()), edge.end());
        for (std::uint32_t x : edge)
            edges.Append(x);
        edges.Close();
        if (edge.size() == 1)
            forced[edge[0]] = true;
    }
    std::vector<std::uint32_t> forcedList;
    for (std::uint32_t x = 0; x < elements; ++x) {
        if (forced[x])
            forcedList.push_back(x);
    }
    std::vector<std::uint32_t> open; // names whose edges no forced element hits
    for (std::uint32_t i = 0; i < unanswered.size(); ++i) {
        auto e = edges[i];
        if (std::none_of(e.begin(), e.end(), [&](std::uint32_t x) { return forced[x]; }))
            open.push_back(i);
    }
    auto edgeLess = [&](std::uint32_t a, std::uint32_t b) {
        auto x = edges[a];
        auto y = edges[b];
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
    };
    auto edgeEqual = [&](std::uint32_t a, std::uint32_t b) {
        auto x = edges[a];
        auto y = edges[b];
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    };
    std::sort(open.begin(), open.end(), edgeLess);
    open.erase(std::unique(open.begin(), open.end(), edgeEqual), open.end());
    std::vector<std::uint32_t> local(elements, kNone);
    std::vector<std::uint32_t> global;
    TLists family;
    for (std::uint32_t i : open) {
        for (std::uint32_t x : edges[i]) {
            if (local[x] == kNone) {
                local[x] = static_cast<std::uint32_t>(global.size());
                global.push_back(x);
            }
            family.Append(local[x]);
        }
        family.Close();
    }

    // The names with a choice of attacker names, and where each element
    // first stands among a name's attackers: a survivor's choice for a name
    // is the earliest of its elements there.
    std::vector<std::size_t> varying;
    for (std::size_t i = 0; i < unanswered.size(); ++i) {
        if (edges[i].size() > 1)
            varying.push_back(i);
    }
    const std::size_t width = varying.size();
    struct TPlace {
        std::uint32_t Name; // position in `varying`
        std::uint32_t Attacker;
    };
    std::vector<std::uint32_t> placeStart(elements + 1, 0);
    std::vector<std::uint32_t> seenIn(elements, kNone);
    for (std::size_t v = 0; v < width; ++v) {
        for (std::uint32_t x : edges[varying[v]])
            ++placeStart[x + 1];
    }
    std::partial_sum(placeStart.begin(), placeStart.end(), placeStart.begin());
    std::vector<TPlace> places(placeStart.back());
    {
        std::vector<std::uint32_t> next(placeStart.begin(), placeStart.end() - 1);
        for (std::size_t v = 0; v < width; ++v) {
            auto row = ids[varying[v]];
            for (std::size_t j = 0; j < row.size(); ++j) {
                if (seenIn[row[j]] == v)
                    continue;
                seenIn[row[j]] = static_cast<std::uint32_t>(v);
                places[next[row[j]]++] = {static_cast<std::uint32_t>(v),
                                          static_cast<std::uint32_t>(j)};
            }
        }
    }
    auto placesOf = [&](std::uint32_t x) {
        return std::span<const TPlace>(places.data() + placeStart[x],
                                       places.data() + placeStart[x + 1]);
    };
    std::vector<std::uint32_t> baseChoice(width, kNone);
    for (std::uint32_t x : forcedList) {
        for (const TPlace& place : placesOf(x))
            baseChoice[place.Name] = std::min(baseChoice[place.Name], place.Attacker);
    }

    // Leaving out the sets whose successors cannot be conflict-free: an
    // element that conflicts with the IN names or with a forced element, and
    // any two elements that conflict with each other. A conflict is judged
    // as the consistency filter judges it, on the argument that the
    // successor's IN names will hold for the name; when twins in letter case
    // leave that open, the element is not judged by its own attackers.
    // Gives false when every successor would have a conflict.
    auto modelConflicts = [&](std::vector<bool>& excluded, TLists& conflicts) {
        const NameSet& in = *conflictFreeWith;
        auto elementOf = [&](const TArg* arg) { return elementOfClass[classes.Of(*arg)]; };
        // The other marks map the class of each IN name to its place among
        // the IN names.
        std::vector<std::uint32_t>& inPlace = classes.OtherMarks();
        std::vector<std::uint32_t> inClasses;
        TClearMarks clearIn(inPlace, inClasses);
        for (std::size_t i = 0; i < in.Count(); ++i) {
            std::uint32_t nameClass = classes.Of(*in.Arg(i));
            inPlace[nameClass] = static_cast<std::uint32_t>(i);
            inClasses.push_back(nameClass);
        }
        auto isIn = [&](const TArg* arg) { return inPlace[classes.Of(*arg)] != kNone; };
        std::vector<bool> bad(elements, false);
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
        for (std::uint32_t x = 0; x < elements; ++x) {
            if (local[x] == kNone && !forced[x])
                continue; // in no set that the search meets
            std::uint32_t held = inPlace[classOfElement[x]];
            if (held == kNone && classes.HasTwins(classOfElement[x]))
                continue;
            const TArg* arg = held != kNone ? in.Arg(held) : argOf[x];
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
            if (forced[x] && forced[w])
                return false;
            if (forced[x])
                bad[w] = true;
            else if (forced[w])
                bad[x] = true;
        }
        if (std::any_of(forcedList.begin(), forcedList.end(),
                        [&](std::uint32_t x) { return bad[x]; }))
            return false;
        excluded.assign(global.size(), false);
        for (std::uint32_t l = 0; l < global.size(); ++l)
            excluded[l] = bad[global[l]];
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
        for (auto [x, w] : attacked) {
            if (local[x] != kNone && local[w] != kNone) {
                pairs.emplace_back(local[x], local[w]);
                pairs.emplace_back(local[w], local[x]);
            }
        }
        conflicts = TLists::Group(global.size(), pairs);
        return true;
    };

    // Search, keeping each survivor's choices for the names with a choice.
    // Most expansions have a handful of survivors, for which the filter
    // alone is cheapest; only an expansion with many is searched again with
    // the conflicting sets left out.
    std::vector<std::uint32_t> choices;
    std::size_t found = 0;
    std::uint64_t polls = 0;
    enum class TEnd { Done, Capped, TooMany, Stopped };
    auto search = [&](const std::vector<bool>& excluded, const TLists& conflicts,
                      TDefenceBudget& spend, std::size_t cap) {
        choices.clear();
        found = 0;
        TEnd end = TEnd::Done;
        auto step = [&] {
            if (++polls % kStopPollInterval == 0 && control.StopRequested()) {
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
            if (found == cap) {
                end = TEnd::Capped;
                return false;
            }
            std::uint64_t cost = SaturatingAdd(namesHeld, 2 * (forcedList.size() + set.size()));
            if (spend.Options == 0 || spend.Work < cost) {
                end = TEnd::TooMany;
                return false;
            }
            --spend.Options;
            spend.Work -= cost;
            std::size_t row = choices.size();
            choices.insert(choices.end(), baseChoice.begin(), baseChoice.end());
            for (std::uint32_t x : set) {
                for (const TPlace& place : placesOf(global[x])) {
                    std::uint32_t& choice = choices[row + place.Name];
                    choice = std::min(choice, place.Attacker);
                }
            }
            ++found;
            return true;
        };
        TTransversals transversals(global.size(), family, excluded, conflicts);
        transversals.Run(step, takeSet);
        return end;
    };

    const std::vector<bool> none;
    const TLists noConflicts;
    TEnd end = TEnd::Done;
    if (conflictFreeWith == nullptr) {
        end = search(none, noConflicts, budget, std::numeric_limits<std::size_t>::max());
    } else {
        TDefenceBudget trial = budget;
        end = search(none, noConflicts, trial, kSurvivorsBeforeLeavingOut);
        if (end == TEnd::Capped) {
            std::vector<bool> excluded;
            TLists conflicts;
            if (!modelConflicts(excluded, conflicts))
                return TDefenceSearchEnd::Done;
            end = search(excluded, conflicts, budget, std::numeric_limits<std::size_t>::max());
        } else {
            budget = trial;
        }
    }
    if (end == TEnd::Stopped)
        return TDefenceSearchEnd::Stopped;
    if (end == TEnd::TooMany)
        return TDefenceSearchEnd::TooMany;

    // Combination-number order: the last unanswered name is the most
    // significant digit.
    std::vector<std::size_t> order(found);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t v = width; v-- > 0;) {
            std::uint32_t x = choices[a * width + v];
            std::uint32_t y = choices[b * width + v];
            if (x != y)
                return x < y;
        }
        return false;
    });

    std::vector<const TArg*> chosen(unanswered.size());
    for (std::size_t i = 0; i < unanswered.size(); ++i)
        chosen[i] = unanswered[i]->Attackers[0];
    for (std::size_t survivor : order) {
        for (std::size_t v = 0; v < width; ++v)
            chosen[varying[v]] = unanswered[varying[v]]->Attackers[choices[survivor * width + v]];
        take(chosen);
    }
    return TDefenceSearchEnd::Done;
}

} // namespace velmora
