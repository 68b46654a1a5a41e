/*
 * Carries one theory between the two forms that the tests compare: the exercise that the checker
 * works on and the bit masks of the reference. Argument k of the exercise is bit k of a mask, and
 * each conversion here keeps to that, so results from both sides can be compared directly.
 * Semantics and broken properties are paired in the same way, which lets a test run the checker
 * and the definitions side by side. Masks limit this to small theories; larger ones must stay in
 * exercise form.
 */
#pragma once
// What the exercise tests share: exercises from notation text or drawn at
// random, answers from names, and the same theories as the reference's bit
// masks.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "exercises/AnswerCheck.h"
#include "exercises/AnswerFile.h"
#include "exercises/Exercise.h"
#include "formats/TheoryFile.h"
#include "reference/Properties.h"
#include "support/TheoryText.h"

namespace velmora::test {

using reference::TMask;
using reference::TRefSemantics;
using reference::TSmallFramework;

inline std::unique_ptr<TExercise> ExerciseOf(const std::string& text) {
    return std::make_unique<TExercise>(FrameworkOfLines(Lines(text)), "en");
}

// A framework of `count` arguments a, b, ... with every attack drawn with
// chance `density`, self-attacks with chance `selfAttack`.
inline TFramework RandomFramework(std::mt19937& random, int count, double density,
                                  double selfAttack) {
    // Names are single letters counted from 'a', so `count` should not go past 26.
    TFramework framework;
    framework.Attackers.resize(count);
    for (int arg = 0; arg < count; ++arg)
        framework.Names.emplace_back(1, static_cast<char>('a' + arg));
    // Attackers are visited in ascending order, so each list comes out sorted and without
    // duplicates. Changing the order of the loops would change the theories that a seed gives.
    for (int attacked = 0; attacked < count; ++attacked)
        for (int attacker = 0; attacker < count; ++attacker)
            if (std::bernoulli_distribution(attacker == attacked ? selfAttack : density)(random))
                framework.Attackers[attacked].push_back(static_cast<std::uint32_t>(attacker));
    return framework;
}

inline TSmallFramework SmallOf(const TExercise& exercise) {
    TSmallFramework small;
    small.Count = static_cast<int>(exercise.Count());
    small.AttackersOf.assign(exercise.Count(), 0);
    // Each attacker becomes one bit, so every index must be below the width of TMask.
    for (std::uint32_t arg = 0; arg < exercise.Count(); ++arg)
        for (std::uint32_t attacker : exercise.Graph().Attackers(arg))
            small.AttackersOf[arg] |= TMask{1} << attacker;
    return small;
}

// Members come out ascending: mask 5 with count 3 gives 0 and 2. Bits at `count` or above are
// ignored.
inline TExtension SetOf(TMask mask, int count) {
    TExtension set;
    for (int arg = 0; arg < count; ++arg)
        if (reference::Has(mask, arg))
            set.push_back(static_cast<std::uint32_t>(arg));
    return set;
}

// The reverse of SetOf: 0 and 2 give 5. Order and repeats do not matter, and an empty list gives
// 0.
inline TMask MaskOf(const std::vector<std::uint32_t>& set) {
    TMask mask = 0;
    for (std::uint32_t arg : set)
        mask |= TMask{1} << arg;
    return mask;
}

// The answer whose lines are `lines`, read as a file is.
inline std::vector<TAnswerSet> Answer(const TExercise& exercise,
                                      const std::vector<std::string>& lines) {
    // Each line gets its own line end, so places in `lines` match the line numbers in findings. No
    // lines give an empty text, the answer that lists nothing.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return ReadAnswer(exercise, text);
}

// Keeps the order of the findings, which the tests compare as well.
inline std::vector<std::string> FindingLines(const TAnswerCheck& check) {
    std::vector<std::string> lines;
    for (const TFinding& finding : check.Findings)
        lines.push_back(FindingLine(finding));
    return lines;
}

struct TSemanticsPair {
    TSemantics Semantics;
    TRefSemantics Reference;
};

// Built on the first call and shared from then on, so the reference stays valid. A semantics
// absent from this table is skipped by every test that loops over it.
inline const std::vector<TSemanticsPair>& EverySemantics() {
    static const std::vector<TSemanticsPair> pairs = {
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
    return pairs;
}

// The checker's name of a property that the definitions say is broken.
inline TProblem ProblemOf(reference::TBroken broken) {
    // Has no default, so a compiler that checks switches can point out a property added later.
    switch (broken) {
    case reference::TBroken::ConflictFree:
        return TProblem::ConflictFree;
    case reference::TBroken::Admissible:
        return TProblem::Admissible;
    case reference::TBroken::Complete:
        return TProblem::Complete;
    case reference::TBroken::Least:
        return TProblem::Least;
    case reference::TBroken::Maximal:
        return TProblem::Maximal;
    case reference::TBroken::Stable:
        return TProblem::Stable;
    case reference::TBroken::RangeMaximal:
        return TProblem::RangeMaximal;
    case reference::TBroken::InEveryPreferred:
        return TProblem::InEveryPreferred;
    }
    return TProblem::Missing; // not a property
}

} // namespace velmora::test
