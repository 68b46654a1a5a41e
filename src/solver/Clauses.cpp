#include "solver/Clauses.h"

namespace velmora {

std::vector<std::uint32_t> UndecidedArgs(const std::vector<TLabel>& labels) {
    std::vector<std::uint32_t> undecided;
    for (std::uint32_t arg = 0; arg < labels.size(); ++arg)
        if (labels[arg] == TLabel::Undec)
            undecided.push_back(arg);
    return undecided;
}

std::vector<std::uint8_t> Members(const TExtension& set, std::uint32_t count) {
    std::vector<std::uint8_t> member(count, 0);
    for (std::uint32_t arg : set)
        member[arg] = 1;
    return member;
}

std::vector<int> OutgrowClause(const TSatEngine& engine, const std::vector<std::uint32_t>& free,
                               const std::vector<std::uint8_t>& member) {
    std::vector<int> clause;
    for (std::uint32_t arg : free)
        if (member[arg] == 0)
            clause.push_back(engine.In(arg));
    return clause;
}

std::vector<int> ExcludeClause(const TSatEngine& engine, const std::vector<std::uint32_t>& free,
                               const std::vector<std::uint8_t>& member) {
    std::vector<int> clause;
    clause.reserve(free.size());
    for (std::uint32_t arg : free)
        clause.push_back(member[arg] != 0 ? -engine.In(arg) : engine.In(arg));
    return clause;
}

TSat MaximiseIn(TSatEngine& engine, const std::vector<std::uint32_t>& free, TExtension& set) {
    const std::uint32_t count = engine.Graph().Count();
    std::vector<int> assumptions;
    for (;;) {
        const std::vector<int> outgrow = OutgrowClause(engine, free, Members(set, count));
        if (outgrow.empty())
            return TSat::Sat;
        const int guard = engine.Guard(outgrow);
        assumptions.assign(1, guard);
        for (std::uint32_t arg : set)
            assumptions.push_back(engine.In(arg));
        const TSat answer = engine.Solve(assumptions);
        if (answer == TSat::Sat)
            set = engine.InSet();
        engine.Retire(guard);
        if (answer != TSat::Sat)
            return answer == TSat::Stopped ? TSat::Stopped : TSat::Sat;
    }
}

} // namespace velmora
