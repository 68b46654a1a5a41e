#include "semantics/Preferred.h"

#include <memory>
#include <string>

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

bool ComputePreferred(TTheory& theory, TLabelings& preferred, Pane& extensions,
                      const TRunControl& control) {
    preferred.clear();
    TArgs ambiguous;
    AmbiguousArgs(theory, ambiguous);
    const int m = static_cast<int>(ambiguous.Count());
    if (m > kMaxAmbiguousArgs) {
        extensions.Append(kTooManyAmbiguousLine);
        return false;
    }
    const auto total = static_cast<std::uint64_t>(PowerOfTwo(m));
    for (std::uint64_t k = 0; k < total; ++k) {
        if ((k & kStopPollMask) == 0) {
            if (control.StopRequested()) {
                extensions.Append(PreferredStoppedLine(k, total));
                return true;
            }
            if ((k & kReportMask) == 0)
                control.Report(TStage::Preferred, k, total);
        }
        // Bit i of k decides the i-th ambiguous argument: 0 IN, 1 OUT.
        TProofLabeling assignment(theory);
        for (int i = 0; i < m; ++i) {
            const TArg& arg = *ambiguous[static_cast<std::size_t>(i)];
            if ((k >> i) & 1)
                assignment.OutSet.Add(arg);
            else
                assignment.InSet.Add(arg);
        }
        auto candidate = std::make_unique<TProofLabeling>(theory);
        for (const TArg* arg : theory.Args) {
            for (const auto& option : arg->Options) {
                if (IsCompatible(assignment, *option))
                    candidate->Absorb(*option);
            }
        }
        bool maximal = true;
        for (const TArg* arg : ambiguous) {
            if (candidate->InSet.Contains(*arg) || candidate->OutSet.Contains(*arg))
                continue;
            for (const auto& option : arg->Options) {
                if (IsCompatible(*candidate, *option)) {
                    maximal = false;
                    break;
                }
            }
            if (!maximal)
                break;
        }
        if (maximal && NotYetListed(preferred, *candidate))
            preferred.push_back(std::move(candidate));
    }
    control.Report(TStage::Preferred, total, total);
    return false;
}

} // namespace velmora
