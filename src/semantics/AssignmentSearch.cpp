#include "semantics/AssignmentSearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/Labeling.h"

namespace velmora {

namespace {

// How often the stop request is read and progress reported, in assignments
// or listed candidates: powers of two, so the test is a mask.
constexpr std::uint64_t kStopPollMask = (std::uint64_t{1} << 10) - 1;
// How often listing what a stopped search found asks whether the memory
// bound still holds, a look that reads the process's memory.
constexpr std::uint64_t kBoundPollMask = (std::uint64_t{1} << 6) - 1;
// The most combinations room is made for at once; a longer list grows as it
// goes.
constexpr std::uint64_t kMaxReserved = std::uint64_t{1} << 16;
constexpr std::uint64_t kReportMask = (std::uint64_t{1} << 16) - 1;
// How many combinations a search stopped in its last part still lists
// before it reads the stop request again: what it found stays on screen as
// far as a short list goes, and the stop ends the rest at once.
constexpr std::uint64_t kListedAfterStop = std::uint64_t{1} << 6;

// Bit i of an assignment decides the i-th ambiguous argument: 0 IN, 1 OUT.
// What makes the search fast:
//
// - Masks. An option's compatibility with an assignment depends only on the
//   ambiguous arguments whose names (letter case ignored) it labels: it is
//   compatible exactly when the assignment has 0 wherever the option holds
//   such a name IN and 1 wherever it holds one OUT. Options with the same
//   two masks form a group that is selected as one, and often stands for
//   many options: an admissible set is an option of each of its members.
//   Each group counts the bits of the current assignment that disagree with
//   it and is selected while that count is 0; a changed bit touches only
//   the groups that depend on it.
// - Counts per name class. The candidate is the union of the selected
//   options. Its IN and OUT names are kept as counts per class of names
//   equal when case is ignored, so the maximality test asks "is this class
//   labelled IN, OUT, at all" in constant time.
// - Parts. The ambiguous arguments fall into parts that cannot influence one
//   another: no option depends on bits of two parts, and no name class that
//   an option of one part can add to the candidate is read by the other
//   part, neither by its options nor by its maximality test. A candidate then
//   passes exactly when it passes in every part, and each part is walked on
//   its own, over its own bits, while the others stay put. The preferred
//   extensions are the combinations of the parts' passing selections, and
//   the first assignment giving a combination is the sum of the parts' first
//   assignments, since their bits are disjoint.
// - Bits that no option depends on change nothing, so a part's walk visits
//   only the assignments over the bits that matter: one with such a bit set
//   repeats an earlier one.
// - A part's assignments that select the same options give the same
//   candidate; only the first is kept.
class TAssignmentSearch {
public:
    TAssignmentSearch(const TTheory& theory, const TConstArgs& ambiguous);
    TWalkEnd Run(TLabelings& preferred, const TRunControl& control, const TWalkBound& bound,
                 std::uint64_t* candidates);

private:
    struct TOption {
        const TProofLabeling* Labeling = nullptr;
        std::uint64_t InMask = 0;  // ambiguous arguments whose class it holds IN
        std::uint64_t OutMask = 0; // and OUT
        std::uint32_t InBegin = 0, InEnd = 0, OutBegin = 0, OutEnd = 0; // into Classes
    };
    // How many IN and OUT labels a group gives a class.
    struct TLabels {
        std::uint32_t Class = 0, In = 0, Out = 0;
    };
    // The variable options with equal masks, selected together.
    struct TGroup {
        std::uint64_t InMask = 0, OutMask = 0;
        std::vector<std::uint32_t> Members;
        std::vector<TLabels> Labels;   // summed over the members
        std::uint32_t Disagreeing = 0; // bits of the assignment against it
        std::uint64_t Salt = 0;        // its share of the hash of a selection
    };
    // A selection of one part that passed: the first assignment of the
    // part's bits that gave it, and its selected groups.
    struct TOutcome {
        std::uint64_t First = 0;
        std::vector<std::uint32_t> Selected;
    };
    struct TPart {
        std::uint64_t Bits = 0;     // its ambiguous arguments
        std::uint64_t Relevant = 0; // the bits its groups depend on
        std::vector<std::uint32_t> Groups;
        std::vector<TOutcome> Outcomes;
    };

