#include "model/Parser.h"

#include "model/RunControl.h"
#include "model/Theory.h"
#include "model/Trim.h"

namespace velmora {

std::pair<std::string, std::string_view> SplitFirstWord(std::string_view text) {
    std::string_view t = Trim(text);
    // The trimmed text followed by one blank: the name runs to the first
    // blank, and the rest is what follows that blank in t.
    std::size_t blank = t.find(' ');
    if (blank == std::string_view::npos) {
        std::string name(t);
        name += ' ';
        return {std::move(name), std::string_view{}};
    }
    return {std::string(t.substr(0, blank + 1)), t.substr(blank + 1)};
}

void ParseStatement(TTheory& theory, std::string_view statement) {
    auto [name, rest] = SplitFirstWord(statement);
    theory.FindOrAddArg(name);
    while (!rest.empty()) {
        auto [attacker, next] = SplitFirstWord(rest);
        theory.AddAttack(attacker, name);
        rest = next;
    }
}

void ReadInput(const std::vector<std::string>& lines, TTheory& theory) {
    ReadInput(lines, theory, TRunControl{});
}

bool ReadInput(const std::vector<std::string>& lines, TTheory& theory, const TRunControl& control) {
    constexpr unsigned kStatementsPerPoll = 4096;
    unsigned untilPoll = kStatementsPerPoll;
    auto parse = [&](std::string_view statement) {
        ParseStatement(theory, statement);
        if (--untilPoll == 0) {
            untilPoll = kStatementsPerPoll;
            return !control.StopRequested();
        }
        return true;
    };
    for (const std::string& line : lines) {
        // A comma stands for a line break; a piece ends at a CR, an LF or a
        // CR LF, and a break at the very end starts no further piece.
        std::string_view text(line);
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find_first_of(",\r\n", start);
            if (end == std::string_view::npos) {
                if (!parse(text.substr(start)))
                    return false;
                break;
            }
            if (!parse(text.substr(start, end - start)))
                return false;
            start = end + 1;
            if (text[end] == '\r' && start < text.size() && text[start] == '\n')
                ++start;
        }
    }
    return true;
}

} // namespace velmora
