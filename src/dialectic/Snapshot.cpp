#include "dialectic/Snapshot.h"

#include <algorithm>
#include <memory>

#include "model/Labeling.h"
#include "model/Theory.h"

namespace velmora {

bool SnapshotOptions(TArg& arg, const TRunControl& control) {
    // The labelings of the previous snapshot are filled again where there
    // are enough of them; their sets share the options' names, not copy them.
    TLabelings& snapshot = arg.PreviousOptions;
    snapshot.resize(std::min(snapshot.size(), arg.Options.size()));
    for (std::size_t i = 0; i < arg.Options.size(); ++i) {
        if (control.StopRequested())
            return false;
        if (i == snapshot.size())
            snapshot.push_back(std::make_unique<TProofLabeling>(*arg.Theory, &arg));
        snapshot[i]->InSet = arg.Options[i]->InSet;
        snapshot[i]->OutSet = arg.Options[i]->OutSet;
    }
    return true;
}

bool OptionsUnchanged(const TArg& arg) {
    for (std::size_t i = 0; i < arg.Options.size(); ++i) {
        if (!SameAsSnapshot(arg, *arg.Options[i], i))
            return false;
    }
    return true;
}

bool SameAsSnapshot(const TArg& arg, const TProofLabeling& option, std::size_t position) {
    if (position >= arg.PreviousOptions.size())
        return false;
    const TProofLabeling& snapshot = *arg.PreviousOptions[position];
    return snapshot.InSet.SameText(option.InSet) && snapshot.OutSet.SameText(option.OutSet);
}

} // namespace velmora