    void ReadOptions(const TConstArgs& ambiguous);
    void SumLabels(TGroup& group);
    void FormParts();
    void Select(const TGroup& group, std::uint32_t delta);
    // The label an assignment gives an ambiguous argument: bit 0 IN, 1 OUT.
    enum class TLabel { In, Out };
    void Flip(int bit, TLabel to);
    bool CompatibleWithCandidate(const TOption& option) const;
    bool Maximal(std::uint64_t bits) const;
    bool Walk(TPart& part, const TRunControl& control);
    void Record(TPart& part, std::uint64_t assignment);
    bool Combine(TLabelings& preferred, const TRunControl& control, std::uint64_t grace);
    void List(const std::vector<std::uint32_t>& selected, TLabelings& preferred);

    const TTheory& Theory;
    int M;
    std::vector<std::uint64_t> ClassBits;              // the ambiguous arguments of a class
    std::vector<std::uint32_t> Classes;                // each option's IN, then OUT classes
    std::vector<TOption> Options;                      // all, in theory and option order
    TGroup Always;                                     // the options every assignment selects
    std::vector<TGroup> Groups;                        // the variable options
    std::vector<std::vector<std::uint32_t>> ByBit;     // groups depending on each bit
    std::vector<std::vector<std::uint32_t>> OptionsOf; // options of each ambiguous argument
    std::vector<TPart> Parts;

    // The candidate of the current assignment.
    std::vector<std::uint32_t> InCount, OutCount; // selected options holding the class
    std::uint64_t Undecided = 0;     // ambiguous arguments whose class it leaves unlabelled
    std::uint64_t SelectedHash = 0;  // of the set of selected groups
    std::uint32_t SelectedCount = 0; // its size

