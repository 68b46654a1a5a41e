#pragma once
// The theory of an exercise: the arguments by dense id with their attacks
// for the engine, and their names for what a student reads and writes. Sets
// are ascending ids; they are shown as the panes show labelings ("a c (b)"),
// their names in the order of name sets.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Framework.h"
#include "solver/ArgGraph.h"
#include "solver/Extension.h"

namespace velmora {

class TTheory;

class TExercise {
public:
    // The framework's arguments in its order, but for an argument without a
    // name and without attacks (what a blank statement makes): no answer
    // could name it, and it would only stand in every extension. `locale`
    // orders the names, as TTheory's does.
    explicit TExercise(const TFramework& framework, const std::string& locale = {});
    ~TExercise();
    TExercise(const TExercise&) = delete;
    TExercise& operator=(const TExercise&) = delete;

    const TArgGraph& Graph() const { return Attacks; }
    // The arguments as a theory, by the same ids, for what reads and shows
    // their names.
    const TTheory& Theory() const { return *NameTheory; }
    std::uint32_t Count() const { return Attacks.Count(); }

    // The argument's name as typed.
    const std::string& Name(std::uint32_t arg) const { return Names[arg]; }
    // The argument named exactly `name`, or none.
    std::optional<std::uint32_t> Find(std::string_view name) const;
    // The framework's position of the argument, for whoever holds the
    // framework (a window's graph, say).
    std::uint32_t FrameworkPosition(std::uint32_t arg) const { return Positions[arg]; }

    // `set` in the order of name sets.
    std::vector<std::uint32_t> Ordered(const TExtension& set) const;
    // True when `a` comes before `b` as labelings are listed: by their names
    // in the order of name sets, position by position.
    bool ListedBefore(const TExtension& a, const TExtension& b) const;
    // The arguments that some member of `set` attacks, ascending.
    TExtension AttackedBy(const TExtension& set) const;

    // "a c": the names of `in`; "<Empty>" for none. With `out`, "a c (b)";
    // with `undec` too, "a c (b) [d]": a labelling line.
    std::string Text(const TExtension& in, const TExtension* out = nullptr,
                     const TExtension* undec = nullptr) const;
    // The labeling of an extension: IN `in`, OUT what it attacks.
    std::string LabelingText(const TExtension& in) const;

private:
    std::vector<std::string> Names;
    std::vector<std::uint32_t> Positions;
    TArgGraph Attacks;
    std::unique_ptr<TTheory> NameTheory;
    // Each argument's place in the order of name sets.
    std::vector<std::uint32_t> Rank;
};

} // namespace velmora
