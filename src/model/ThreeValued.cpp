#include "model/ThreeValued.h"

#include <string_view>
#include <vector>

#include "base/Trim.h"
#include "model/Labeling.h"
#include "model/Theory.h"

namespace velmora {

namespace {

// The names of `set`, each with its trailing blank, trimmed at both ends
// as a display text is, so the blank argument adds nothing.
void AppendNames(const NameSet& set, std::string& line) {
    const std::size_t start = line.size();
    for (const TArg* arg : set)
        line += arg->Name;
    const std::string_view trimmed = Trim(std::string_view(line).substr(start));
    const std::string kept(trimmed);
    line.resize(start);
    line += kept;
}

void AppendPart(const NameSet& set, char open, char close, std::string& line) {
    if (set.Empty())
        return;
    line += ' ';
    line += open;
    AppendNames(set, line);
    line += close;
}

} // namespace

TThreeValued ThreeValuedOf(const TProofLabeling& labeling) {
    TThreeValued labelling{labeling.InSet, labeling.OutSet, NameSet()};
    std::vector<const TArg*> undec;
    for (const TArg* arg : labeling.Theory->Args)
        if (!labeling.InSet.Contains(*arg) && !labeling.OutSet.Contains(*arg))
            undec.push_back(arg);
    labelling.Undec.AddInOrder(undec);
    return labelling;
}

void AppendThreeValuedText(const TThreeValued& labelling, std::string& line) {
    const std::size_t start = line.size();
    AppendNames(labelling.In, line);
    if (line.size() == start)
        line += "<Empty>";
    AppendPart(labelling.Out, '(', ')', line);
    AppendPart(labelling.Undec, '[', ']', line);
}

std::string ThreeValuedText(const TThreeValued& labelling) {
    std::string text;
    AppendThreeValuedText(labelling, text);
    return text;
}

std::string ThreeValuedLine(const TThreeValued& labelling) {
    std::string line = "  ";
    AppendThreeValuedText(labelling, line);
    return line;
}

} // namespace velmora