    // A part's outcomes so far, by the hash of their selection.
    std::unordered_multimap<std::uint64_t, std::pair<std::uint32_t, std::uint32_t>> Seen;
    std::unordered_set<std::string> ListedTexts;
    std::uint64_t Examined = 0;
    std::uint64_t Work = 0; // assignments all the walks examine
};

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

TAssignmentSearch::TAssignmentSearch(const TTheory& theory, const TConstArgs& ambiguous)
    : Theory(theory), M(static_cast<int>(ambiguous.size())) {
    ReadOptions(ambiguous);
    FormParts();
    // Assignment 0 of every bit: all ambiguous arguments IN.
    Undecided = M == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << M) - 1;
    Select(Always, 1);
    for (const TGroup& group : Groups) {
        if (group.Disagreeing == 0)
            Select(group, 1);
    }
}

void TAssignmentSearch::ReadOptions(const TConstArgs& ambiguous) {
    const std::size_t count = Theory.Args.Count();
    const std::size_t classes = Theory.NameClassCount();
    ClassBits.assign(classes, 0);
    InCount.assign(classes, 0);
    OutCount.assign(classes, 0);
    std::vector<int> bitOfArg(count, -1);
    for (int i = 0; i < M; ++i) {
        const TArg& arg = *ambiguous[static_cast<std::size_t>(i)];
        ClassBits[arg.NameClass] |= std::uint64_t{1} << i;
        bitOfArg[arg.Id] = i;
    }

    OptionsOf.resize(static_cast<std::size_t>(M));
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> groupsByMasks;
    for (const TArg* arg : Theory.Args) {
        for (const auto& labeling : arg->Options) {
            TOption option;
            option.Labeling = labeling.get();
            option.InBegin = static_cast<std::uint32_t>(Classes.size());
            for (const TArg* in : labeling->InSet) {
                Classes.push_back(in->NameClass);
                option.InMask |= ClassBits[in->NameClass];
            }
            option.InEnd = option.OutBegin = static_cast<std::uint32_t>(Classes.size());
            for (const TArg* out : labeling->OutSet) {
                Classes.push_back(out->NameClass);
                option.OutMask |= ClassBits[out->NameClass];
            }
            option.OutEnd = static_cast<std::uint32_t>(Classes.size());
            const auto index = static_cast<std::uint32_t>(Options.size());
            if (bitOfArg[arg->Id] >= 0)
                OptionsOf[static_cast<std::size_t>(bitOfArg[arg->Id])].push_back(index);
            if ((option.InMask & option.OutMask) != 0) {
                // It would need an argument both IN and OUT: never selected.
            } else if ((option.InMask | option.OutMask) == 0) {
                Always.Members.push_back(index);
            } else {
                auto& candidates =
                    groupsByMasks[SplitMix(option.InMask) ^ (SplitMix(option.OutMask) << 1)];
                auto same = std::find_if(candidates.begin(), candidates.end(), [&](auto g) {
                    return Groups[g].InMask == option.InMask && Groups[g].OutMask == option.OutMask;
                });
                if (same == candidates.end()) {
                    candidates.push_back(static_cast<std::uint32_t>(Groups.size()));
                    TGroup& group = Groups.emplace_back();
                    group.InMask = option.InMask;
                    group.OutMask = option.OutMask;
                    group.Salt = SplitMix(Groups.size());
                    same = candidates.end() - 1;
                }
                Groups[*same].Members.push_back(index);
            }
            Options.push_back(option);
        }
    }

    ByBit.resize(static_cast<std::size_t>(M));
    for (std::uint32_t g = 0; g < Groups.size(); ++g) {
        TGroup& group = Groups[g];
        // At assignment 0 every ambiguous argument is IN.
        group.Disagreeing = static_cast<std::uint32_t>(std::popcount(group.OutMask));
        for (std::uint64_t bits = group.InMask | group.OutMask; bits != 0; bits &= bits - 1)
            ByBit[static_cast<std::size_t>(std::countr_zero(bits))].push_back(g);
        SumLabels(group);
    }
    SumLabels(Always);
}

void TAssignmentSearch::SumLabels(TGroup& group) {
    std::unordered_map<std::uint32_t, std::size_t> at;
    for (std::uint32_t index : group.Members) {
        const TOption& option = Options[index];
        for (std::uint32_t c = option.InBegin; c < option.OutEnd; ++c) {
            auto [place, added] = at.emplace(Classes[c], group.Labels.size());
            if (added)
                group.Labels.push_back(TLabels{Classes[c], 0, 0});
            TLabels& labels = group.Labels[place->second];
            (c < option.InEnd ? labels.In : labels.Out) += 1;
        }
    }
}

void TAssignmentSearch::FormParts() {
    std::vector<int> root(static_cast<std::size_t>(M));
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](int i) {
        while (root[static_cast<std::size_t>(i)] != i)
            i = root[static_cast<std::size_t>(i)] =
                root[static_cast<std::size_t>(root[static_cast<std::size_t>(i)])];
        return i;
    };
    auto join = [&](std::uint64_t bits) {
        if (bits == 0)
            return;
        const int first = find(std::countr_zero(bits));
        for (bits &= bits - 1; bits != 0; bits &= bits - 1)
            root[static_cast<std::size_t>(find(std::countr_zero(bits)))] = first;
    };

