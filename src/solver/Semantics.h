#pragma once
// One function per semantics and task. Each builds its own engine over the
// graph, so calls are independent; Tasks.h picks among them.
//
// Enumerations hand every extension once to the sink, in the order found;
// `most`, where known, is the most extensions the sink takes, and a search
// for one extension sets its solver up for a single answer.
// Credulous decisions give a witness containing the argument when accepted;
// sceptical ones give a counter-example without it when not accepted.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "solver/ArgGraph.h"
#include "solver/Extension.h"

namespace velmora {

class TRunControl;

// The grounded extension, by propagation.
TExtension GroundedExtension(const TArgGraph& graph);

TEnd EnumerateComplete(const TArgGraph& graph, const TRunControl& control,
                       const TExtensionSink& sink, std::size_t most = SIZE_MAX);
TDecision CredulousComplete(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);

TEnd EnumerateStable(const TArgGraph& graph, const TRunControl& control, const TExtensionSink& sink,
                     std::size_t most = SIZE_MAX);
TDecision CredulousStable(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);
TDecision ScepticalStable(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);
// The acceptance of `arg` over the stable extensions, with its witness, or
// nothing where there is no stable extension.
std::optional<TDecision> StableAcceptance(const TArgGraph& graph, std::uint32_t arg, bool sceptical,
                                          const TRunControl& control);

TEnd EnumeratePreferred(const TArgGraph& graph, const TRunControl& control,
                        const TExtensionSink& sink, std::size_t most = SIZE_MAX);
TDecision CredulousPreferred(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);
TDecision ScepticalPreferred(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);

TEnd EnumerateSemiStable(const TArgGraph& graph, const TRunControl& control,
                         const TExtensionSink& sink, std::size_t most = SIZE_MAX);
TDecision CredulousSemiStable(const TArgGraph& graph, std::uint32_t arg,
                              const TRunControl& control);
TDecision ScepticalSemiStable(const TArgGraph& graph, std::uint32_t arg,
                              const TRunControl& control);

TEnd EnumerateStage(const TArgGraph& graph, const TRunControl& control, const TExtensionSink& sink,
                    std::size_t most = SIZE_MAX);
TDecision CredulousStage(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);
TDecision ScepticalStage(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);

// The ideal extension: the largest admissible set inside every preferred
// extension.
TSomeExtension IdealExtension(const TArgGraph& graph, const TRunControl& control);

} // namespace velmora
