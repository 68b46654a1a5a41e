#include "solver/TaskNames.h"

namespace velmora {

namespace {

struct TNamedProblem {
    std::string_view Name;
    TProblem Problem;
};

constexpr TNamedProblem kProblems[] = {
    {"DC", TProblem::Credulous}, {"DS", TProblem::Sceptical}, {"SE", TProblem::Some},
    {"EE", TProblem::Enumerate}, {"CE", TProblem::Count},
};

struct TNamedSemantics {
    std::string_view Name;
    TSemantics Semantics;
};

constexpr TNamedSemantics kSemantics[] = {
    {"CO", TSemantics::Complete},    {"PR", TSemantics::Preferred}, {"ST", TSemantics::Stable},
    {"SST", TSemantics::SemiStable}, {"STG", TSemantics::Stage},    {"ID", TSemantics::Ideal},
    {"GR", TSemantics::Grounded},
};

} // namespace

std::optional<TTask> TaskOfName(std::string_view name) {
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::string_view problem = name.substr(0, dash);
    const std::string_view semantics = name.substr(dash + 1);
    for (const TNamedProblem& namedProblem : kProblems) {
        if (namedProblem.Name != problem)
            continue;
        for (const TNamedSemantics& namedSemantics : kSemantics)
            if (namedSemantics.Name == semantics)
                return TTask{namedProblem.Problem, namedSemantics.Semantics};
    }
    return std::nullopt;
}

std::string TaskName(TTask task) {
    std::string name;
    for (const TNamedProblem& named : kProblems)
        if (named.Problem == task.Problem)
            name = named.Name;
    name += '-';
    for (const TNamedSemantics& named : kSemantics)
        if (named.Semantics == task.Semantics)
            name += named.Name;
    return name;
}

std::vector<TTask> AllTasks() {
    std::vector<TTask> tasks;
    for (const TNamedProblem& problem : kProblems)
        for (const TNamedSemantics& semantics : kSemantics)
            tasks.push_back({problem.Problem, semantics.Semantics});
    return tasks;
}

} // namespace velmora
