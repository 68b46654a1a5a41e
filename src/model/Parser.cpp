#include "model/Parser.h"

#include "base/RunControl.h"
#include "base/Trim.h"
#include "model/Theory.h"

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

namespace {

// Counts down the words read between two polls of the stop request, so that
// one statement of a million words is stopped within a few thousand.
class TPoll {
public:
    explicit TPoll(const TRunControl& control) : Control(control) {}

    // False once the stop request has been seen.
    bool Go() {
        if (--UntilPoll != 0)
            return true;
        UntilPoll = kWordsPerPoll;
        // A memory guard without a watcher thread tells of its bound only
        // when asked.
        return !Control.StopRequested() && Control.MayTake(1);
    }

private:
    static constexpr unsigned kWordsPerPoll = 4096;
    const TRunControl& Control;
    unsigned UntilPoll = kWordsPerPoll;
};

// Records one statement; false when the stop request cut it short, after
// the attacks read so far.
bool ParseStatement(TTheory& theory, std::string_view statement, TPoll& poll) {
    auto [name, rest] = SplitFirstWord(statement);
    theory.FindOrAddArg(name);
    if (!poll.Go())
        return false;
    while (!rest.empty()) {
        auto [attacker, next] = SplitFirstWord(rest);
        theory.AddAttack(attacker, name);
        rest = next;
        if (!poll.Go())
            return false;
    }
    return true;
}

} // namespace

void ParseStatement(TTheory& theory, std::string_view statement) {
    const TRunControl never;
    TPoll poll(never);
    ParseStatement(theory, statement, poll);
}

void ReadInput(const std::vector<std::string>& lines, TTheory& theory) {
    ReadInput(lines, theory, TRunControl{});
}

bool ReadInput(const std::vector<std::string>& lines, TTheory& theory, const TRunControl& control) {
    TPoll poll(control);
    auto parse = [&](std::string_view statement) {
        return ParseStatement(theory, statement, poll);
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
