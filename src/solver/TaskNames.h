#pragma once
// The argumentation competition's names of its tasks: a problem and a
// semantics joined by a dash, as in DC-CO, DS-PR, SE-ST, EE-PR or CE-GR.
// The solver interface reads them, and a batch run hands them on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/Extension.h"

namespace velmora {

enum class TProblem {
    Credulous, // DC: is the argument in some extension?
    Sceptical, // DS: is it in every extension?
    Some,      // SE: one extension
    Enumerate, // EE: every extension
    Count,     // CE: how many
};

struct TTask {
    TProblem Problem = TProblem::Some;
    TSemantics Semantics = TSemantics::Grounded;
};

// The task of that name, exactly as the competition spells it.
std::optional<TTask> TaskOfName(std::string_view name);

std::string TaskName(TTask task);

// Every task, problems first, in the order "velmora --problems" lists them.
std::vector<TTask> AllTasks();

// Whether the problem asks about one argument (DC and DS).
constexpr bool AsksAboutArgument(TProblem problem) {
    return problem == TProblem::Credulous || problem == TProblem::Sceptical;
}

} // namespace velmora
