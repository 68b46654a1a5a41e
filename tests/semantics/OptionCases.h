/*
 * Pairs theory texts with the options of their arguments; Build turns such a pair into a filled
 * TTheory without running the option search.
 */
#pragma once
// Small theories with the options the option search leaves on them, written
// out by hand, for the extensions built from options.

#include <string>
#include <utility>
#include <vector>

#include "model/Theory.h"
#include "semantics/HandOptions.h"
#include "support/TheoryText.h"

namespace velmora::test {

struct OptionCase {
    const char* Text;
    // Each argument's options, proof options first.
    std::vector<std::pair<const char*, std::vector<const char*>>> Options;
};

// The text is read first, because ArgNamed throws for a word the theory does not hold. Each option
// gets the argument it is listed under as its owner.
inline void Build(TTheory& theory, const OptionCase& c) {
    Read(theory, c.Text);
    for (const auto& [word, options] : c.Options) {
        TArg& arg = ArgNamed(theory, word);
        for (const char* option : options)
            arg.Options.push_back(LabelingOf(theory, option, &arg));
    }
}

inline const OptionCase kNoArguments{"", {}};
inline const OptionCase kAttack{"a b", {{"a", {"b (a)"}}, {"b", {"b"}}}};
inline const OptionCase kSelfAttack{"a a", {}};
inline const OptionCase kEvenCycle{"a b, b a",
                                   {{"a", {"a (b)", "b (a)"}}, {"b", {"b (a)", "a (b)"}}}};
inline const OptionCase kSelfAttackedByCycle{
    "a a b, b c, c b", {{"a", {"b (a c)"}}, {"b", {"b (c)", "c (b)"}}, {"c", {"c (b)", "b (c)"}}}};
// Only d and e can be both IN and OUT. With d OUT and e IN only "e (d)" fits; with d IN and e OUT
// the options of a, b and c join in, giving "c d (a b e)".
inline const OptionCase kOddCycleAndEvenCycle{"a b d, b c, c a, d e, e d, f f",
                                              {{"a", {"d (a e)"}},
                                               {"b", {"c d (a b e)"}},
                                               {"c", {"c d (a e)"}},
                                               {"d", {"d (e)", "e (d)"}},
                                               {"e", {"e (d)", "d (e)"}}}};

} // namespace velmora::test
