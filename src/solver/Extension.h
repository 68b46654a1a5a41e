#pragma once
// What the solver answers with: extensions as ascending argument ids, the
// semantics it knows, and how a computation ended.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "solver/BigCount.h"

namespace velmora {

// The IN arguments of an extension, ascending ids.
using TExtension = std::vector<std::uint32_t>;

enum class TSemantics { Grounded, Complete, Preferred, Stable, SemiStable, Stage, Ideal };

// A computation either finished, or stopped on request (the runner's stop,
// or the memory guard's) with what it had found until then.
enum class TEnd { Finished, Stopped };

// Takes each extension as it is found; returning false ends the enumeration
// early (it then counts as finished).
using TExtensionSink = std::function<bool(const TExtension&)>;

// One extension, or none when the semantics has none.
struct TSomeExtension {
    TEnd End = TEnd::Finished;
    std::optional<TExtension> Extension;
};

// Credulous or sceptical acceptance. The witness is an extension that
// contains the argument (credulous YES) or that does not (sceptical NO),
// when there is one.
struct TDecision {
    TEnd End = TEnd::Finished;
    bool Accepted = false;
    std::optional<TExtension> Witness;
};

struct TCount {
    TEnd End = TEnd::Finished;
    TBigCount Count = 0;
};

} // namespace velmora
