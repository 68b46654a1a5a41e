/*
 * Turns a framework into notation statements and cuts a notation text into lines. A statement
 * creates its own argument first and then its attackers in order, so a forward reference can
 * create arguments out of declaration order; NotationOfFramework asks OrderFixingCount how many
 * leading names to list first to prevent that. It checks no names itself, so a caller that needs
 * the text read back runs RequireHoldableNames beforehand, which takes its verdict from
 * UnholdableReason.
 */
#include "formats/Notation.h"

#include <algorithm>
#include <cstdint>

#include "base/Lines.h"
#include "formats/TheoryFormat.h"
#include "model/Framework.h"

namespace velmora {

namespace {

// Statements of the order-fixing lines are joined on lines of about this
// many bytes.
constexpr std::size_t kPreambleWidth = 72;

// How many arguments, from the first declared, the statements alone would
// create out of declaration order: one more than the highest position of an
// argument that some later-declared argument is created before. 0 when the
// statements alone keep the order.
std::size_t OrderFixingCount(const TFramework& framework) {
    std::vector<bool> named(framework.Count(), false);
    std::size_t highest = 0; // highest position created so far, plus one
    std::size_t count = 0;
    auto create = [&](std::uint32_t position) {
        if (named[position])
            return;
        named[position] = true;
        if (position + 1 < highest)
            count = std::max<std::size_t>(count, position + 1);
        highest = std::max<std::size_t>(highest, position + 1);
    };
    // Replays the statements as reading would. With a, b, c where only c attacks a, the first
    // statement creates positions 0 and 2 and sets highest to 3; then b, at position 1, gives 2 <
    // 3 and a count of 2, so a and b get listed first.
    for (std::uint32_t i = 0; i < framework.Count(); ++i) {
        create(i);
        for (std::uint32_t attacker : framework.Attackers[i])
            create(attacker);
    }
    return count;
}

} // namespace

std::optional<std::string> UnholdableReason(std::string_view name) {
    if (name.empty())
        return "it is empty";
    for (char c : name) {
        if (c == ' ')
            return "it holds a blank";
        if (c == ',')
            return "it holds a comma";
        if (c == '\r' || c == '\n')
            return "it holds a line break";
        if (c == '\0')
            return "it holds a NUL character";
    }
    // Without the cast, bytes above 127 would be negative where char is signed, and a name ending
    // in a UTF-8 letter would be refused.
    auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    if (trimmed(name.front()) || trimmed(name.back()))
        return "it begins or ends with a control character";
    return std::nullopt;
}

void RequireHoldableNames(const TFramework& framework, std::string_view formatTitle) {
    for (const std::string& name : framework.Names) {
        auto reason = UnholdableReason(name);
        if (!reason)
            continue;
        if (name.empty())
            throw TFormatError(0, "the theory has the argument \" \" of an empty statement "
                                  "(such as one after a comma), which " +
                                      std::string(formatTitle) + " cannot name");
        throw TFormatError(0, "the argument " + QuotedName(name) + " cannot be written in " +
                                  std::string(formatTitle) + ": " + *reason +
                                  ", so it could not be read back");
    }
}

std::vector<std::string> NotationOfFramework(const TFramework& framework) {
    std::vector<std::string> lines;
    std::size_t preamble = OrderFixingCount(framework);
    std::string line;
    for (std::size_t i = 0; i < preamble; ++i) {
        // The 2 is for the comma and blank. A name longer than the width still goes in, because an
        // empty line takes any name.
        if (!line.empty() && line.size() + 2 + framework.Names[i].size() > kPreambleWidth) {
            lines.push_back(std::move(line));
            // A moved-from string has no specified content, so it is emptied before reuse.
            line.clear();
        } else if (!line.empty()) {
            line += ", ";
        }
        line += framework.Names[i];
    }
    if (!line.empty())
        lines.push_back(std::move(line));

    lines.reserve(lines.size() + framework.Count());
    for (std::size_t i = 0; i < framework.Count(); ++i) {
        std::string statement = framework.Names[i];
        for (std::uint32_t attacker : framework.Attackers[i]) {
            statement += ' ';
            statement += framework.Names[attacker];
        }
        lines.push_back(std::move(statement));
    }
    return lines;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    // Takes off one mark at most: KeepingLeadingMark puts an extra one before a text that begins
    // with a mark, and relies on the second surviving here.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

std::vector<std::string> NotationLines(std::string_view text, const TRunControl& control) {
    text = WithoutByteOrderMark(text);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // Zero lines also pass the test, so a stop requested beforehand is seen before the first
        // line is cut.
        if (lines.size() % kReadPollEvery == 0 && ReadingStopped(control))
            throw TReadStopped();
        const TLineAt at = LineAt(text, start, TLineBreaks::LineFeed);
        lines.emplace_back(at.Line);
        start = at.Next;
    }
    return lines;
}

std::string NotationText(const std::vector<std::string>& lines) {
    return JoinLines(lines, "\n");
}

} // namespace velmora
