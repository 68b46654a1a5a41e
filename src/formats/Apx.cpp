/*
 * Reads and writes argumentation frameworks as APX text, made of arg and att facts. The reader
 * goes over the text once, with one reading position and one line counter that all its methods
 * move forward, and collects names, declarations and attacks. Only after the last fact does it
 * turn attacks into argument numbers, because facts may come in any order. The writer puts out all
 * declarations before the attacks and quotes the names that an ASP tool would not take bare.
 */
#include "formats/Apx.h"

#include <cstdint>

#include "base/VisibleText.h"
#include "formats/Notation.h"
#include "formats/TheoryFormat.h"
#include "model/NameIndex.h"

namespace velmora {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A character that may stand in an unquoted name.
bool IsNameChar(char c) {
    // Bytes above 127 must count as name characters, so that UTF-8 names work unquoted. Where char
    // is signed they would be negative and fail the test below without this cast.
    auto code = static_cast<unsigned char>(c);
    if (code <= 32 || code == 127)
        return false;
    return c != '(' && c != ')' && c != ',' && c != '"' && c != '%';
}

// One name as the file means it, with the line where it stands. The name
// lies in the text, or in the reader's buffer for a quoted name, until the
// next name is read.
struct TMention {
    std::string_view Name;
    int Line;
};

class TApxReader {
public:
    TApxReader(std::string_view text, const TRunControl& control)
        : Text(WithoutByteOrderMark(text)), Control(control) {}

    TFramework Read();

private:
    struct TAttack {
        std::uint32_t Attacker, Attacked; // positions in Mentioned
        // Kept because an undeclared name is noticed only after the whole text is read, when Line
        // has long moved on.
        int Line;
    };

    // Reports the line where reading stands now. Errors that belong to an earlier line, such as an
    // unclosed comment, throw with a line of their own.
    [[noreturn]] void Fail(const std::string& message) const { throw TFormatError(Line, message); }

    void SkipSpace();
    // What stands at the reading position, for messages.
    std::string Found() const;
    void Expect(char c, std::string_view after);
    TMention ReadName();
    void ReadQuoted();
    std::uint32_t Mention(TMention mention);

    std::string_view Text;
    const TRunControl& Control;
    // Counts facts so that Read asks only now and then whether it was stopped.
    std::size_t Facts = 0;
    std::size_t Pos = 0;
    int Line = 1;
    std::string Quoted; // the last quoted name, its escapes resolved

