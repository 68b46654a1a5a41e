// Any bytes as a theory and an answer (the theory's notation, then after
// the first NUL byte the answer's lines): the answer is refused with the
// line at fault, or, on a theory of up to 10 arguments, checked under every
// semantics of the exercises, where each set of it gets a reason exactly
// when the definitions say it is no extension, the reason of the first
// property they say it breaks; and the solution shown on request lists
// exactly the extensions the definitions give, a line each under its
// heading. (Larger theories are only read: the count
// of their admissible sets can take the engine seconds.)
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Lines.h"
#include "base/RunControl.h"
#include "exercises/AnswerCheck.h"
#include "exercises/AnswerFile.h"
#include "exercises/Exercise.h"
#include "exercises/ExerciseCases.h"
#include "exercises/Solution.h"
#include "formats/TheoryFile.h"
#include "reference/Properties.h"

namespace {

using velmora::TProblem;
using velmora::reference::TBroken;

// Each set's reason is the one the definitions give.
void CheckReasons(const velmora::TExercise& exercise, const velmora::test::TSemanticsPair& pair,
                  const std::vector<velmora::TAnswerSet>& answer,
                  const velmora::TAnswerCheck& check) {
    const auto small = velmora::test::SmallOf(exercise);
    std::vector<int> seen;
    for (const velmora::TAnswerSet& set : answer) {
        velmora::reference::TMask mask = 0;
        for (std::uint32_t arg : set.In)
            mask |= velmora::reference::TMask{1} << arg;
        const bool twice =
            std::find(seen.begin(), seen.end(), static_cast<int>(mask)) != seen.end();
        seen.push_back(static_cast<int>(mask));
        std::optional<TProblem> given;
        for (const velmora::TFinding& finding : check.Findings)
            if (finding.Line == set.Line && finding.Reason.Problem != TProblem::OutPart &&
                finding.Reason.Problem != TProblem::UndecPart)
                given = finding.Reason.Problem;
        const std::optional<TBroken> broken =
            velmora::reference::FirstBroken(small, pair.Reference, mask);
        // A set listed twice gets that line; any other gets the first
        // property it breaks, and a set that breaks none no line.
        if (twice ? given != TProblem::Twice
                  : given.has_value() != broken.has_value() ||
                        (broken && *given != velmora::test::ProblemOf(*broken)))
            std::abort();
    }
}

// The solution: the definitions' extensions, each once, a line each; past
// its most (ten unattacked arguments have 1,024 admissible sets), that many
// of them.
void CheckSolution(const velmora::TExercise& exercise, const velmora::test::TSemanticsPair& pair) {
    const velmora::TSolution solution =
        velmora::ListSolution(exercise, pair.Semantics, velmora::TRunControl());
    if (solution.End != velmora::TEnd::Complete)
        std::abort();
    std::vector<velmora::reference::TMask> listed;
    for (const velmora::TExtension& extension : solution.Extensions) {
        velmora::reference::TMask mask = 0;
        for (std::uint32_t arg : extension)
            mask |= velmora::reference::TMask{1} << arg;
        listed.push_back(mask);
    }
    std::vector<velmora::reference::TMask> expected =
        velmora::reference::ExtensionsRef(velmora::test::SmallOf(exercise), pair.Reference);
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    if (solution.Capped) {
        if (listed.size() != velmora::kMostShown || expected.size() <= velmora::kMostShown ||
            std::adjacent_find(listed.begin(), listed.end()) != listed.end() ||
            !std::includes(expected.begin(), expected.end(), listed.begin(), listed.end()))
            std::abort();
        return;
    }
    if (listed != expected)
        std::abort();
    const std::vector<std::string> lines =
        velmora::SolutionLines(exercise, pair.Semantics, solution);
    if (lines.empty() || lines.front() != velmora::SolutionHeading(pair.Semantics) ||
        lines.size() != 1 + std::max<std::size_t>(1, listed.size()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    if (split == std::string_view::npos)
        return 0;
    const std::vector<std::string> lines =
        velmora::SplitLines(bytes.substr(0, split), velmora::TLineBreaks::LineFeed);
    const velmora::TExercise exercise(velmora::FrameworkOfLines(lines), "en");
    std::vector<velmora::TAnswerSet> answer;
    try {
        answer = velmora::ReadAnswer(exercise, bytes.substr(split + 1));
    } catch (const velmora::TAnswerError& error) {
        if (error.Line < 1)
            std::abort();
        return 0;
    }
    if (exercise.Count() > 10)
        return 0;
    const velmora::TRunControl control;
    for (const velmora::test::TSemanticsPair& pair : velmora::test::EverySemantics()) {
        const velmora::TAnswerCheck check =
            velmora::CheckAnswer(exercise, pair.Semantics, answer, control);
        if (check.Right() != check.Findings.empty())
            std::abort();
        CheckReasons(exercise, pair, answer, check);
        CheckSolution(exercise, pair);
    }
    return 0;
}
