/*
 * Checks a listed answer against the extensions of the exercise's graph. CheckAnswer judges each
 * distinct IN set once, compares any written OUT and UNDEC parts with it, then counts the
 * extensions to learn how many were not listed. Findings follow the answer's order, with the
 * missing extensions last. A stopped judgement or count ends the check early.
 */
#include "exercises/AnswerCheck.h"

#include <map>

#include "base/RunControl.h"
#include "exercises/Exercise.h"
#include "exercises/ExerciseSemantics.h"
#include "solver/Tasks.h"

namespace velmora {

namespace {

// A part that was not written goes as null, which keeps it apart from one written as empty.
std::string SetAsWritten(const TExercise& exercise, const TAnswerSet& set) {
    return exercise.Text(set.In, set.Out ? &*set.Out : nullptr, set.Undec ? &*set.Undec : nullptr);
}

TFinding FindingOf(const TExercise& exercise, const TAnswerSet& set, TReason reason) {
    return TFinding{set.Line, SetAsWritten(exercise, set), std::move(reason)};
}

// "1 preferred extension is missing", "2 ... are missing".
TReason MissingReason(const TBigCount& missing, TSemantics semantics) {
    return TReason{TProblem::Missing,
                   ExtensionsText(missing, semantics) + (missing == 1 ? " is" : " are") +
                       " missing",
                   {}};
}

} // namespace

TAnswerCheck CheckAnswer(const TExercise& exercise, TSemantics semantics,
                         const std::vector<TAnswerSet>& answer, const TRunControl& control) {
    TAnswerCheck check;
    TSetJudge judge(exercise, semantics, control);
    // The line on which each set was first listed.
    std::map<TExtension, int> firstLine;
    for (const TAnswerSet& set : answer) {
        const auto [first, isNew] = firstLine.try_emplace(set.In, set.Line);
        if (!isNew) {
            check.Findings.push_back(FindingOf(
                exercise, set,
                TReason{TProblem::Twice,
                        "listed twice, first on line " + std::to_string(first->second), set.In}));
        } else {
            TVerdict verdict = judge.Judge(set.In);
            // The findings so far are kept, but `Extensions` is not yet filled in, so callers must
            // look at `End` first.
            if (verdict.End == TEnd::Stopped) {
                check.End = TEnd::Stopped;
                return check;
            }
            if (verdict.Reason)
                check.Findings.push_back(FindingOf(exercise, set, std::move(*verdict.Reason)));
            else
                ++check.Listed;
        }
        // The parts are checked even when the set is wrong or repeated, so one line can yield up
        // to three findings.
        if (set.Out)
            if (std::optional<TReason> reason = OutPartReason(exercise, set.In, *set.Out))
                check.Findings.push_back(FindingOf(exercise, set, std::move(*reason)));
        if (set.Undec)
            if (std::optional<TReason> reason = UndecPartReason(exercise, set.In, *set.Undec))
                check.Findings.push_back(FindingOf(exercise, set, std::move(*reason)));
    }
    const TCount count = CountExtensions(exercise.Graph(), semantics, control);
    if (count.End == TEnd::Stopped) {
        check.End = TEnd::Stopped;
        return check;
    }
    check.Extensions = count.Count;
    TBigCount missing = count.Count;
    // `Listed` counts distinct right sets only. With 3 extensions and an answer of one right set
    // twice and one wrong set, it is 1, and 2 are missing.
    missing -= check.Listed;
    if (!(missing == 0))
        check.Findings.push_back(TFinding{0, {}, MissingReason(missing, semantics)});
    return check;
}

std::string FindingLine(const TFinding& finding) {
    if (finding.Line == 0)
        return finding.Reason.Text;
    return "line " + std::to_string(finding.Line) + " (" + finding.Set +
           "): " + finding.Reason.Text;
}

// Meant for a finished check without findings; neither condition is tested here.
std::string RightLine(const TAnswerCheck& check, TSemantics semantics) {
    if (check.Extensions == 0)
        return "The answer is right: there is no " + std::string(SemanticsWord(semantics)) + " " +
               std::string(MemberNoun(semantics)) + ".";
    return "The answer is right: it lists " + ExtensionsText(check.Extensions, semantics) + ".";
}

} // namespace velmora
