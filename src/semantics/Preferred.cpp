#include "semantics/Preferred.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/Pane.h"
#include "semantics/Labeling.h"

namespace velmora {

namespace {

// How often the loop over assignments looks at the stop request, and how
// often it reports progress: powers of two, so the test is a mask.
constexpr std::uint64_t kStopPollMask = (std::uint64_t{1} << 10) - 1;
constexpr std::uint64_t kReportMask = (std::uint64_t{1} << 16) - 1;

} // namespace

std::string PreferredStoppedLine(std::uint64_t examined, std::uint64_t total) {
    return "The preferred extensions were stopped after " + std::to_string(examined) + " of " +
           std::to_string(total) + " assignments; those found so far are listed.";
}

std::int64_t PowerOfTwo(int n) {
    if (n < 0 || n > 62)
        return -1;
    std::int64_t power = 1;
    for (int i = 0; i < n; ++i)
        power *= 2;
    return power;
}

bool IsAmbiguous(const TArg& arg) {
    bool in = false;
    bool out = false;
    for (const auto& option : arg.Options) {
        in = in || option->InSet.Contains(arg);
        out = out || option->OutSet.Contains(arg);
        if (in && out)
            return true;
    }
    return false;
}

void AmbiguousArgs(const TTheory& theory, TArgs& ambiguous) {
    ambiguous.Clear();
    for (TArg* arg : theory.Args) {
        if (IsAmbiguous(*arg))
            ambiguous.Add(arg);
    }
}

bool IsCompatible(const TProofLabeling& labeling, const TProofLabeling& option) {
    for (const TArg* in : labeling.InSet) {
        if (option.OutSet.Contains(*in))
            return false;
    }
    for (const TArg* out : labeling.OutSet) {
        if (option.InSet.Contains(*out))
            return false;
    }
    return true;
}

bool NotYetListed(const TLabelings& list, const TProofLabeling& labeling) {
    const std::string text = labeling.DisplayText();
    for (const auto& listed : list) {
        if (listed->DisplayText() == text)
            return false;
    }
    return true;
}

namespace {

// The assignments are walked in ascending order, and everything that decides
// a candidate is kept up to date as bits change instead of being rebuilt:
//
// - An option's compatibility with an assignment depends only on the
//   ambiguous arguments whose names (letter case ignored) it labels. Two bit
//   masks over the ambiguous arguments hold them: an option is compatible
//   with assignment k exactly when k has 0 (IN) wherever the option holds
//   the name IN and 1 (OUT) wherever it holds it OUT. Each option counts the
//   bits of k that disagree with it; it is selected while that count is 0.
// - The candidate is the union of the selected options. Its IN and OUT names
//   are kept as counts per name class (names equal when case is ignored), so
//   the maximality test asks "is this class labelled" in constant time.
// - Assignments that select the same options give the same candidate. A
//   candidate that passes is built as labelings once per set of selected
//   options; later assignments with that set are skipped.
// - A bit that no option depends on changes nothing, so an assignment with
//   such a bit set repeats the one with it clear, an earlier one: only the
//   assignments over the bits that matter are visited.
//
// Names are compared as name sets compare them (by the argument's order
// key), so this gives exactly the candidates, the order and the texts of
// doing every assignment with name-set look-ups.
class TPreferredSearch {
public:
    TPreferredSearch(TTheory& theory, const TArgs& ambiguous);
    // Visits the assignments from 0 upwards; returns true when stopped, with
    // `stoppedAt` the first assignment not examined.
    bool Run(TLabelings& preferred, const TRunControl& control, std::uint64_t& stoppedAt);

private:
    struct TOption {
        const TProofLabeling* Labeling;
        std::uint64_t InMask = 0;  // ambiguous arguments it holds IN
        std::uint64_t OutMask = 0; // ambiguous arguments it holds OUT
        std::uint32_t InBegin = 0, InEnd = 0, OutBegin = 0, OutEnd = 0; // into Classes
        std::uint32_t Disagreeing = 0; // bits of the assignment against it
        std::int32_t Variable = -1;    // position among the variable options
    };

    bool Selected(const TOption& option) const { return option.Disagreeing == 0; }
    void Flip(int bit, bool out);
    void Select(TOption& option, int delta);
    bool LabelledByCandidate(std::uint32_t cls) const {
        return InCount[cls] != 0 || OutCount[cls] != 0;
    }
    bool CompatibleWithCandidate(const TOption& option) const;
    bool Maximal() const;
    void ListCandidate(TLabelings& preferred);

    TTheory& Theory;
    int M;
    std::vector<std::uint32_t> ClassOf;                // by argument id
    std::vector<std::uint64_t> ClassBits;              // ambiguous arguments of each class
    std::vector<std::uint32_t> Classes;                // the option's IN classes, then OUT classes
    std::vector<TOption> Options;                      // every option, in theory and option order
    std::vector<std::uint32_t> VariableOptions;        // those that depend on some bit
    std::vector<std::vector<std::uint32_t>> ByBit;     // variable options of each bit
    std::vector<std::vector<std::uint32_t>> OptionsOf; // options of each ambiguous argument
    std::uint64_t Relevant = 0;                        // bits some option depends on

