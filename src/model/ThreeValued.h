#pragma once
// The three-valued labelling line, the one text of an extension that shows
// every argument: the IN names, then the OUT names in parentheses, then the
// UNDEC names (neither IN nor OUT) in square brackets, each part in the
// order of name sets and left out when its set is empty:
//   a c (b) [d e]
//   <Empty> [a b c]
// "<Empty>" stands for an empty IN part, and alone for a framework without
// arguments. A part's names are single-blank separated, with no blank
// inside the brackets. In a pane the line is indented by two blanks, as a
// labeling line is.
//
// The line is read back as people write it: any number of blanks between
// words and inside the brackets, the OUT and UNDEC parts optional, an empty
// IN part as "<Empty>" or as nothing before "(" (a labeling's display text,
// "(b)").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/NameSet.h"

namespace velmora {

class TArg;
class TProofLabeling;
class TTheory;

struct TThreeValued {
    NameSet In;
    NameSet Out;
    NameSet Undec;
};

// The labelling of `labeling`'s theory that `labeling` gives: its IN and
// OUT names, and every other argument of the theory UNDEC.
TThreeValued ThreeValuedOf(const TProofLabeling& labeling);

// "a c (b) [d e]", as above.
std::string ThreeValuedText(const TThreeValued& labelling);
// Appends the text to `line`.
void AppendThreeValuedText(const TThreeValued& labelling, std::string& line);
// Two blanks and the text.
std::string ThreeValuedLine(const TThreeValued& labelling);

// The lines of extensions held as the ids of their IN arguments, as the
// engine gives them: the same text as ThreeValuedText of the labelling with
// those IN, what they attack OUT and every other argument UNDEC, made
// without a name set. The order of the theory's names is worked out once,
// so each line takes time linear in the arguments and the attacks of its
// IN arguments. Arguments whose names differ only in letter case, which a
// name set would take for one, are each named, by id.
class TThreeValuedLines {
public:
    explicit TThreeValuedLines(const TTheory& theory);

    // Appends the text for the IN arguments `in` (ids, in any order), a
    // conflict-free set as every extension is. Past
    // `most` bytes of the line the rest may be left out, for a caller that
    // shows the text cut short: false then.
    bool AppendText(std::span<const std::uint32_t> in, std::string& line,
                    std::size_t most = SIZE_MAX);
    // Two blanks and the text.
    std::string Line(std::span<const std::uint32_t> in);

private:
    static constexpr std::uint8_t kIn = 0, kOut = 1, kUndec = 2;
    const TTheory& Theory;
    const std::vector<std::uint32_t> Order; // ids in the order of name sets
    std::vector<std::uint8_t> Labels;       // by id; every one kUndec between calls
    std::vector<const TArg*> Parts[3];      // by label, for the line being made
};

// A labelling line as written: the arguments of each part in the order in
// which the line names them, each by its exact name (a name set would take
// "a" and "A" for one); a part that the line leaves out is empty and not
// given.
struct TWrittenLabelling {
    std::vector<const TArg*> In;
    std::vector<const TArg*> Out;
    std::vector<const TArg*> Undec;
    bool OutGiven = false;
    bool UndecGiven = false;
};

// Reads a labelling line of `theory`: "a c (b) [d]", "a c (b)", "a c",
// "<Empty> (b)", "(b)", "<Empty>". A name that begins with "(" or "[" is
// read as a name when the whole line reads as IN names only. None when the
// line is not one, with the reason in `error`, such as: no argument named
// "x" in the theory.
std::optional<TWrittenLabelling> ReadThreeValuedText(const TTheory& theory, std::string_view text,
                                                     std::string& error);

} // namespace velmora
