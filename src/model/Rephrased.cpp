/*
 * Writes a theory's arguments and attacks into a pane in three notations, one after the other. The
 * text is gathered in memory and replaces the pane's content in a single step, either when
 * complete or when a stop request cuts it short.
 */
#include "model/Rephrased.h"

#include "base/Pane.h"
#include "base/RunControl.h"
#include "base/Trim.h"
#include "model/Theory.h"

namespace velmora {

namespace {

// "a b c" for a attacked by b and c.
std::string StandardLine(const TArg& arg) {
    // Names end in a blank; untrimmed, "a " attacked by "b " would come out with two blanks
    // between the words.
    std::string line(Trim(arg.Name));
    for (const TArg* attacker : arg.Attackers) {
        line += ' ';
        line += Trim(attacker->Name);
    }
    return line;
}

// How many arguments or lines are handled between two looks at the stop
// request.
constexpr std::size_t kPollInterval = 4096;

} // namespace

bool WriteRephrased(const TTheory& theory, Pane& pane, const TRunControl& control) {
    std::vector<std::string> lines;
    std::string commaLine;
    bool firstInCommaLine = true;
    std::size_t handled = 0;
    // One counter runs through both passes, so the stop request is looked at on every 4096th call.
    auto stopped = [&] { return ++handled % kPollInterval == 0 && control.StopRequested(); };
    // Shows the lines finished so far; a comma line still being built is dropped.
    auto cut = [&] {
        pane.Clear();
        pane.AppendLines(std::move(lines));
        return false;
    };

    lines.emplace_back("STANDARD STYLE");
    for (const TArg* arg : theory.Args) {
        if (stopped())
            return cut();
        if (!arg->Attackers.Empty()) {
            std::string line = StandardLine(*arg);
            if (!firstInCommaLine)
                commaLine += ", ";
            firstInCommaLine = false;
            // Copied before the move below empties it; attacks on a and d build up "a b c, d e".
            commaLine += line;
            lines.push_back(std::move(line));
        } else if (arg->Targets.Empty()) {
            // An argument with targets but no attackers gets no line of its own here.
            lines.push_back(arg->Name);
        }
    }
    lines.emplace_back();
    lines.emplace_back("COMMA STYLE");
    lines.push_back(std::move(commaLine));
    lines.emplace_back();
    lines.emplace_back("YET ANOTHER STYLE");
    for (const TArg* arg : theory.Args) {
        lines.push_back(arg->Name);
        for (const TArg* attacker : arg->Attackers) {
            lines.push_back("  x-- " + attacker->Name);
            if (stopped())
                return cut();
        }
        for (const TArg* target : arg->Targets) {
            lines.push_back("  --x " + target->Name);
            if (stopped())
                return cut();
        }
        lines.emplace_back();
        if (stopped())
            return cut();
    }

    pane.Clear();
    pane.AppendLines(std::move(lines));
    return true;
}

void WriteRephrased(const TTheory& theory, Pane& pane) {
    WriteRephrased(theory, pane, TRunControl());
}

} // namespace velmora
