#pragma once
// Whether given sets are extensions: each set checked on its own against the
// definitions, the complete base and the conflict-free and stable conditions
// directly, maximality by one query to an engine kept for all the checks.

#include <memory>
#include <optional>

#include "solver/ArgGraph.h"
#include "solver/Extension.h"

namespace velmora {

class TRunControl;
class TSatEngine;

class TExtensionCheck {
public:
    // Checks sets of `semantics` (Complete, Preferred, SemiStable or Stable)
    // over `graph`, which must outlive it; stops when `control` asks.
    TExtensionCheck(const TArgGraph& graph, TSemantics semantics, const TRunControl& control);
    ~TExtensionCheck();
    TExtensionCheck(const TExtensionCheck&) = delete;
    TExtensionCheck& operator=(const TExtensionCheck&) = delete;

    // Whether `set` (ascending ids) is an extension; none when stopped first.
    std::optional<bool> IsExtension(const TExtension& set);

private:
    bool IsComplete(const std::vector<std::uint8_t>& member) const;
    std::optional<bool> NoneLarger(const TExtension& set, const std::vector<std::uint8_t>& member);

    const TArgGraph& Graph;
    const TSemantics Semantics;
    const TRunControl& Control;
    std::unique_ptr<TSatEngine> Engine; // for the maximality queries
};

} // namespace velmora
