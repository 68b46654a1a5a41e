// Any bytes as a theory and an answer (the theory's notation, then after
// the first NUL byte the answer's lines): the answer is refused with the
// line at fault, or, on a theory of up to 10 arguments, checked under every
// semantics of the exercises, where each set of it gets a reason exactly
// when the definitions say it is no extension, the reason of the first
// property they say it breaks. (Larger theories are only read: the count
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
#include "formats/TheoryFile.h"
#include "reference/Properties.h"

namespace {

using velmora::TProblem;
using velmora::TSemantics;
using velmora::reference::TBroken;
using velmora::reference::TRefSemantics;

struct TPair {
    TSemantics Semantics;
    TRefSemantics Reference;
};

constexpr TPair kPairs[] = {
    {TSemantics::Grounded, TRefSemantics::Grounded},
    {TSemantics::Complete, TRefSemantics::Complete},
    {TSemantics::Preferred, TRefSemantics::Preferred},
    {TSemantics::Stable, TRefSemantics::Stable},
    {TSemantics::SemiStable, TRefSemantics::SemiStable},
    {TSemantics::Stage, TRefSemantics::Stage},
    {TSemantics::Ideal, TRefSemantics::Ideal},
    {TSemantics::Admissible, TRefSemantics::Admissible},
    {TSemantics::Naive, TRefSemantics::Naive},
};

TProblem ProblemOf(TBroken broken) {
    switch (broken) {
    case TBroken::ConflictFree:
        return TProblem::ConflictFree;
    case TBroken::Admissible:
        return TProblem::Admissible;
    case TBroken::Complete:
        return TProblem::Complete;
    case TBroken::Least:
        return TProblem::Least;
    case TBroken::Maximal:
        return TProblem::Maximal;
    case TBroken::Stable:
        return TProblem::Stable;
    case TBroken::RangeMaximal:
        return TProblem::RangeMaximal;
    case TBroken::InEveryPreferred:
        return TProblem::InEveryPreferred;
    }
    std::abort();
}

velmora::reference::TSmallFramework SmallOf(const velmora::TExercise& exercise) {
    velmora::reference::TSmallFramework small;
    small.Count = static_cast<int>(exercise.Count());
    small.AttackersOf.assign(exercise.Count(), 0);
    for (std::uint32_t arg = 0; arg < exercise.Count(); ++arg)
        for (std::uint32_t attacker : exercise.Graph().Attackers(arg))
            small.AttackersOf[arg] |= velmora::reference::TMask{1} << attacker;
    return small;
}

// Each set's reason is the one the definitions give.
void CheckReasons(const velmora::TExercise& exercise, const TPair& pair,
                  const std::vector<velmora::TAnswerSet>& answer,
                  const velmora::TAnswerCheck& check) {
    const auto small = SmallOf(exercise);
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
        const std::optional<TProblem> expected =
            twice ? std::optional(TProblem::Twice)
                  : (broken ? std::optional(ProblemOf(*broken)) : std::nullopt);
        if (given != expected)
            std::abort();
    }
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
    for (const TPair& pair : kPairs) {
        const velmora::TAnswerCheck check =
            velmora::CheckAnswer(exercise, pair.Semantics, answer, control);
        if (check.Right() != check.Findings.empty())
            std::abort();
        CheckReasons(exercise, pair, answer, check);
    }
    return 0;
}
