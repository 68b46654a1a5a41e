// The argument games on a small framework from the bytes (see
// SmallFramework.h), checked against the tests' reference, which shares no
// code with them. For every argument and both games: the winner is the one
// the semantics name (the grounded extension, some preferred extension), the
// winner's tree is a winning strategy by the rules, a tree cut at a limit
// from the bytes holds that many moves, and its text has the verdict line, a
// line a move and keeps to its byte budget. Then a game is played against
// Velmora, the student's moves chosen by the bytes after the matrix: the
// legal answers are the rules' own, a move the rules forbid is refused with
// a reason and changes nothing, and Velmora wins whenever its side is the
// winner.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "SmallFramework.h"
#include "base/RunControl.h"
#include "games/Explanation.h"
#include "games/GameText.h"
#include "games/Play.h"
#include "games/RuleText.h"
#include "reference/Games.h"

namespace {

using namespace velmora;

// The larger of the two limits the explanations are checked within.
constexpr std::size_t kWholeTreeMoves = 500;
using reference::TMask;
using reference::TRefGame;
using reference::TSmallFramework;

void Check(bool holds) {
    if (!holds)
        std::abort();
}

// The bytes after the matrix, read one at a time; 0 once they run out.
class TChoices {
public:
    TChoices(const std::uint8_t* data, std::size_t size, std::size_t from)
        : Data(data), Size(size), At(from) {}
    std::uint8_t Next() { return At < Size ? Data[At++] : 0; }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At;
};

std::vector<reference::TRefMove> RefTree(const std::vector<TMove>& moves) {
    std::vector<reference::TRefMove> tree;
    for (const TMove& move : moves)
        tree.push_back(
            {move.Side == TSide::Proponent, static_cast<int>(move.Arg), move.Answers, move.Parent});
    return tree;
}

TRefGame RefGame(TGame game) {
    return game == TGame::Grounded ? TRefGame::Grounded : TRefGame::Preferred;
}

bool ProponentWins(const TSmallFramework& af, TGame game, std::uint32_t arg) {
    if (game == TGame::Grounded)
        return reference::Has(reference::GroundedRef(af)[0], static_cast<int>(arg));
    return reference::CredulouslyPreferredRef(af, static_cast<int>(arg));
}

void CheckText(const TExplanation& explanation, const std::vector<std::string>& names,
               std::size_t budget) {
    std::string text;
    const bool whole = WriteExplanation(
        explanation, names, [&](const std::string& piece) { text += piece; }, budget);
    if (!whole) {
        Check(text.ends_with(TextStopLine(budget) + "\n"));
        return;
    }
    Check(text.size() <= budget);
    Check(text.starts_with(VerdictLine(explanation, names) + "\n"));
    std::size_t lines = 0;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    Check(lines == 1 + explanation.Tree.Moves.size() + (explanation.Cut ? 1 : 0));
}

void CheckExplanation(const TSmallFramework& af, const TArgGraph& graph,
                      const TGroundedRounds& rounds, std::uint32_t arg, TGame game,
                      std::size_t limit, const std::vector<std::string>& names,
                      std::size_t budget) {
    const TExplanation explanation = Explain(graph, rounds, arg, game, TRunControl(), limit);
    Check(explanation.End == TEnd::Complete && explanation.Winner);
    const bool proponent = *explanation.Winner == TSide::Proponent;
    Check(proponent == ProponentWins(af, game, arg));
    const auto tree = RefTree(explanation.Tree.Moves);
    Check(reference::ShapeFault(af, tree, static_cast<int>(arg)).empty());
    if (explanation.Cut) {
        Check(explanation.Cut->Limit == limit && tree.size() == limit);
    } else {
        Check(tree.size() <= limit);
        const std::string fault =
            proponent
                ? reference::ProponentStrategyFault(af, tree, static_cast<int>(arg), RefGame(game))
                : reference::OpponentStrategyFault(af, tree, static_cast<int>(arg), RefGame(game));
        Check(fault.empty());
    }
    CheckText(explanation, names, budget);
    for (std::size_t at = 0; at < explanation.Tree.Moves.size(); ++at)
        Check(!MoveLines(explanation, graph, at, names).empty());
}

// The proponent's arguments among the moves so far.
TMask Played(const std::vector<TMove>& moves) {
    TMask played = 0;
    for (const TMove& move : moves)
        if (move.Side == TSide::Proponent)
            played |= TMask{1} << move.Arg;
    return played;
}

void CheckAnswers(const TSmallFramework& af, const TDispute& dispute) {
    const auto tree = RefTree(dispute.Moves());
    const TMask legal =
        reference::LegalAnswersRef(af, tree, static_cast<int>(tree.size()) - 1,
                                   RefGame(dispute.Game()), Played(dispute.Moves()));
    TMask answers = 0;
    for (std::uint32_t arg : dispute.LegalAnswers())
        answers |= TMask{1} << arg;
    Check(answers == legal);
}

// A move chosen by the bytes, which the rules may forbid: refused with a
// reason and no change, and then a legal move chosen by the bytes is made.
void StudentMoves(TPlay& play, TChoices& choices, const std::vector<std::string>& names) {
    const TDispute& dispute = play.Dispute();
    const std::size_t before = dispute.Moves().size();
    const auto arg = static_cast<std::uint32_t>(choices.Next() % names.size());
    const std::size_t target = choices.Next() % before;
    const std::optional<TRefusal> refusal = play.Move(arg, target);
    if (!refusal) {
        Check(dispute.Moves().size() == before + 1 && dispute.Latest().Arg == arg);
        return;
    }
    Check(dispute.Moves().size() == before);
    Check(!RefusalText(*refusal, names, play.Student()).empty());
    if (play.Student() == TSide::Proponent) {
        const std::vector<std::uint32_t> answers = dispute.LegalAnswers();
        Check(!play.Move(answers[choices.Next() % answers.size()]));
    } else {
        const std::vector<TAttack> attacks = dispute.LegalAttacks();
        const TAttack& attack = attacks[choices.Next() % attacks.size()];
        Check(!play.Move(attack.Arg, attack.Target));
    }
    Check(dispute.Moves().size() == before + 1);
}

void CheckPlay(const TSmallFramework& af, const TArgGraph& graph, const TGroundedRounds& rounds,
               std::uint32_t arg, TGame game, TChoices& choices,
               const std::vector<std::string>& names) {
    const TSide student = (choices.Next() & 1U) != 0 ? TSide::Proponent : TSide::Opponent;
    std::optional<TExtension> defence;
    if (game == TGame::Preferred)
        defence = FindDefence(graph, rounds, arg, TRunControl()).Set;
    TPlay play(graph, rounds, game, arg, student, defence);
    // A game is finite, but a preferred game in which the opponent attacks
    // every proponent's move in turn can take millions of moves: the checks
    // hold at every move, and the winner is checked in the games that end
    // within the bound.
    for (int move = 0; move < 400 && !play.Over(); ++move) {
        if (play.Dispute().ToMove() == TSide::Proponent)
            CheckAnswers(af, play.Dispute());
        if (play.StudentsTurn())
            StudentMoves(play, choices, names);
        else
            Check(play.Respond().has_value());
    }
    if (!play.Over())
        return;
    Check(play.Winner().has_value());
    Check(!EndingLines(play, names).empty());
    const TSide velmora = OtherSide(student);
    const bool velmoraShouldWin = (velmora == TSide::Proponent) == ProponentWins(af, game, arg);
    if (velmoraShouldWin)
        Check(*play.Winner() == velmora);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::vector<std::vector<std::uint32_t>> attackers;
    const TSmallFramework af = fuzz::FrameworkOf(data, size, attackers);
    const TArgGraph graph(attackers);
    const TGroundedRounds rounds = ComputeGroundedRounds(graph, TRunControl());
    std::vector<std::string> names;
    for (int a = 0; a < af.Count; ++a)
        names.push_back(std::string(1, static_cast<char>('a' + a)));

    TChoices choices(data, size, 1 + fuzz::MatrixBytes(af.Count));
    const std::size_t limit = 1 + choices.Next() % 64;
    const std::size_t budget = 16 + std::size_t{choices.Next()} * 8;
    // Every argument within the limit the bytes give (of a framework of
    // more than 6, three that they choose: the opponent's look-ahead on 8
    // arguments that all attack one another takes tens of milliseconds an
    // explanation under the sanitizers); one, chosen by them, within a limit
    // that lets most trees grow whole. Not the program's own: on a dense
    // framework two trees cut at 10,000 moves, each move looked ahead from,
    // take over a second under the sanitizers, and a cut tree is checked the
    // same at any limit.
    std::vector<std::uint32_t> checked;
    for (std::uint32_t arg = 0; arg < graph.Count(); ++arg)
        checked.push_back(arg);
    if (checked.size() > 6)
        checked = {choices.Next() % graph.Count(), choices.Next() % graph.Count(),
                   choices.Next() % graph.Count()};
    for (std::uint32_t arg : checked)
        for (TGame game : {TGame::Grounded, TGame::Preferred})
            CheckExplanation(af, graph, rounds, arg, game, limit, names, budget);
    const auto arg = static_cast<std::uint32_t>(choices.Next() % graph.Count());
    for (TGame game : {TGame::Grounded, TGame::Preferred})
        CheckExplanation(af, graph, rounds, arg, game, kWholeTreeMoves, names, SIZE_MAX);
    const TGame game = (choices.Next() & 1U) != 0 ? TGame::Preferred : TGame::Grounded;
    CheckPlay(af, graph, rounds, arg, game, choices, names);
    return 0;
}