    // Every name met, in arg or att facts, in order of first mention.
    TNameIndex Mentioned;
    // Indexed by position in Mentioned. Mention adds an entry for each new name, which keeps the
    // two equally long.
    std::vector<std::int64_t> Declared; // declaration position, or -1
    // Positions in Mentioned; the index in this list is the argument's number in the framework.
    std::vector<std::uint32_t> DeclarationOrder;
    std::vector<TAttack> Attacks;
};

void TApxReader::SkipSpace() {
    while (Pos < Text.size()) {
        char c = Text[Pos];
        if (c == '\n') {
            ++Line;
            ++Pos;
        } else if (IsSpace(c)) {
            ++Pos;
        } else if (c == '%' && Pos + 1 < Text.size() && Text[Pos + 1] == '*') {
            int start = Line;
            // The search starts past the opening two characters, so the star in "%*%" cannot also
            // close the comment. Comments do not nest: the first "*%" ends them.
            std::size_t end = Text.find("*%", Pos + 2);
            if (end == std::string_view::npos)
                throw TFormatError(start, "the comment \"%*\" is not closed by \"*%\"");
            for (std::size_t i = Pos; i < end; ++i)
                Line += Text[i] == '\n';
            Pos = end + 2;
        } else if (c == '%') {
            std::size_t end = Text.find('\n', Pos);
            // Stops on the line break, not after it, so that the next round counts the line.
            Pos = end == std::string_view::npos ? Text.size() : end;
        } else {
            return;
        }
    }
}

// Gives the whole run of name characters, or a single character such as ")" when no name starts
// here. The reading position stays where it is.
std::string TApxReader::Found() const {
    if (Pos >= Text.size())
        return "the end of the file";
    std::size_t end = Pos + 1;
    if (IsNameChar(Text[Pos])) {
        // Enough of the name for the quote, which ends in an ellipsis where
        // it is cut; a character takes at most four bytes.
        const std::size_t most = (kMaxQuotedChars + 1) * 4;
        while (end < Text.size() && IsNameChar(Text[end]) && end - Pos < most)
            ++end;
    }
    return QuotedName(Text.substr(Pos, end - Pos));
}

// Skips space and comments first, so "arg ( a ) ." reads like "arg(a).". The text in `after`
// completes the message.
void TApxReader::Expect(char c, std::string_view after) {
    SkipSpace();
    if (Pos < Text.size() && Text[Pos] == c) {
        ++Pos;
        return;
    }
    Fail(std::string("expected \"") + c + "\" " + std::string(after) + ", found " + Found());
}

// Expects the reading position on the opening quote and leaves it just past the closing one. A
// line break inside is an error, so Line needs no counting here. Written as "a\"b", the name
// becomes a"b.
void TApxReader::ReadQuoted() {
    int start = Line;
    std::string& name = Quoted;
    name.clear();
    ++Pos; // the opening quote
    while (Pos < Text.size()) {
        char c = Text[Pos++];
        if (c == '"')
            return;
        if (c == '\n')
            break;
        if (c != '\\') {
            name += c;
            continue;
        }
        if (Pos >= Text.size())
            break;
        char escaped = Text[Pos++];
        if (escaped == '"' || escaped == '\\')
            name += escaped;
        else if (escaped == 'n')
            name += '\n';
        else
            Fail("unknown escape " + QuotedName(std::string{'\\', escaped}) +
                 " in a quoted name (only \\\", \\\\ and \\n)");
    }
    // Reached on a bare line break, at the end of the text, and on a backslash that is the text's
    // last character.
    throw TFormatError(start, "the quoted name is not closed on its line");
}

// The quotes are not part of the name: arg("a") and arg(a) mean the same argument.
TMention TApxReader::ReadName() {
    SkipSpace();
    int line = Line;
    if (Pos < Text.size() && Text[Pos] == '"') {
        ReadQuoted();
        return {Quoted, line};
    }
    std::size_t start = Pos;
    while (Pos < Text.size() && IsNameChar(Text[Pos]))
        ++Pos;
    if (Pos == start)
        Fail("expected a name, found " + Found());
    return {Text.substr(start, Pos - start), line};
}

// Gives the name's position in Mentioned. A name first met in an attack stays at -1 until an arg
// fact declares it.
std::uint32_t TApxReader::Mention(TMention mention) {
    auto [position, added] = Mentioned.Add(mention.Name);
    if (added)
        Declared.push_back(-1);
    return position;
}

TFramework TApxReader::Read() {
    for (SkipSpace(); Pos < Text.size(); SkipSpace()) {
        if (++Facts % kReadPollEvery == 0 && ReadingStopped(Control))
            throw TReadStopped();
        std::size_t start = Pos;
        while (Pos < Text.size() && IsNameChar(Text[Pos]))
            ++Pos;
        std::string_view predicate = Text.substr(start, Pos - start);
        if (predicate != "arg" && predicate != "att") {
            // Goes back to the start of the word so that Found can quote it whole, for instance
            // "argument" in "argument(a).".
            Pos = start;
            Fail("expected a fact arg(NAME). or att(ATTACKER,TARGET)., found " + Found());
        }
        Expect('(', "after \"" + std::string(predicate) + "\"");
        if (predicate == "arg") {
            TMention name = ReadName();
            // Only arg names are checked: a name in an attack must equal a declared one or is
            // refused at the end.
            if (auto reason = UnholdableReason(name.Name))
                throw TFormatError(name.Line, "the input notation cannot hold the name " +
                                                  QuotedName(name.Name) + ": " + *reason);
            std::uint32_t mention = Mention(name);
            // A repeated arg fact changes nothing; the argument keeps the number of its first
            // declaration.
            if (Declared[mention] < 0) {
                Declared[mention] = static_cast<std::int64_t>(DeclarationOrder.size());
                DeclarationOrder.push_back(mention);
            }
            Expect(')', "after the argument's name");
        } else {
            int line = Line;
            // Each name goes to Mention before the next is read, since reading a second quoted
            // name overwrites the buffer that holds the first.
            std::uint32_t attacker = Mention(ReadName());
            Expect(',', "after the attacker's name");
            std::uint32_t attacked = Mention(ReadName());
            Expect(')', "after the attacked argument's name");
            Attacks.push_back({attacker, attacked, line});
        }
        Expect('.', "at the end of the fact");
    }

    // Facts are a set: an attack may come before the declarations it names.
    std::vector<std::string> mentioned = Mentioned.TakeNames();
    TFramework framework;
    framework.Names.reserve(DeclarationOrder.size());
    for (std::uint32_t mention : DeclarationOrder)
        framework.Names.push_back(mentioned[mention]);
    framework.Attackers.resize(DeclarationOrder.size());
    for (const TAttack& attack : Attacks) {
        for (std::uint32_t mention : {attack.Attacker, attack.Attacked}) {
            if (Declared[mention] < 0)
                throw TFormatError(attack.Line, "the attack names " +
                                                    QuotedName(mentioned[mention]) +
                                                    ", which no arg fact declares");
        }
        // Turns positions in Mentioned into argument numbers. For "att(b,a). arg(a). arg(b)." the
        // mentions are b 0 and a 1, the declarations make a 0 and b 1, and Attackers[0] receives
        // 1.
        auto attacker = static_cast<std::uint32_t>(Declared[attack.Attacker]);
        auto attacked = static_cast<std::uint32_t>(Declared[attack.Attacked]);
        framework.Attackers[attacked].push_back(attacker);
    }
    // An att fact written twice has put the same attacker into a list twice by now.
    DropRepeatedAttacks(framework);
    return framework;
}

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether an ASP tool reads `name` bare as the same constant: a lower-case
// identifier other than the keyword "not", or a number without leading
// zeros.
bool IsBareConstant(std::string_view name) {
    if (name.empty() || name == "not")
        return false;
    if (IsDigit(name.front())) {
        if (name.size() > 1 && name.front() == '0')
            return false;
        for (char c : name)
            if (!IsDigit(c))
                return false;
        return true;
    }
    if (!IsLower(name.front()))
        return false;
    for (char c : name)
        if (!IsLower(c) && !IsDigit(c) && c != '_' && !(c >= 'A' && c <= 'Z'))
            return false;
    return true;
}

void AppendName(std::string& out, std::string_view name) {
    if (IsBareConstant(name)) {
        out += name;
        return;
    }
    out += '"';
    for (char c : name) {
        // These are the two characters that ReadQuoted would otherwise take as the end of the name
        // or the start of an escape.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

} // namespace

TFramework ReadApx(std::string_view text, const TRunControl& control) {
    return TApxReader(text, control).Read();
}

std::string WriteApx(const TFramework& framework) {
    RequireHoldableNames(framework, "APX");
    std::string out;
    for (const std::string& name : framework.Names) {
        out += "arg(";
        AppendName(out, name);
        out += ").\n";
    }
    // Attacks come out grouped by the attacked argument, though each fact names the attacker
    // first: Attackers[1] = {0} with the names a and b gives att(a,b).
    for (std::size_t i = 0; i < framework.Count(); ++i) {
        for (std::uint32_t attacker : framework.Attackers[i]) {
            out += "att(";
            AppendName(out, framework.Names[attacker]);
            out += ',';
            AppendName(out, framework.Names[i]);
            out += ").\n";
        }
    }
    return out;
}

} // namespace velmora