    // Which bits touch each class, and whether a selected group can add it
    // to the candidate (otherwise its labels never change).
    std::vector<std::uint64_t> touching(ClassBits.size(), 0);
    std::vector<std::uint8_t> added(ClassBits.size(), 0);
    for (const TGroup& group : Groups) {
        const std::uint64_t mask = group.InMask | group.OutMask;
        join(mask);
        for (const TLabels& labels : group.Labels) {
            touching[labels.Class] |= mask;
            added[labels.Class] = 1;
        }
    }
    // The maximality test of an ambiguous argument reads its own class and
    // the classes of its options.
    for (int i = 0; i < M; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        for (std::uint32_t index : OptionsOf[static_cast<std::size_t>(i)]) {
            for (std::uint32_t c = Options[index].InBegin; c < Options[index].OutEnd; ++c)
                touching[Classes[c]] |= bit;
        }
    }
    for (std::size_t cls = 0; cls < ClassBits.size(); ++cls) {
        touching[cls] |= ClassBits[cls];
        if (added[cls])
            join(touching[cls]);
    }

    std::vector<int> partOfRoot(static_cast<std::size_t>(M), -1);
    for (int i = 0; i < M; ++i) {
        int& part = partOfRoot[static_cast<std::size_t>(find(i))];
        if (part < 0) {
            part = static_cast<int>(Parts.size());
            Parts.emplace_back();
        }
        Parts[static_cast<std::size_t>(part)].Bits |= std::uint64_t{1} << i;
    }
    for (std::uint32_t g = 0; g < Groups.size(); ++g) {
        const std::uint64_t mask = Groups[g].InMask | Groups[g].OutMask;
        TPart& part = Parts[static_cast<std::size_t>(
            partOfRoot[static_cast<std::size_t>(find(std::countr_zero(mask)))])];
        part.Relevant |= mask;
        part.Groups.push_back(g);
    }
    // The part with the most assignments goes last, so that a stop request
    // during its walk still finds the others complete.
    std::stable_sort(Parts.begin(), Parts.end(), [](const TPart& a, const TPart& b) {
        return std::popcount(a.Relevant) < std::popcount(b.Relevant);
    });
    for (const TPart& part : Parts)
        Work += std::uint64_t{1} << std::popcount(part.Relevant);
}

void TAssignmentSearch::Select(const TGroup& group, std::uint32_t delta) {
    // delta is 1 or, as an unsigned wrap, -1. A class that gains its first
    // label or loses its last turns the ambiguous arguments of that class
    // decided or undecided.
    for (const TLabels& labels : group.Labels) {
        const std::uint32_t cls = labels.Class;
        const bool was = InCount[cls] != 0 || OutCount[cls] != 0;
        InCount[cls] += delta * labels.In;
        OutCount[cls] += delta * labels.Out;
        if (was != (InCount[cls] != 0 || OutCount[cls] != 0))
            Undecided ^= ClassBits[cls];
    }
    SelectedHash ^= group.Salt;
    SelectedCount += delta;
}

void TAssignmentSearch::Flip(int bit, TLabel to) {
    const bool out = to == TLabel::Out;
    constexpr auto kLeave = static_cast<std::uint32_t>(-1);
    for (std::uint32_t g : ByBit[static_cast<std::size_t>(bit)]) {
        TGroup& group = Groups[g];
        const bool wantsOut = ((group.OutMask >> bit) & 1) != 0;
        if (wantsOut == out) {
            if (--group.Disagreeing == 0)
                Select(group, 1);
        } else if (group.Disagreeing++ == 0) {
            Select(group, kLeave);
        }
    }
}

bool TAssignmentSearch::CompatibleWithCandidate(const TOption& option) const {
    for (std::uint32_t c = option.InBegin; c < option.InEnd; ++c) {
        if (OutCount[Classes[c]] != 0)
            return false;
    }
    for (std::uint32_t c = option.OutBegin; c < option.OutEnd; ++c) {
        if (InCount[Classes[c]] != 0)
            return false;
    }
    return true;
}

