#pragma once
// The preferred extensions and the semi-stable selection computed the
// straightforward way, one assignment after another with name-set look-ups,
// so that the fast computations can be compared with them. Written from the
// definitions with nothing of the semantics: only the theory, its options
// and the labeling record.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Pane.h"
#include "base/RunControl.h"
#include "model/Labeling.h"
#include "model/Theory.h"

namespace velmora::reference {

// The Extensions pane's texts for the two early ends.
inline constexpr int kMaxAmbiguous = 32;
inline constexpr std::string_view kTooManyAmbiguous =
    "There are too many dialectically ambiguous arguments for this version of the algorithm";
inline constexpr std::string_view kStopped =
    "The computation of the preferred extensions was stopped: the list holds those found so far.";

// 2 to the power n, as 1 doubled n times; -1 when n is negative or when the
// power does not fit the result (n above 62).
inline std::int64_t PowerOfTwo(int n) {
    if (n < 0 || n > 62)
        return -1;
    std::int64_t power = 1;
    for (int i = 0; i < n; ++i)
        power *= 2;
    return power;
}

// Some option of `arg` holds its name IN and some option holds it OUT.
inline bool IsAmbiguous(const TArg& arg) {
    bool in = false;
    bool out = false;
    for (const auto& option : arg.Options) {
        in = in || option->InSet.Contains(arg);
        out = out || option->OutSet.Contains(arg);
    }
    return in && out;
}

// No IN name of `labeling` is OUT in `option` and no OUT name of `labeling`
// is IN in `option`.
inline bool IsCompatible(const TProofLabeling& labeling, const TProofLabeling& option) {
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

// Adds the other's IN and OUT names to `labeling`.
inline void Absorb(TProofLabeling& labeling, const TProofLabeling& other) {
    for (const TArg* in : other.InSet)
        labeling.InSet.Add(*in);
    for (const TArg* out : other.OutSet)
        labeling.OutSet.Add(*out);
}

// No labeling of `list` has exactly the display text of `labeling`.
inline bool NotYetListed(const TLabelings& list, const TProofLabeling& labeling) {
    const std::string text = labeling.DisplayText();
    for (const auto& listed : list) {
        if (listed->DisplayText() == text)
            return false;
    }
    return true;
}

// Every IN and OUT name of `y` stands IN or OUT in `x`.
inline bool RangeIncludes(const TProofLabeling& x, const TProofLabeling& y) {
    auto inRange = [&](const TArg* arg) {
        return x.InSet.Contains(*arg) || x.OutSet.Contains(*arg);
    };
    for (const TArg* arg : y.InSet) {
        if (!inRange(arg))
            return false;
    }
    for (const TArg* arg : y.OutSet) {
        if (!inRange(arg))
            return false;
    }
    return true;
}

inline bool RangeStrictlyIncludes(const TProofLabeling& x, const TProofLabeling& y) {
    return RangeIncludes(x, y) && !RangeIncludes(y, x);
}

inline bool Preferred(TTheory& theory, TLabelings& preferred, Pane& extensions,
                      const TRunControl& control = {}) {
    preferred.clear();
    std::vector<const TArg*> ambiguous;
    for (const TArg* arg : theory.Args) {
        if (IsAmbiguous(*arg))
            ambiguous.push_back(arg);
    }
    const int m = static_cast<int>(ambiguous.size());
    if (m > kMaxAmbiguous) {
        extensions.Append(kTooManyAmbiguous);
        return false;
    }
    const auto total = static_cast<std::uint64_t>(PowerOfTwo(m));
    for (std::uint64_t k = 0; k < total; ++k) {
        if (control.StopRequested()) {
            extensions.Append(kStopped);
            return true;
        }
        control.Report(TStage::Preferred, k, total);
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
                    Absorb(*candidate, *option);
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

inline void SemiStable(const TLabelings& preferred, std::vector<TProofLabeling*>& semiStable) {
    for (std::size_t e = 0; e < preferred.size(); ++e) {
        bool excluded = false;
        for (std::size_t f = 0; f < preferred.size() && !excluded; ++f)
            excluded = f != e && RangeStrictlyIncludes(*preferred[f], *preferred[e]);
        if (!excluded)
            semiStable.push_back(preferred[e].get());
    }
}

} // namespace velmora::reference
