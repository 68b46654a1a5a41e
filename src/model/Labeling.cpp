#include "model/Labeling.h"

#include <algorithm>
#include <string_view>

#include "base/Pane.h"
#include "base/Trim.h"
#include "model/Theory.h"

namespace velmora {

std::string TProofLabeling::DisplayText() const {
    std::string text;
    AppendDisplayText(text);
    return text;
}

std::string TProofLabeling::DisplayLine() const {
    std::string line = "  ";
    AppendDisplayText(line);
    return line;
}

void TProofLabeling::AppendDisplayText(std::string& line) const {
    // The names one after the other, "(" and the OUT names, trimmed; then
    // ")", and the whole trimmed again. Written in place, in one allocation.
    const std::size_t start = line.size();
    std::size_t size = OutSet.Empty() ? 0 : 2;
    for (const TArg* arg : InSet)
        size += arg->Name.size();
    for (const TArg* arg : OutSet)
        size += arg->Name.size();
    line.resize(start + size);
    char* out = line.data() + start;
    auto put = [&out](const std::string& name) {
        for (char c : name)
            *out++ = c;
    };
    for (const TArg* arg : InSet)
        put(arg->Name);
    auto trimTail = [&](std::size_t end) {
        std::string_view text(line.data() + start, end - start);
        std::string_view trimmed = Trim(text);
        std::size_t lead = static_cast<std::size_t>(trimmed.data() - text.data());
        if (lead > 0)
            std::copy(trimmed.begin(), trimmed.end(), line.data() + start);
        return start + trimmed.size();
    };
    std::size_t end = start + size;
    if (!OutSet.Empty()) {
        *out++ = '(';
        for (const TArg* arg : OutSet)
            put(arg->Name);
        end = trimTail(end - 1);
        line[end++] = ')';
    }
    line.resize(trimTail(end));
    if (line.size() == start)
        line += "<Empty>";
}

bool TProofLabeling::IsAttackedByIn(const TArg& arg) const {
    // The set holds arguments, and an argument's exact name is unique in the
    // theory, so "some IN name is found in Attackers" is "some IN argument
    // attacks arg". The answer does not depend on the order of the tries,
    // so the smaller side is walked: the IN arguments through the theory's
    // index of attacks, or the attackers through a look-up in the set (where
    // the entry found must be the attacker itself, not a letter-case twin).
    if (InSet.Count() <= arg.Attackers.Count()) {
        for (const TArg* in : InSet) {
            if (in->Theory->Attacks(*in, arg))
                return true;
        }
        return false;
    }
    for (const TArg* attacker : arg.Attackers) {
        int at = InSet.IndexOf(*attacker);
        if (at >= 0 && InSet.Arg(static_cast<std::size_t>(at)) == attacker)
            return true;
    }
    return false;
}

void ListLabeling(const TProofLabeling& labeling, Pane& pane) {
    pane.Append(labeling.DisplayLine());
}

} // namespace velmora