    std::vector<std::uint32_t> InCount, OutCount; // selected options holding the class
    std::uint64_t Undecided = 0; // ambiguous arguments the candidate leaves unlabelled

    // The set of selected variable options: a bit set and a hash of it.
    std::vector<std::uint64_t> SelectedWords;
    std::vector<std::uint64_t> Salt; // one random word per variable option
    std::uint64_t SelectedHash = 0;
    // Every selection whose candidate passed: its words, found by hash.
    std::vector<std::uint64_t> SeenWords;
    std::unordered_multimap<std::uint64_t, std::uint32_t> SeenByHash;
    std::uint32_t SeenCount = 0;
    std::unordered_set<std::string> ListedTexts;
};

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

TPreferredSearch::TPreferredSearch(TTheory& theory, const TArgs& ambiguous)
    : Theory(theory), M(static_cast<int>(ambiguous.Count())) {
    // Name classes: arguments whose order keys are equal.
    const std::size_t count = theory.Args.Count();
    ClassOf.assign(count, 0);
    {
        std::unordered_map<std::string_view, std::uint32_t> classes;
        for (const TArg* arg : theory.Args) {
            ClassOf[arg->Id] =
                classes.emplace(arg->OrderKey, static_cast<std::uint32_t>(classes.size()))
                    .first->second;
        }
        ClassBits.assign(classes.size(), 0);
        InCount.assign(classes.size(), 0);
        OutCount.assign(classes.size(), 0);
    }
    for (int i = 0; i < M; ++i)
        ClassBits[ClassOf[ambiguous[static_cast<std::size_t>(i)]->Id]] |= std::uint64_t{1} << i;

    std::vector<std::int32_t> bitOfArg(count, -1);
    for (int i = 0; i < M; ++i)
        bitOfArg[ambiguous[static_cast<std::size_t>(i)]->Id] = i;
    OptionsOf.resize(static_cast<std::size_t>(M));
    ByBit.resize(static_cast<std::size_t>(M));
    for (const TArg* arg : theory.Args) {
        for (const auto& labeling : arg->Options) {
            TOption option;
            option.Labeling = labeling.get();
            option.InBegin = static_cast<std::uint32_t>(Classes.size());
            for (const TArg* in : labeling->InSet) {
                Classes.push_back(ClassOf[in->Id]);
                option.InMask |= ClassBits[ClassOf[in->Id]];
            }
            option.InEnd = option.OutBegin = static_cast<std::uint32_t>(Classes.size());
            for (const TArg* out : labeling->OutSet) {
                Classes.push_back(ClassOf[out->Id]);
                option.OutMask |= ClassBits[ClassOf[out->Id]];
            }
            option.OutEnd = static_cast<std::uint32_t>(Classes.size());
            const auto index = static_cast<std::uint32_t>(Options.size());
            if (bitOfArg[arg->Id] >= 0)
                OptionsOf[static_cast<std::size_t>(bitOfArg[arg->Id])].push_back(index);
            if ((option.InMask & option.OutMask) != 0) {
                // It needs some argument both IN and OUT: never selected.
                option.Disagreeing = 1;
            } else if ((option.InMask | option.OutMask) != 0) {
                // At assignment 0 every ambiguous argument is IN.
                option.Disagreeing = static_cast<std::uint32_t>(std::popcount(option.OutMask));
                option.Variable = static_cast<std::int32_t>(VariableOptions.size());
                VariableOptions.push_back(index);
                const std::uint64_t mask = option.InMask | option.OutMask;
                Relevant |= mask;
                for (std::uint64_t bits = mask; bits != 0; bits &= bits - 1)
                    ByBit[static_cast<std::size_t>(std::countr_zero(bits))].push_back(index);
            }
            Options.push_back(option);
        }
    }

    SelectedWords.assign((VariableOptions.size() + 63) / 64, 0);
    Salt.resize(VariableOptions.size());
    for (std::size_t v = 0; v < Salt.size(); ++v)
        Salt[v] = SplitMix(v);
    Undecided = M == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << M) - 1;
    for (TOption& option : Options) {
        if (Selected(option))
            Select(option, +1);
    }
}

void TPreferredSearch::Select(TOption& option, int delta) {
    for (std::uint32_t c = option.InBegin; c < option.InEnd; ++c) {
        const std::uint32_t cls = Classes[c];
        const bool was = LabelledByCandidate(cls);
        InCount[cls] += static_cast<std::uint32_t>(delta);
        if (was != LabelledByCandidate(cls))
            Undecided ^= ClassBits[cls];
    }
    for (std::uint32_t c = option.OutBegin; c < option.OutEnd; ++c) {
        const std::uint32_t cls = Classes[c];
        const bool was = LabelledByCandidate(cls);
        OutCount[cls] += static_cast<std::uint32_t>(delta);
        if (was != LabelledByCandidate(cls))
            Undecided ^= ClassBits[cls];
    }
    if (option.Variable >= 0) {
        const auto v = static_cast<std::size_t>(option.Variable);
        SelectedWords[v / 64] ^= std::uint64_t{1} << (v % 64);
        SelectedHash ^= Salt[v];
    }
}

void TPreferredSearch::Flip(int bit, bool out) {
    for (std::uint32_t index : ByBit[static_cast<std::size_t>(bit)]) {
        TOption& option = Options[index];
        const bool wantsOut = ((option.OutMask >> bit) & 1) != 0;
        if (wantsOut == out) {
            if (--option.Disagreeing == 0)
                Select(option, +1);
        } else if (option.Disagreeing++ == 0) {
            Select(option, -1);
        }
    }
}

bool TPreferredSearch::CompatibleWithCandidate(const TOption& option) const {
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

bool TPreferredSearch::Maximal() const {
    for (std::uint64_t bits = Undecided; bits != 0; bits &= bits - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(bits));
        for (std::uint32_t index : OptionsOf[i]) {
            if (CompatibleWithCandidate(Options[index]))
                return false;
        }
    }
    return true;
}

void TPreferredSearch::ListCandidate(TLabelings& preferred) {
    const std::size_t words = SelectedWords.size();
    auto [from, to] = SeenByHash.equal_range(SelectedHash);
    for (auto at = from; at != to; ++at) {
        if (std::equal(SelectedWords.begin(), SelectedWords.end(),
                       SeenWords.begin() + static_cast<std::ptrdiff_t>(at->second * words)))
            return;
    }
    SeenByHash.emplace(SelectedHash, SeenCount++);
    SeenWords.insert(SeenWords.end(), SelectedWords.begin(), SelectedWords.end());

    // Absorbing the selected options one after another adds their names one
    // by one in this order; adding them in one go keeps the same first names.
    std::vector<const TArg*> ins, outs;
    for (const TOption& option : Options) {
        if (!Selected(option))
            continue;
        ins.insert(ins.end(), option.Labeling->InSet.begin(), option.Labeling->InSet.end());
        outs.insert(outs.end(), option.Labeling->OutSet.begin(), option.Labeling->OutSet.end());
    }
    auto candidate = std::make_unique<TProofLabeling>(Theory);
    candidate->InSet.AddInOrder(ins);
    candidate->OutSet.AddInOrder(outs);
    if (ListedTexts.insert(candidate->DisplayText()).second)
        preferred.push_back(std::move(candidate));
}

bool TPreferredSearch::Run(TLabelings& preferred, const TRunControl& control,
                           std::uint64_t& stoppedAt) {
    const std::uint64_t total = std::uint64_t{1} << M;
    std::uint64_t k = 0;
    for (std::uint64_t examined = 0;; ++examined) {
        if ((examined & kStopPollMask) == 0) {
            if (control.StopRequested()) {
                stoppedAt = k;
                return true;
            }
            if ((examined & kReportMask) == 0)
                control.Report(TStage::Preferred, k, total);
        }
        if (Maximal())
            ListCandidate(preferred);
        // The next assignment over the relevant bits, in ascending order.
        const std::uint64_t next = ((k | ~Relevant) + 1) & Relevant;
        if (next == 0)
            break;
        // Bits that go to 0 first, then those that go to 1: either order
        // ends in the same state.
        for (std::uint64_t bits = k & ~next; bits != 0; bits &= bits - 1)
            Flip(std::countr_zero(bits), false);
        for (std::uint64_t bits = next & ~k; bits != 0; bits &= bits - 1)
            Flip(std::countr_zero(bits), true);
        k = next;
    }
    control.Report(TStage::Preferred, total, total);
    return false;
}

} // namespace

bool ComputePreferred(TTheory& theory, TLabelings& preferred, Pane& extensions,
                      const TRunControl& control) {
    preferred.clear();
    TArgs ambiguous;
    AmbiguousArgs(theory, ambiguous);
    if (static_cast<int>(ambiguous.Count()) > kMaxAmbiguousArgs) {
        extensions.Append(kTooManyAmbiguousLine);
        return false;
    }
    TPreferredSearch search(theory, ambiguous);
    std::uint64_t stoppedAt = 0;
    if (!search.Run(preferred, control, stoppedAt))
        return false;
    extensions.Append(PreferredStoppedLine(
        stoppedAt, static_cast<std::uint64_t>(PowerOfTwo(static_cast<int>(ambiguous.Count())))));
    return true;
}

} // namespace velmora