// The candidate fails when an ambiguous argument among `bits` that it leaves
// unlabelled has an option compatible with it.
bool TAssignmentSearch::Maximal(std::uint64_t bits) const {
    for (bits &= Undecided; bits != 0; bits &= bits - 1) {
        for (std::uint32_t index : OptionsOf[static_cast<std::size_t>(std::countr_zero(bits))]) {
            if (CompatibleWithCandidate(Options[index]))
                return false;
        }
    }
    return true;
}

// Visits the assignments of the part's relevant bits in ascending order; the
// part's bits start at 0. True when stopped.
bool TAssignmentSearch::Walk(TPart& part, const TRunControl& control) {
    Seen.clear();
    std::uint64_t assignment = 0;
    for (;;) {
        if ((Examined & kStopPollMask) == 0) {
            if (control.StopRequested())
                return true;
            if ((Examined & kReportMask) == 0)
                control.Report(TStage::Preferred, Examined, Work);
        }
        ++Examined;
        if (Maximal(part.Bits))
            Record(part, assignment);
        const std::uint64_t next = ((assignment | ~part.Relevant) + 1) & part.Relevant;
        if (next == 0)
            return false;
        for (std::uint64_t bits = assignment & ~next; bits != 0; bits &= bits - 1)
            Flip(std::countr_zero(bits), TLabel::In);
        for (std::uint64_t bits = next & ~assignment; bits != 0; bits &= bits - 1)
            Flip(std::countr_zero(bits), TLabel::Out);
        assignment = next;
    }
}

void TAssignmentSearch::Record(TPart& part, std::uint64_t assignment) {
    // The other parts stand still during this walk, so the hash and size of
    // the whole selection tell this part's selections apart; a match is
    // confirmed group by group.
    auto [from, to] = Seen.equal_range(SelectedHash);
    for (auto at = from; at != to; ++at) {
        if (at->second.second != SelectedCount)
            continue;
        const TOutcome& seen = part.Outcomes[at->second.first];
        if (std::all_of(seen.Selected.begin(), seen.Selected.end(),
                        [&](std::uint32_t g) { return Groups[g].Disagreeing == 0; }))
            return;
    }
    TOutcome outcome;
    outcome.First = assignment;
    for (std::uint32_t g : part.Groups) {
        if (Groups[g].Disagreeing == 0)
            outcome.Selected.push_back(g);
    }
    Seen.emplace(SelectedHash,
                 std::make_pair(static_cast<std::uint32_t>(part.Outcomes.size()), SelectedCount));
    part.Outcomes.push_back(std::move(outcome));
}

// Lists the combinations of the parts' outcomes in ascending order of their
// first assignment, and stops when asked (true). The first `grace`
// combinations are made and listed before the stop request is read, as far
// as the memory bound allows.
bool TAssignmentSearch::Combine(TLabelings& preferred, const TRunControl& control,
                                std::uint64_t grace) {
    auto mayGoOn = [&control](std::uint64_t n) {
        return (n & kBoundPollMask) != 0 || control.MayListMore();
    };
    auto stopAt = [&control, grace](std::uint64_t n) {
        return n >= grace && ((n - grace) & kStopPollMask) == 0 && control.StopRequested();
    };
    std::uint64_t count = 1;
    for (const TPart& part : Parts) {
        if (part.Outcomes.empty())
            return false;
        count *= part.Outcomes.size();
    }
    // (first assignment, combination as mixed-radix digits over the parts)
    std::vector<std::pair<std::uint64_t, std::uint64_t>> order;
    order.reserve(std::min<std::uint64_t>(count, kMaxReserved));
    std::vector<std::size_t> digit(Parts.size(), 0);
    std::uint64_t first = 0;
    for (const TPart& part : Parts)
        first += part.Outcomes[0].First;
    bool stopped = false;
    for (std::uint64_t combination = 0; combination < count; ++combination) {
        if (stopAt(combination)) {
            stopped = true;
            break;
        }
        if (!mayGoOn(combination))
            return true;
        order.emplace_back(first, combination);
        for (std::size_t p = 0; p < Parts.size(); ++p) {
            const auto& outcomes = Parts[p].Outcomes;
            first -= outcomes[digit[p]].First;
            if (++digit[p] < outcomes.size()) {
                first += outcomes[digit[p]].First;
                break;
            }
            digit[p] = 0;
            first += outcomes[0].First;
        }
    }
    if (stopped && grace == 0)
        return true;
    std::sort(order.begin(), order.end());

    std::vector<std::uint32_t> selected;
    for (std::size_t n = 0; n < order.size(); ++n) {
        if (stopAt(n))
            return true;
        if (!mayGoOn(n))
            return true;
        selected = Always.Members;
        std::uint64_t combination = order[n].second;
        for (const TPart& part : Parts) {
            const TOutcome& outcome = part.Outcomes[combination % part.Outcomes.size()];
            combination /= part.Outcomes.size();
            for (std::uint32_t g : outcome.Selected)
                selected.insert(selected.end(), Groups[g].Members.begin(), Groups[g].Members.end());
        }
        std::sort(selected.begin(), selected.end());
        List(selected, preferred);
    }
    return stopped;
}

