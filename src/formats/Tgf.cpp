/*
 * Reads and writes a framework as a list of names, a "#" line and attack lines. One flag splits
 * the reading: until "#" each nonblank line as a whole declares a name, afterwards each must hold
 * two names already declared. Since blanks and tabs part the two names, both directions refuse
 * names holding them, the writer before it produces any text.
 */
#include "formats/Tgf.h"

#include "base/LineWords.h"
#include "formats/Notation.h"
#include "formats/TheoryFormat.h"

namespace velmora {

TFramework ReadTgf(std::string_view text, const TRunControl& control) {
    text = WithoutByteOrderMark(text);
    TFrameworkBuilder builder;
    bool attacks = false;
    TFileLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const int lineNumber = lines.Number();
        // Polled before blank lines are skipped, so a long run of them cannot put off a stop.
        if (lineNumber % kReadPollEvery == 0 && ReadingStopped(control))
            throw TReadStopped();
        if (line.empty())
            continue;
        if (!attacks) {
            // Only the first such line is the divider; a later one is read as an attack line and
            // fails for holding one word.
            if (line == "#") {
                attacks = true;
                continue;
            }
            if (auto reason = UnholdableReason(line))
                throw TFormatError(lineNumber, "the input notation cannot hold the name " +
                                                   QuotedName(line) + ": " + *reason);
            // UnholdableReason lets a tab inside a name pass, so it is tested here.
            if (line.find('\t') != std::string_view::npos)
                throw TFormatError(lineNumber, "the name " + QuotedName(line) +
                                                   " holds a tab, which separates the names of "
                                                   "an attack");
            builder.Declare(line);
            continue;
        }
        std::string_view words[2];
        std::size_t count = LineWords(line, words, 2);
        if (count != 2)
            throw TFormatError(lineNumber,
                               "an attack line holds two names, ATTACKER TARGET; "
                               "this one holds " +
                                   (count > 2 ? std::string("more") : std::to_string(count)));
        // Signed and 64 bits wide, so that a negative result can mark an unknown name beside the
        // 32-bit positions.
        std::int64_t ends[2];
        for (int i = 0; i < 2; ++i) {
            ends[i] = builder.Find(words[i]);
            if (ends[i] < 0)
                throw TFormatError(lineNumber, "the attack names " + QuotedName(words[i]) +
                                                   ", which is not listed above the \"#\" line");
        }
        builder.AddAttack(static_cast<std::uint32_t>(ends[0]), static_cast<std::uint32_t>(ends[1]));
    }
    return builder.Take();
}

std::string WriteTgf(const TFramework& framework) {
    RequireHoldableNames(framework, "TGF");
    for (const std::string& name : framework.Names) {
        // A longer name such as "#1" can be written, since ReadTgf compares the whole line.
        if (name == "#")
            throw TFormatError(0, "the argument \"#\" cannot be written in TGF, where a line "
                                  "holding \"#\" ends the arguments");
        if (name.find('\t') != std::string::npos)
            throw TFormatError(0, "the argument " + QuotedName(name) +
                                      " cannot be written in TGF: it holds a tab, which "
                                      "separates the names of an attack");
    }
    std::string out;
    for (const std::string& name : framework.Names) {
        out += name;
        out += '\n';
    }
    out += "#\n";
    for (std::size_t i = 0; i < framework.Count(); ++i) {
        // Attackers are stored under their target, so the outer loop gives the second word: b
        // attacked by a becomes "a b".
        for (std::uint32_t attacker : framework.Attackers[i]) {
            out += framework.Names[attacker];
            out += ' ';
            out += framework.Names[i];
            out += '\n';
        }
    }
    return out;
}

} // namespace velmora
