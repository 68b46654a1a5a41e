// Any bytes as the Input pane's text: reading, the rephrased listing and the
// grounded extension must finish and keep the theory's invariants.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Lines.h"
#include "base/Pane.h"
#include "model/Labeling.h"
#include "model/Parser.h"
#include "model/Rephrased.h"
#include "model/Theory.h"
#include "reference/Lookups.h"
#include "semantics/Grounded.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines =
        velmora::SplitLines(text, velmora::TLineBreaks::LineFeed);
    velmora::TTheory theory("C");
    velmora::ReadInput(lines, theory);
    velmora::MemoryPane pane;
    velmora::WriteRephrased(theory, pane);
    velmora::TProofLabeling grounded(theory);
    velmora::ComputeGrounded(theory, grounded);
    for (const velmora::TArg* arg : theory.Args) {
        if (arg->Name.empty() || arg->Name.back() != ' ')
            std::abort();
        for (const velmora::TArg* attacker : arg->Attackers) {
            if (velmora::reference::IndexOfArg(attacker->Targets, *arg) < 0)
                std::abort();
        }
    }
    // Nothing IN attacks anything IN.
    for (const velmora::TArg* in : grounded.InSet) {
        if (grounded.IsAttackedByIn(*in))
            std::abort();
    }
    (void)grounded.DisplayText();
    return 0;
}
