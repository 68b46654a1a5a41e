#include "solver/SatEngine.h"

#include <cadical.hpp>

#include "base/RunControl.h"

namespace velmora {

namespace {

// How many arguments' clauses go to the solver between two looks at the
// stop request: encoding a graph of millions of arguments takes the solver
// hundreds of MB, and the memory bound must hold while it does. A stop is
// for good, so a formula left incomplete is never solved.
constexpr std::uint32_t kEncodePollInterval = 4096;

bool Stopping(const TRunControl& control, std::uint32_t arg) {
    return arg % kEncodePollInterval == 0 && control.StopRequested();
}

} // namespace

struct TSatEngine::TStop : CaDiCaL::Terminator {
    explicit TStop(const TRunControl& control) : Control(control) {}
    bool terminate() override { return Control.StopRequested(); }
    const TRunControl& Control;
};

TSatEngine::TSatEngine(const TArgGraph& graph, TBase base, const TRunControl& control,
                       TSolverOptions options)
    : Attacks(graph), Count(graph.Count()), Control(control),
      Variables(static_cast<int>(2 * graph.Count())), Solver(std::make_unique<CaDiCaL::Solver>()),
      Stop(std::make_unique<TStop>(control)) {
    Solver->set("quiet", 1);
    // Most queries of an enumeration are satisfiable (a model, then a
    // larger one), and on random frameworks the configuration for them
    // halves its time; a task whose queries mostly fail asks for the other.
    Solver->configure(options.MostlyUnsat ? "unsat" : "sat");
    if (options.FalseFirst)
        Solver->set("phase", 0);
    // Before every solve the solver tries a few fixed assignments (all
    // false, all true, ...) by propagating them over every clause. A single
    // query gains from that: a first stable extension where every argument
    // has two attackers comes in less than half the time. Across the many
    // queries of a growth or an enumeration it gains nothing and costs ever
    // more as blocking clauses pile up: without it, the 8,640 preferred
    // extensions of a small-world framework of 1,000 arguments take a sixth
    // of the time.
    if (options.Queries != TQueries::OneAnswer)
        Solver->set("lucky", 0);
    Solver->connect_terminator(Stop.get());
    for (std::uint32_t arg = 0; arg < Count; ++arg) {
        if (Stopping(control, arg))
            return;
        const auto attackers = graph.Attackers(arg);
        // OUT(a) <-> some attacker IN.
        for (std::uint32_t attacker : attackers) {
            Solver->add(-In(attacker));
            Solver->add(Out(arg));
            Solver->add(0);
        }
        Solver->add(-Out(arg));
        for (std::uint32_t attacker : attackers)
            Solver->add(In(attacker));
        Solver->add(0);
        // Conflict-free: an IN argument is not attacked by an IN argument.
        Solver->add(-In(arg));
        Solver->add(-Out(arg));
        Solver->add(0);
        if (base == TBase::ConflictFree)
            continue;
        // Admissible: every attacker of an IN argument is OUT.
        for (std::uint32_t attacker : attackers) {
            Solver->add(-In(arg));
            Solver->add(Out(attacker));
            Solver->add(0);
        }
        if (base == TBase::Admissible)
            continue;
        // Complete: an argument whose attackers are all OUT is IN.
        Solver->add(In(arg));
        for (std::uint32_t attacker : attackers)
            Solver->add(-Out(attacker));
        Solver->add(0);
    }
}

TSatEngine::~TSatEngine() {
    Solver->disconnect_terminator();
}

void TSatEngine::RequireStable() {
    for (std::uint32_t arg = 0; arg < Count; ++arg) {
        if (Stopping(Control, arg))
            return;
        Solver->add(In(arg));
        Solver->add(Out(arg));
        Solver->add(0);
    }
}

void TSatEngine::RequireNaive() {
    for (std::uint32_t arg = 0; arg < Count; ++arg) {
        if (Stopping(Control, arg))
            return;
        if (Attacks.AttacksItself(arg))
            continue;
        Solver->add(In(arg));
        Solver->add(Out(arg));
        for (std::uint32_t target : Attacks.Targets(arg))
            Solver->add(In(target));
        Solver->add(0);
    }
}

void TSatEngine::AddRange() {
    Variables = static_cast<int>(3 * Count);
    for (std::uint32_t arg = 0; arg < Count; ++arg) {
        if (Stopping(Control, arg))
            return;
        Solver->add(-Range(arg));
        Solver->add(In(arg));
        Solver->add(Out(arg));
        Solver->add(0);
        Solver->add(-In(arg));
        Solver->add(Range(arg));
        Solver->add(0);
        Solver->add(-Out(arg));
        Solver->add(Range(arg));
        Solver->add(0);
    }
}

void TSatEngine::FixGrounded(const std::vector<TLabel>& labels) {
    for (std::uint32_t arg = 0; arg < Count; ++arg) {
        if (Stopping(Control, arg))
            return;
        if (labels[arg] == TLabel::In) {
            Solver->add(In(arg));
            Solver->add(0);
        } else if (labels[arg] == TLabel::Out) {
            Solver->add(Out(arg));
            Solver->add(0);
        }
    }
}

void TSatEngine::PreferTrue(int literal) {
    Solver->phase(literal);
}

void TSatEngine::AddClause(std::span<const int> clause) {
    for (int literal : clause)
        Solver->add(literal);
    Solver->add(0);
}

int TSatEngine::Guard(std::span<const int> clause) {
    const int guard = ++Variables;
    Solver->add(-guard);
    for (int literal : clause)
        Solver->add(literal);
    Solver->add(0);
    return guard;
}

void TSatEngine::Retire(int guard) {
    Solver->add(-guard);
    Solver->add(0);
}

TSat TSatEngine::Solve(std::span<const int> assumptions) {
    if (Control.StopRequested())
        return TSat::Stopped;
    for (int literal : assumptions)
        Solver->assume(literal);
    switch (Solver->solve()) {
    case 10:
        return TSat::Sat;
    case 20:
        return TSat::Unsat;
    default:
        return TSat::Stopped;
    }
}

bool TSatEngine::IsTrue(int literal) const {
    return Solver->val(literal) > 0;
}

TExtension TSatEngine::InSet() const {
    TExtension in;
    for (std::uint32_t arg = 0; arg < Count; ++arg)
        if (Solver->val(In(arg)) > 0)
            in.push_back(arg);
    return in;
}

std::vector<std::uint8_t> TSatEngine::RangeSet() const {
    std::vector<std::uint8_t> range(Count, 0);
    for (std::uint32_t arg = 0; arg < Count; ++arg)
        range[arg] = Solver->val(In(arg)) > 0 || Solver->val(Out(arg)) > 0 ? 1 : 0;
    return range;
}

} // namespace velmora
