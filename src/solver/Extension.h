#pragma once
// What the solver answers with: extensions as ascending argument ids, the
// semantics it knows, and how a computation ended.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "solver/BigCount.h"

#include "base/WorkEnd.h"

namespace velmora {

// The IN arguments of an extension, ascending ids.
using TExtension = std::vector<std::uint32_t>;

enum class TSemantics {
    Grounded,
    Complete,
    Preferred,
    Stable,
    SemiStable,
    Stage,
    Ideal,
    ConflictFree,
    Admissible,
    Naive,
    Eager,
    CF2,
    Stage2,
};

// A computation ends Complete, or Stopped on request (the runner's stop or
// the memory guard's: the solver cannot tell them apart, its runner can)
// with what it had found until then.

// Takes each extension as it is found; returning false ends the enumeration
// early (it then counts as complete).
using TExtensionSink = std::function<bool(const TExtension&)>;

// One extension, or none when the semantics has none.
struct TSomeExtension {
    TEnd End = TEnd::Complete;
    std::optional<TExtension> Extension;
};

// Credulous or sceptical acceptance. The witness is an extension that
// contains the argument (credulous YES) or that does not (sceptical NO),
// when there is one.
struct TDecision {
    TEnd End = TEnd::Complete;
    bool Accepted = false;
    std::optional<TExtension> Witness;
};

struct TCount {
    TEnd End = TEnd::Complete;
    TBigCount Count = 0;
};

} // namespace velmora
