/*
 * Checks whether a given set is an extension, starting with a direct test for completeness that
 * needs no solver. A stable set must then also attack everything outside it, while preferred and
 * semi-stable sets need a solver query that looks for a larger complete extension. The engine for
 * these queries is built once in the constructor and reused by later checks, so each query has to
 * withdraw its own clause.
 */
#include "solver/Verify.h"

#include <vector>

#include "base/RunControl.h"
#include "solver/Clauses.h"
#include "solver/SatEngine.h"

namespace velmora {

namespace {

// Which arguments the members attack.
std::vector<std::uint8_t> Attacked(const TArgGraph& graph, const TExtension& set) {
    std::vector<std::uint8_t> attacked(graph.Count(), 0);
    for (std::uint32_t arg : set)
        for (std::uint32_t target : graph.Targets(arg))
            attacked[target] = 1;
    return attacked;
}

} // namespace

TExtensionCheck::TExtensionCheck(const TArgGraph& graph, TSemantics semantics,
                                 const TRunControl& control)
    : Graph(graph), Semantics(semantics), Control(control) {
    // NoneLarger uses the engine without testing for it, and is called for just these two
    // semantics. Range literals are added for semi-stable only, where ranges are compared.
    if (semantics == TSemantics::Preferred || semantics == TSemantics::SemiStable) {
        Engine = std::make_unique<TSatEngine>(graph, TBase::Complete, control);
        if (semantics == TSemantics::SemiStable)
            Engine->AddRange();
    }
}

TExtensionCheck::~TExtensionCheck() = default;

bool TExtensionCheck::IsComplete(const std::vector<std::uint8_t>& member) const {
    // Conflict-free, every attacker of a member attacked by a member, and
    // every argument so defended a member.
    std::vector<std::uint8_t> attacked(Graph.Count(), 0);
    for (std::uint32_t arg = 0; arg < Graph.Count(); ++arg)
        if (member[arg] != 0)
            for (std::uint32_t target : Graph.Targets(arg)) {
                // This also rejects a member that attacks itself, since it is then its own target.
                if (member[target] != 0)
                    return false;
                attacked[target] = 1;
            }
    // Where 0 attacks 1 and 1 attacks 2, the set {0, 2} passes: 0 has no attackers and so counts
    // as defended, 2 is defended through 0, and 1 is not. The set {0} fails because 2 is defended
    // but left out.
    for (std::uint32_t arg = 0; arg < Graph.Count(); ++arg) {
        bool defended = true;
        for (std::uint32_t attacker : Graph.Attackers(arg))
            defended = defended && attacked[attacker] != 0;
        if (defended != (member[arg] != 0))
            return false;
    }
    return true;
}

std::optional<bool> TExtensionCheck::NoneLarger(const TExtension& set,
                                                const std::vector<std::uint8_t>& member) {
    // A complete extension that holds the set (preferred) or its range
    // (semi-stable) and one argument more; the clause asking for the one
    // more holds for this query only.
    std::vector<int> assumptions;
    std::vector<int> more;
    if (Semantics == TSemantics::Preferred) {
        for (std::uint32_t arg : set)
            assumptions.push_back(Engine->In(arg));
        for (std::uint32_t arg = 0; arg < Graph.Count(); ++arg)
            if (member[arg] == 0)
                more.push_back(Engine->In(arg));
    } else {
        // The range is the members and what they attack. With 4 arguments and a range of {0, 1,
        // 2}, the query assumes those three in range and asks for 3 as well.
        const std::vector<std::uint8_t> attacked = Attacked(Graph, set);
        for (std::uint32_t arg = 0; arg < Graph.Count(); ++arg) {
            if (member[arg] != 0 || attacked[arg] != 0)
                assumptions.push_back(Engine->Range(arg));
            else
                more.push_back(Engine->Range(arg));
        }
    }
    // The set or its range already covers every argument, so nothing can be larger.
    if (more.empty())
        return true;
    const int guard = Engine->Guard(more);
    assumptions.push_back(guard);
    const TSat answer = Engine->Solve(assumptions);
    // Retired before the answer is looked at, so that a stopped query leaves no clause in force
    // for the next one.
    Engine->Retire(guard);
    if (answer == TSat::Stopped)
        return std::nullopt;
    return answer == TSat::Unsat;
}

std::optional<bool> TExtensionCheck::IsExtension(const TExtension& set) {
    if (Control.StopRequested())
        return std::nullopt;
    const std::vector<std::uint8_t> member = Members(set, Graph.Count());
    // Stable, preferred and semi-stable extensions are all complete, so a failure here settles the
    // answer without a query.
    if (!IsComplete(member))
        return false;
    switch (Semantics) {
    // Conflict-freeness is already established, which leaves only the arguments neither in the set
    // nor attacked by it.
    case TSemantics::Stable: {
        const std::vector<std::uint8_t> attacked = Attacked(Graph, set);
        for (std::uint32_t arg = 0; arg < Graph.Count(); ++arg)
            if (member[arg] == 0 && attacked[arg] == 0)
                return false;
        return true;
    }
    case TSemantics::Preferred:
    case TSemantics::SemiStable:
        return NoneLarger(set, member);
    default:
        return true;
    }
}

} // namespace velmora
