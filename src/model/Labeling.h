#pragma once
// A labeling: a partial assignment of IN and OUT to the arguments of a
// theory, held as name sets. The grounded, preferred, semi-stable and stable
// extensions are labelings, and so is every option of the dialectical search.

#include <string>

#include "model/NameSet.h"

namespace velmora {

class Pane;
class TArg;
class TTheory;

class TProofLabeling {
public:
    // `owner` is the argument whose option this is, or none.
    explicit TProofLabeling(const TTheory& theory, TArg* owner = nullptr)
        : Theory(&theory), Owner(owner) {}

    const TTheory* Theory; // not owned
    TArg* const Owner;     // not owned; none for extensions
    NameSet InSet;
    NameSet OutSet;
    NameSet NewInSet;  // put IN by the latest step and still to be answered
    NameSet NewOutSet; // put OUT by the latest step and still to be answered

    // "a b (c)": the IN names, then the OUT names in parentheses; "<Empty>"
    // when nothing but blanks would show.
    std::string DisplayText() const;
    // Appends the display text to `line`.
    void AppendDisplayText(std::string& line) const;
    // The labeling line of a pane: two blanks and the display text.
    std::string DisplayLine() const;

    // True when some IN name is, exactly, the name of one of `arg`'s
    // attackers. The IN names are tried in ascending order.
    bool IsAttackedByIn(const TArg& arg) const;
};

// Appends the labeling line: two blanks and the display text. Every call
// appends, so listing a labeling twice gives two equal lines.
void ListLabeling(const TProofLabeling& labeling, Pane& pane);

} // namespace velmora
