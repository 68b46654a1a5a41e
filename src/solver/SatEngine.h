#pragma once
// The one owner of an incremental SAT solver for one attack graph. The graph
// is encoded once: IN(a) says a is in the set, OUT(a) that some IN argument
// attacks a, and, when asked for, RANGE(a) that a is IN or OUT. Queries then
// add clauses or assumptions to the same solver; a clause that must hold for
// one query only is guarded by an activation literal and retired after it.
// The solver polls the run's stop request (which the memory guard raises
// too) and gives up with Stopped when it is set.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "solver/ArgGraph.h"
#include "solver/Extension.h"
#include "solver/GroundedLabels.h"

namespace CaDiCaL {
class Solver;
} // namespace CaDiCaL

namespace velmora {

class TRunControl;

// Which sets the models are, before any task adds its own constraints.
enum class TBase {
    ConflictFree, // no IN argument attacks an IN argument
    Admissible,   // conflict-free, and every attacker of an IN argument is OUT
    Complete,     // admissible, and every argument whose attackers are all OUT is IN
};

enum class TSat { Sat, Unsat, Stopped };

// What a solver is asked, which decides the options that win.
enum class TQueries {
    // A single query, or a few unrelated ones: one extension of a semantics
    // given by its formula, or one argument's acceptance there.
    OneAnswer,
    // A model grown by queries that each hold it and ask for more, started
    // again from another model after a blocking clause: the maximal
    // extensions, and the acceptance over them.
    Maximisation,
    // Model after model, each kept out of the later ones by a clause: every
    // extension, or their number.
    Enumeration,
};

// How the solver is set up, for the queries a task asks most.
struct TSolverOptions {
    // It tries false first for the variables without a preference of their
    // own (true otherwise).
    bool FalseFirst = false;
    // Its configuration is the one for unsatisfiable queries, not the one
    // for satisfiable queries.
    bool MostlyUnsat = false;
    TQueries Queries = TQueries::OneAnswer;
};

class TSatEngine {
public:
    TSatEngine(const TArgGraph& graph, TBase base, const TRunControl& control,
               TSolverOptions options = {});
    ~TSatEngine();
    TSatEngine(const TSatEngine&) = delete;
    TSatEngine& operator=(const TSatEngine&) = delete;

    int In(std::uint32_t arg) const { return static_cast<int>(arg) + 1; }
    int Out(std::uint32_t arg) const { return static_cast<int>(Count + arg) + 1; }
    // Needs AddRange first.
    int Range(std::uint32_t arg) const { return static_cast<int>(2 * Count + arg) + 1; }

    // Every argument IN or OUT: the stable extensions.
    void RequireStable();
    // Every argument that does not attack itself IN, or attacking or
    // attacked by an IN argument: the conflict-free sets that no argument
    // can join, the naive sets (for a conflict-free base).
    void RequireNaive();
    // Defines RANGE(a) as IN(a) or OUT(a).
    void AddRange();
    // Fixes the grounded labelling's IN and OUT arguments, which every
    // complete labelling shares (not for conflict-free or admissible bases,
    // unless the models are stable, and so complete).
    void FixGrounded(const std::vector<TLabel>& labels);

    // Lets the solver try `literal` true first when it decides its variable.
    void PreferTrue(int literal);

    void AddClause(std::span<const int> clause);
    // A fresh variable, for a literal that a task defines by clauses.
    int NewVariable() { return ++Variables; }
    // A fresh literal that switches `clause` on while it is assumed.
    int Guard(std::span<const int> clause);
    // Switches a guarded clause off for good.
    void Retire(int guard);

    TSat Solve(std::span<const int> assumptions = {});
    // In the model of the latest Sat answer:
    bool IsTrue(int literal) const;
    TExtension InSet() const;
    std::vector<std::uint8_t> RangeSet() const;

    const TArgGraph& Graph() const { return Attacks; }

private:
    struct TStop;

    const TArgGraph& Attacks;
    const std::uint32_t Count;
    const TRunControl& Control;
    int Variables;
    std::unique_ptr<CaDiCaL::Solver> Solver;
    std::unique_ptr<TStop> Stop;
};

} // namespace velmora