void TAssignmentSearch::List(const std::vector<std::uint32_t>& selected, TLabelings& preferred) {
    // Absorbing the selected options one after another adds their names one
    // by one in this order; adding them in one go keeps the same names.
    std::vector<const TArg*> ins, outs;
    for (std::uint32_t index : selected) {
        const TProofLabeling& labeling = *Options[index].Labeling;
        ins.insert(ins.end(), labeling.InSet.begin(), labeling.InSet.end());
        outs.insert(outs.end(), labeling.OutSet.begin(), labeling.OutSet.end());
    }
    auto candidate = std::make_unique<TProofLabeling>(Theory);
    candidate->InSet.AddInOrder(ins);
    candidate->OutSet.AddInOrder(outs);
    if (ListedTexts.insert(candidate->DisplayText()).second)
        preferred.push_back(std::move(candidate));
}

TWalkEnd TAssignmentSearch::Run(TLabelings& preferred, const TRunControl& control,
                                const TWalkBound& bound, std::uint64_t* candidates) {
    if (Work > bound.Assignments)
        return TWalkEnd::TooLong;
    for (std::size_t p = 0; p < Parts.size(); ++p) {
        if (Walk(Parts[p], control)) {
            // Only the last part was cut short: what it found combines with
            // the complete others into preferred extensions, of which the
            // first few are listed.
            if (p + 1 == Parts.size())
                Combine(preferred, control, kListedAfterStop);
            return TWalkEnd::Stopped;
        }
    }
    // Each combination of the parts' outcomes is one candidate (saturated
    // far past any bound).
    std::uint64_t count = 1;
    for (const TPart& part : Parts)
        count = part.Outcomes.empty()                       ? 0
                : count > UINT64_MAX / part.Outcomes.size() ? UINT64_MAX
                                                            : count * part.Outcomes.size();
    if (candidates != nullptr)
        *candidates = count;
    if (count > bound.Candidates)
        return TWalkEnd::TooLong;
    if (Combine(preferred, control, 0))
        return TWalkEnd::Stopped;
    control.Report(TStage::Preferred, Work, Work);
    return TWalkEnd::Complete;
}

} // namespace

bool SearchAssignments(const TTheory& theory, const TConstArgs& ambiguous, TLabelings& preferred,
                       const TRunControl& control) {
    return SearchAssignmentsWithin(theory, ambiguous, preferred, control, TWalkBound{}) ==
           TWalkEnd::Stopped;
}

TWalkEnd SearchAssignmentsWithin(const TTheory& theory, const TConstArgs& ambiguous,
                                 TLabelings& preferred, const TRunControl& control,
                                 const TWalkBound& bound, std::uint64_t* candidates) {
    TAssignmentSearch search(theory, ambiguous);
    return search.Run(preferred, control, bound, candidates);
}

} // namespace velmora
