/*
 * Translates between task names and pairs of problem and semantics, using the problem table here
 * and the table of semantics codes for both directions.
 */
#include "solver/TaskNames.h"

#include "solver/SemanticsNames.h"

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

} // namespace

std::optional<TTask> TaskOfName(std::string_view name) {
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    // The split is at the first dash and the whole remainder must be a code, so "EE-CF2" is found
    // while "EE-CF2-" gives nothing.
    const std::string_view problem = name.substr(0, dash);
    const std::string_view semantics = name.substr(dash + 1);
    for (const TNamedProblem& namedProblem : kProblems) {
        if (namedProblem.Name != problem)
            continue;
        if (const std::optional<TSemantics> known = SemanticsOfCode(semantics))
            return TTask{namedProblem.Problem, *known};
    }
    return std::nullopt;
}

std::string TaskName(TTask task) {
    std::string name;
    // Each problem stands in the table once, so running on after the match changes nothing.
    for (const TNamedProblem& named : kProblems)
        if (named.Problem == task.Problem)
            name = named.Name;
    name += '-';
    name += NameOf(task.Semantics).Code;
    return name;
}

// The 5 problems times the 13 semantics give 65 tasks, with all semantics of DC first.
std::vector<TTask> AllTasks() {
    std::vector<TTask> tasks;
    for (const TNamedProblem& problem : kProblems)
        for (const TSemanticsName& semantics : kSemanticsNames)
            tasks.push_back({problem.Problem, semantics.Semantics});
    return tasks;
}

} // namespace velmora
