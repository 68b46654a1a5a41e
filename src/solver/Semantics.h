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
#include <span>
#include <vector>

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

// An argument IN or not, for the decisions that ask for several at once.
struct TArgLiteral {
    std::uint32_t Arg = 0;
    bool In = true;
};

// Whether some stage extension has every argument of `literals` IN or not
// as asked (Accepted), with one such extension as the witness.
TDecision StageWith(const TArgGraph& graph, std::span<const TArgLiteral> literals,
                    const TRunControl& control);

TEnd EnumerateStage(const TArgGraph& graph, const TRunControl& control, const TExtensionSink& sink,
                    std::size_t most = SIZE_MAX);
TDecision CredulousStage(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);
TDecision ScepticalStage(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);

// The ideal extension: the largest admissible set inside every preferred
// extension.
TSomeExtension IdealExtension(const TArgGraph& graph, const TRunControl& control);

// Conflict-free, admissible and naive sets: a credulous or sceptical answer
// follows from the definitions at once, and only the lists need a solver.
TEnd EnumerateConflictFree(const TArgGraph& graph, const TRunControl& control,
                           const TExtensionSink& sink, std::size_t most = SIZE_MAX);
TDecision CredulousConflictFree(const TArgGraph& graph, std::uint32_t arg);
TDecision ScepticalConflictFree(const TArgGraph& graph, std::uint32_t arg);

TEnd EnumerateAdmissible(const TArgGraph& graph, const TRunControl& control,
                         const TExtensionSink& sink, std::size_t most = SIZE_MAX);
TDecision CredulousAdmissible(const TArgGraph& graph, std::uint32_t arg,
                              const TRunControl& control);
TDecision ScepticalAdmissible(const TArgGraph& graph, std::uint32_t arg);

TEnd EnumerateNaive(const TArgGraph& graph, const TRunControl& control, const TExtensionSink& sink,
                    std::size_t most = SIZE_MAX);
TDecision CredulousNaive(const TArgGraph& graph, std::uint32_t arg);
TDecision ScepticalNaive(const TArgGraph& graph, std::uint32_t arg);
// The naive set that `start` (conflict-free, no member attacking itself)
// grows to when every argument in ascending order joins if it can.
TExtension GrowNaive(const TArgGraph& graph, const TExtension& start);

// The arguments in every semi-stable extension, a byte per argument, or
// none when stopped first.
std::optional<std::vector<std::uint8_t>> SemiStableCore(const TArgGraph& graph,
                                                        const TRunControl& control);
// The eager extension: the largest admissible set inside every semi-stable
// extension.
TSomeExtension EagerExtension(const TArgGraph& graph, const TRunControl& control);

// CF2 and stage2, worked through the strongly connected components in order
// (SccRecursive.cpp).
TEnd EnumerateCF2(const TArgGraph& graph, const TRunControl& control, const TExtensionSink& sink);
TDecision CredulousCF2(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);
TDecision ScepticalCF2(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);

TEnd EnumerateStage2(const TArgGraph& graph, const TRunControl& control,
                     const TExtensionSink& sink);
TDecision CredulousStage2(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);
TDecision ScepticalStage2(const TArgGraph& graph, std::uint32_t arg, const TRunControl& control);

} // namespace velmora
