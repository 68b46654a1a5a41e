#include "formats/Iccma.h"

#include <optional>
#include <vector>

#include "base/LineWords.h"
#include "formats/Notation.h"
#include "formats/TheoryFormat.h"

namespace velmora {

namespace {

// A number in decimal digits only, or nothing when the word is no number or
// exceeds `limit`.
std::optional<std::uint64_t> Number(std::string_view word, std::uint64_t limit) {
    if (word.empty() || word.size() > 19)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > limit)
        return std::nullopt;
    return value;
}

// Arguments are numbered by 32 bits.
constexpr std::uint64_t kMaxNumbered = 0xFFFFFFFF;

// What each declared argument takes before any attack is read: its name
// and its list of attackers.
constexpr std::size_t kBytesPerDeclared = sizeof(std::string) + sizeof(std::vector<std::uint32_t>);

// Makes the arguments 1 to `count`, once `control` says that they fit.
void Declare(TFramework& framework, std::uint32_t count, const TRunControl& control) {
    if (!control.MayTake(std::size_t{count} * kBytesPerDeclared))
        throw TReadStopped();
    framework.Names.reserve(count);
    for (std::uint32_t i = 1; i <= count; ++i)
        framework.Names.push_back(std::to_string(i));
    framework.Attackers.resize(count);
}

// Refuses a header or attack line with a control character other than the
// blanks and tabs between its words and a carriage return before its line
// feed, even where trimming would drop it: the format has none.
void RequirePlainLine(std::string_view line, int lineNumber) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto code = static_cast<unsigned char>(line[i]);
        const bool lastReturn = code == '\r' && i + 1 == line.size();
        if ((code < 32 && code != '\t' && !lastReturn) || code == 127)
            throw TFormatError(lineNumber, "the line holds the control character " +
                                               QuotedName(line.substr(i, 1)) +
                                               ", which ICCMA'23 does not allow");
    }
}

} // namespace

TFramework ReadIccma(std::string_view text, const TRunControl& control) {
    text = WithoutByteOrderMark(text);
    TFramework framework;
    std::optional<std::uint32_t> count;
    TFileLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const int lineNumber = lines.Number();
        if (line.empty() || line.front() == '#')
            continue;
        RequirePlainLine(lines.Raw(), lineNumber);
        std::string_view words[3];
        std::size_t found = LineWords(line, words, 3);
        if (found >= 1 && words[0] == "p") {
            if (count)
                throw TFormatError(lineNumber, "a second header; the file has one, \"p af N\"");
            if (found != 3 || words[1] != "af")
                throw TFormatError(lineNumber, "the header is " + QuotedName(line) +
                                                   ", but only \"p af N\" can be read");
            auto n = Number(words[2], ~std::uint64_t{0} >> 8);
            if (!n)
                throw TFormatError(lineNumber, "the header's count " + QuotedName(words[2]) +
                                                   " is not a number");
            if (*n > kMaxNumbered)
                throw TFormatError(lineNumber, "the header declares " + std::to_string(*n) +
                                                   " arguments; at most " +
                                                   std::to_string(kMaxNumbered) +
                                                   " can be numbered");
            count = static_cast<std::uint32_t>(*n);
            Declare(framework, *count, control);
            continue;
        }
        if (lineNumber % kReadPollEvery == 0 && ReadingStopped(control))
            throw TReadStopped();
        if (!count)
            throw TFormatError(lineNumber, "expected the header \"p af N\" before the attacks, "
                                           "found " +
                                               QuotedName(line));
        if (found != 2)
            throw TFormatError(lineNumber,
                               "an attack line holds two numbers, I J; found " + QuotedName(line));
        std::uint64_t ends[2];
        for (int i = 0; i < 2; ++i) {
            auto n = Number(words[i], ~std::uint64_t{0} >> 8);
            if (!n)
                throw TFormatError(lineNumber, QuotedName(words[i]) + " is not a number");
            if (*n < 1 || *n > *count)
                throw TFormatError(lineNumber,
                                   "the attack names argument " + std::to_string(*n) +
                                       ", but the header declares " +
                                       (*count == 0 ? std::string("no arguments")
                                                    : "arguments 1 to " + std::to_string(*count)));
            ends[i] = *n - 1;
        }
        framework.Attackers[ends[1]].push_back(static_cast<std::uint32_t>(ends[0]));
    }
    if (!count)
        throw TFormatError(0, "the file has no header \"p af N\"");
    DropRepeatedAttacks(framework);
    return framework;
}

std::string WriteIccma(const TFramework& framework) {
    std::string out = "p af " + std::to_string(framework.Count()) + '\n';
    for (std::size_t i = 0; i < framework.Count(); ++i) {
        out += "# ";
        out += std::to_string(i + 1);
        out += ' ';
        // A comment ends at the line's end; the theory's names hold no line
        // break, but keep the file sound whatever a framework holds.
        for (char c : framework.Names[i])
            out += c == '\n' || c == '\r' ? ' ' : c;
        out += '\n';
    }
    for (std::size_t i = 0; i < framework.Count(); ++i) {
        for (std::uint32_t attacker : framework.Attackers[i]) {
            out += std::to_string(attacker + 1);
            out += ' ';
            out += std::to_string(i + 1);
            out += '\n';
        }
    }
    return out;
}

} // namespace velmora
