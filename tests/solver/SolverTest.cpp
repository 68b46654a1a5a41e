// The solver against the definitions: on random frameworks of 1 to 12
// arguments (tests/reference), with self-attacks and mutual attacks, every semantics and task
// gives what trying every set gives, and every witness is an extension of
// the semantics asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gmpxx.h>

#include "base/RunControl.h"
#include "base/Sanitizers.h"
#include "reference/Extensions.h"
#include "solver/ArgGraph.h"
#include "solver/Tasks.h"
#include "solver/Verify.h"
#include "support/PeakMemory.h"

namespace velmora {
namespace {

using reference::TMask;
using reference::TSmallFramework;

// Asks for a stop once `limit` has passed, unless Finish came first, so that
// a search meant to take moments ends as stopped instead of holding the
// tests up.
class TStopAfter {
public:
    explicit TStopAfter(std::chrono::seconds limit)
        : Watcher([this, limit] {
              const auto until = std::chrono::steady_clock::now() + limit;
              while (!Done && std::chrono::steady_clock::now() < until)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              Stop = true;
          }) {}
    TStopAfter(const TStopAfter&) = delete;
    TStopAfter& operator=(const TStopAfter&) = delete;
    ~TStopAfter() { Finish(); }

    const TRunControl& Control() const { return RunControl; }

    void Finish() {
        Done = true;
        if (Watcher.joinable())
            Watcher.join();
    }

private:
    std::atomic<bool> Stop{false};
    std::atomic<bool> Done{false};
    const TRunControl RunControl{&Stop, nullptr};
    std::thread Watcher; // last: it starts once the rest is made
};

struct TCase {
    TSmallFramework Small;
    TArgGraph Graph;
};

TCase MakeCase(int count, const std::vector<std::pair<int, int>>& attacks) {
    TCase result;
    result.Small.Count = count;
    result.Small.AttackersOf.assign(count, 0);
    std::vector<std::vector<std::uint32_t>> attackers(count);
    for (auto [attacker, attacked] : attacks) {
        if (reference::Has(result.Small.AttackersOf[attacked], attacker))
            continue;
        result.Small.AttackersOf[attacked] |= TMask{1} << attacker;
        attackers[attacked].push_back(static_cast<std::uint32_t>(attacker));
    }
    result.Graph = TArgGraph(attackers);
    return result;
}

// Appends the attacker lists of `small` after those of `attackers`, as a
// part no attack joins to the rest; gives the id of its first argument.
std::uint32_t AppendPart(std::vector<std::vector<std::uint32_t>>& attackers,
                         const TSmallFramework& small) {
    const auto offset = static_cast<std::uint32_t>(attackers.size());
    for (int a = 0; a < small.Count; ++a) {
        attackers.emplace_back();
        for (int b = 0; b < small.Count; ++b)
            if (reference::Has(small.AttackersOf[a], b))
                attackers.back().push_back(offset + static_cast<std::uint32_t>(b));
    }
    return offset;
}

// Random frameworks of every size from 1 to 12, sparse to dense, some with
// self-attacks; mutual attacks come from the density.
std::vector<TCase> RandomCases() {
    std::mt19937 random(20261231);
    std::vector<TCase> cases;
    for (int round = 0; round < 30; ++round) {
        for (int count = 1; count <= 12; ++count) {
            const double density = std::uniform_real_distribution<>(0.05, 0.45)(random);
            const double selfAttack = round % 3 == 0 ? 0.0 : 0.15;
            std::vector<std::pair<int, int>> attacks;
            for (int a = 0; a < count; ++a)
                for (int b = 0; b < count; ++b) {
                    const double p = a == b ? selfAttack : density;
                    if (std::bernoulli_distribution(p)(random))
                        attacks.emplace_back(a, b);
                }
            cases.push_back(MakeCase(count, attacks));
        }
    }
    return cases;
}

const std::vector<TCase>& Cases() {
    static const std::vector<TCase> cases = RandomCases();
    return cases;
}

TMask MaskOf(const TExtension& extension) {
    TMask mask = 0;
    for (std::uint32_t arg : extension)
        mask |= TMask{1} << arg;
    return mask;
}

std::string Describe(const TSmallFramework& af) {
    std::string text = std::to_string(af.Count) + " arguments, attacks:";
    for (int a = 0; a < af.Count; ++a)
        for (int b = 0; b < af.Count; ++b)
            if (reference::Has(af.AttackersOf[b], a))
                text += " " + std::to_string(a) + "->" + std::to_string(b);
    return text;
}

struct TSemanticsCase {
    TSemantics Semantics;
    const char* Name;
    std::vector<TMask> (*Reference)(const TSmallFramework&);
};

const TSemanticsCase kSemantics[] = {
    {TSemantics::Grounded, "grounded", reference::GroundedRef},
    {TSemantics::Complete, "complete", reference::CompleteRef},
    {TSemantics::Preferred, "preferred", reference::PreferredRef},
    {TSemantics::Stable, "stable", reference::StableRef},
    {TSemantics::SemiStable, "semi-stable", reference::SemiStableRef},
    {TSemantics::Stage, "stage", reference::StageRef},
    {TSemantics::Ideal, "ideal", reference::IdealRef},
    {TSemantics::ConflictFree, "conflict-free", reference::ConflictFreeRef},
    {TSemantics::Admissible, "admissible", reference::AdmissibleRef},
    {TSemantics::Naive, "naive", reference::NaiveRef},
    {TSemantics::Eager, "eager", reference::EagerRef},
    {TSemantics::CF2, "CF2", reference::CF2Ref},
    {TSemantics::Stage2, "stage2", reference::Stage2Ref},
};

// What the definitions give for each random case, worked out once per
// semantics: several tests ask again and again.
const std::vector<TMask>& Expected(const TSemanticsCase& semantics, std::size_t c) {
    static std::map<std::pair<TSemantics, std::size_t>, std::vector<TMask>> known;
    const auto key = std::make_pair(semantics.Semantics, c);
    auto found = known.find(key);
    if (found == known.end())
        found = known.emplace(key, semantics.Reference(Cases()[c].Small)).first;
    return found->second;
}

class SolverAgainstDefinitions : public testing::TestWithParam<TSemanticsCase> {};

TEST_P(SolverAgainstDefinitions, enumerates_counts_and_finds_exactly_the_extensions) {
    const TRunControl control;
    for (std::size_t i = 0; i < Cases().size(); ++i) {
        const TCase& c = Cases()[i];
        SCOPED_TRACE(Describe(c.Small));
        std::vector<TMask> expected = Expected(GetParam(), i);
        std::sort(expected.begin(), expected.end());

        std::vector<TMask> found;
        const TEnd end = EnumerateExtensions(
            c.Graph, GetParam().Semantics, control, [&found](const TExtension& extension) {
                EXPECT_TRUE(std::is_sorted(extension.begin(), extension.end()));
                found.push_back(MaskOf(extension));
                return true;
            });
        EXPECT_EQ(end, TEnd::Complete);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected); // and so each once

        const TCount count = CountExtensions(c.Graph, GetParam().Semantics, control);
        EXPECT_EQ(count.Count, expected.size());

        const TSomeExtension some = SomeExtension(c.Graph, GetParam().Semantics, control);
        ASSERT_EQ(some.Extension.has_value(), !expected.empty());
        if (some.Extension) {
            EXPECT_TRUE(
                std::binary_search(expected.begin(), expected.end(), MaskOf(*some.Extension)));
        }
    }
}

// Every argument of `c`, credulously and sceptically, against `extensions`.
void ExpectDecisions(const TCase& c, TSemantics semantics, const std::vector<TMask>& extensions) {
    const TRunControl control;
    const std::set<TMask> isExtension(extensions.begin(), extensions.end());
    for (int arg = 0; arg < c.Small.Count; ++arg) {
        SCOPED_TRACE("argument " + std::to_string(arg));
        const bool inSome = std::any_of(extensions.begin(), extensions.end(),
                                        [arg](TMask e) { return reference::Has(e, arg); });
        const bool inAll = std::all_of(extensions.begin(), extensions.end(),
                                       [arg](TMask e) { return reference::Has(e, arg); });

        const TDecision credulous =
            Credulous(c.Graph, semantics, static_cast<std::uint32_t>(arg), control);
        EXPECT_EQ(credulous.End, TEnd::Complete);
        EXPECT_EQ(credulous.Accepted, inSome);
        if (credulous.Accepted) {
            ASSERT_TRUE(credulous.Witness.has_value());
            EXPECT_TRUE(isExtension.count(MaskOf(*credulous.Witness)));
            EXPECT_TRUE(reference::Has(MaskOf(*credulous.Witness), arg));
        }

        const TDecision sceptical =
            Sceptical(c.Graph, semantics, static_cast<std::uint32_t>(arg), control);
        EXPECT_EQ(sceptical.End, TEnd::Complete);
        EXPECT_EQ(sceptical.Accepted, inAll);
        if (!sceptical.Accepted) {
            ASSERT_TRUE(sceptical.Witness.has_value());
            EXPECT_TRUE(isExtension.count(MaskOf(*sceptical.Witness)));
            EXPECT_FALSE(reference::Has(MaskOf(*sceptical.Witness), arg));
        }
    }
}

TEST_P(SolverAgainstDefinitions, decides_every_argument_with_witnesses_of_the_semantics) {
    for (std::size_t i = 0; i < Cases().size(); ++i) {
        SCOPED_TRACE(Describe(Cases()[i].Small));
        ExpectDecisions(Cases()[i], GetParam().Semantics, Expected(GetParam(), i));
    }
}

INSTANTIATE_TEST_SUITE_P(EverySemantics, SolverAgainstDefinitions, testing::ValuesIn(kSemantics),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Sparse rings where each argument attacks one or two of the next ones, in
// either direction, with a few self-attacks and links across, and no stable
// extension: the stage extensions are then those of many rounds of range
// growth, where a set gives up members for a larger range.
TEST(SolverCases, decides_stage_where_there_is_no_stable_extension) {
    std::mt19937 random(1231);
    int tried = 0;
    while (tried < 150) {
        const int count = std::uniform_int_distribution<>(6, 12)(random);
        std::vector<std::pair<int, int>> attacks;
        for (int a = 0; a < count; ++a)
            for (int step = 1; step <= 2; ++step) {
                if (!std::bernoulli_distribution(step == 1 ? 0.9 : 0.5)(random))
                    continue;
                const int b = (a + step) % count;
                if (std::bernoulli_distribution(0.5)(random))
                    attacks.emplace_back(a, b);
                else
                    attacks.emplace_back(b, a);
            }
        if (std::bernoulli_distribution(0.5)(random)) {
            const int a = std::uniform_int_distribution<>(0, count - 1)(random);
            attacks.emplace_back(a, a);
        }
        if (std::bernoulli_distribution(0.5)(random))
            attacks.emplace_back(std::uniform_int_distribution<>(0, count - 1)(random),
                                 std::uniform_int_distribution<>(0, count - 1)(random));
        const TCase c = MakeCase(count, attacks);
        if (!reference::StableRef(c.Small).empty())
            continue;
        ++tried;
        SCOPED_TRACE(Describe(c.Small));
        std::vector<TMask> expected = reference::StageRef(c.Small);
        ExpectDecisions(c, TSemantics::Stage, expected);
        std::sort(expected.begin(), expected.end());
        std::vector<TMask> found;
        EnumerateExtensions(c.Graph, TSemantics::Stage, TRunControl(),
                            [&found](const TExtension& extension) {
                                found.push_back(MaskOf(extension));
                                return true;
                            });
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
    }
}

// Frameworks whose answers are known by heart, where the semantics differ.
TEST(SolverCases, semantics_part_where_the_definitions_say) {
    const TRunControl control;
    auto all = [&](const TCase& c, TSemantics semantics) {
        std::vector<TMask> found;
        EnumerateExtensions(c.Graph, semantics, control, [&found](const TExtension& e) {
            found.push_back(MaskOf(e));
            return true;
        });
        std::sort(found.begin(), found.end());
        return found;
    };
    // 0 and 1 attack each other, 1 attacks 2, 2 attacks itself: {0} is
    // preferred but not stable, {1} is both; only {1} is semi-stable.
    const TCase semiStable = MakeCase(3, {{0, 1}, {1, 0}, {1, 2}, {2, 2}});
    EXPECT_EQ(all(semiStable, TSemantics::Preferred), (std::vector<TMask>{0b001, 0b010}));
    EXPECT_EQ(all(semiStable, TSemantics::Stable), (std::vector<TMask>{0b010}));
    EXPECT_EQ(all(semiStable, TSemantics::SemiStable), (std::vector<TMask>{0b010}));
    EXPECT_EQ(all(semiStable, TSemantics::Ideal), (std::vector<TMask>{0}));

    // An odd cycle of three: only the empty complete extension, no stable
    // one, and stage extensions that are not admissible.
    const TCase odd = MakeCase(3, {{0, 1}, {1, 2}, {2, 0}});
    EXPECT_EQ(all(odd, TSemantics::Complete), (std::vector<TMask>{0}));
    EXPECT_EQ(all(odd, TSemantics::Stable), (std::vector<TMask>{}));
    EXPECT_EQ(all(odd, TSemantics::Stage), (std::vector<TMask>{0b001, 0b010, 0b100}));

    // The ideal extension can be larger than the grounded one: 0 and 1
    // attack each other, 1 attacks itself, and 1 attacks 2. Only {0, 2} is
    // preferred, and it is admissible, but propagation decides nothing.
    const TCase ideal = MakeCase(3, {{0, 1}, {1, 0}, {1, 1}, {1, 2}});
    EXPECT_EQ(all(ideal, TSemantics::Grounded), (std::vector<TMask>{0}));
    EXPECT_EQ(all(ideal, TSemantics::Ideal), (std::vector<TMask>{0b101}));

    // Semi-stable is stricter than preferred there, so the eager extension
    // {1} is larger than the ideal one.
    EXPECT_EQ(all(semiStable, TSemantics::Eager), (std::vector<TMask>{0b010}));

    // The odd cycle of three: three CF2 and stage2 extensions, one argument
    // each, though no admissible set but the empty one.
    EXPECT_EQ(all(odd, TSemantics::CF2), (std::vector<TMask>{0b001, 0b010, 0b100}));
    EXPECT_EQ(all(odd, TSemantics::Stage2), (std::vector<TMask>{0b001, 0b010, 0b100}));
    EXPECT_EQ(all(odd, TSemantics::Admissible), (std::vector<TMask>{0}));

    // The cycle feeding an argument: a -> b -> c -> a, c -> d. CF2 goes
    // through the cycle first; d joins wherever c is out: {a, d}, {b, d},
    // {c}. They are the naive and the stage sets too: no range of the
    // three lies in another's.
    const TCase feeding = MakeCase(4, {{0, 1}, {1, 2}, {2, 0}, {2, 3}});
    EXPECT_EQ(all(feeding, TSemantics::CF2), (std::vector<TMask>{0b0100, 0b1001, 0b1010}));
    EXPECT_EQ(all(feeding, TSemantics::Stage2), (std::vector<TMask>{0b0100, 0b1001, 0b1010}));
    EXPECT_EQ(all(feeding, TSemantics::Stage), (std::vector<TMask>{0b0100, 0b1001, 0b1010}));

    // One component where naive and stage part: a <-> b, b -> c, c -> a.
    // Each argument alone is naive, so CF2 has three extensions; only {b}
    // covers all three arguments, the one stage2 extension.
    const TCase strong = MakeCase(3, {{0, 1}, {1, 0}, {1, 2}, {2, 0}});
    EXPECT_EQ(all(strong, TSemantics::CF2), (std::vector<TMask>{0b001, 0b010, 0b100}));
    EXPECT_EQ(all(strong, TSemantics::Stage2), (std::vector<TMask>{0b010}));

    // A later component restricted so that it splits: a -> b, b <-> c,
    // c -> d, d -> b. {a} first; b is then out, and what is left of the
    // cycle of b, c and d is c -> d, two components: c, then d attacked.
    // Of the naive sets {b}, {a, c} and {a, d}, only {a, c} is CF2.
    const TCase split = MakeCase(4, {{0, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 1}});
    EXPECT_EQ(all(split, TSemantics::CF2), (std::vector<TMask>{0b0101}));
    EXPECT_EQ(all(split, TSemantics::Naive), (std::vector<TMask>{0b0010, 0b0101, 0b1001}));

    // No arguments: one empty extension everywhere.
    const TCase empty = MakeCase(0, {});
    for (const TSemanticsCase& s : kSemantics)
        EXPECT_EQ(all(empty, s.Semantics), (std::vector<TMask>{0})) << s.Name;
}

TEST(SolverCases, a_stop_request_ends_every_search_as_stopped) {
    std::atomic<bool> stop{true};
    const TRunControl control(&stop, nullptr);
    // Even cycles of two: nothing decided by propagation.
    std::vector<std::pair<int, int>> attacks;
    for (int a = 0; a < 12; a += 2) {
        attacks.emplace_back(a, a + 1);
        attacks.emplace_back(a + 1, a);
    }
    const TCase cycles = MakeCase(12, attacks);
    // Which tasks search at all: counting a semantics of one extension is no
    // search, nor is deciding what the definitions settle at once.
    const struct {
        TSemantics Semantics;
        bool Count, Credulous, Sceptical;
    } searches[] = {
        {TSemantics::Complete, true, true, false},
        {TSemantics::Preferred, true, true, true},
        {TSemantics::Stable, true, true, true},
        {TSemantics::SemiStable, true, true, true},
        {TSemantics::Stage, true, true, true},
        {TSemantics::Ideal, false, true, true},
        {TSemantics::ConflictFree, true, false, false},
        {TSemantics::Admissible, true, true, false},
        {TSemantics::Naive, true, false, false},
        {TSemantics::Eager, false, true, true},
        {TSemantics::CF2, true, true, true},
        {TSemantics::Stage2, true, true, true},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(static_cast<int>(s.Semantics));
        EXPECT_EQ(CountExtensions(cycles.Graph, s.Semantics, control).End == TEnd::Stopped,
                  s.Count);
        EXPECT_EQ(Credulous(cycles.Graph, s.Semantics, 0, control).End == TEnd::Stopped,
                  s.Credulous);
        EXPECT_EQ(Sceptical(cycles.Graph, s.Semantics, 3, control).End == TEnd::Stopped,
                  s.Sceptical);
        EXPECT_EQ(SomeExtension(cycles.Graph, s.Semantics, control).End, TEnd::Stopped);
    }
}

// 20,000 disjoint mutual attacks beside a, b with a <-> b and b attacking
// itself: the ideal extension is {a} (grounded decides nothing). Asking
// about the pairs' arguments one at a time takes minutes; the search must
// see them all in a few models, long before the stop a watcher sends.
TEST(SolverCases, finds_the_ideal_extension_of_many_parts_in_a_few_models) {
    constexpr std::uint32_t kPairs = 20000;
    std::vector<std::vector<std::uint32_t>> attackers(2 * kPairs + 2);
    for (std::uint32_t a = 0; a < 2 * kPairs; a += 2) {
        attackers[a].push_back(a + 1);
        attackers[a + 1].push_back(a);
    }
    const std::uint32_t a = 2 * kPairs;
    const std::uint32_t b = a + 1;
    attackers[a] = {b};
    attackers[b] = {a, b};
    const TArgGraph graph(attackers);

    TStopAfter stopper(std::chrono::seconds(30));
    const TRunControl& control = stopper.Control();
    const TSomeExtension ideal = SomeExtension(graph, TSemantics::Ideal, control);
    const TDecision inA = Credulous(graph, TSemantics::Ideal, a, control);
    const TDecision inPair = Sceptical(graph, TSemantics::Ideal, 6, control);
    stopper.Finish();

    EXPECT_EQ(ideal.End, TEnd::Complete);
    EXPECT_EQ(ideal.Extension, (TExtension{a}));
    EXPECT_EQ(inA.End, TEnd::Complete);
    EXPECT_TRUE(inA.Accepted);
    EXPECT_EQ(inPair.End, TEnd::Complete);
    EXPECT_FALSE(inPair.Accepted);
}

// A hub h in mutual attack with 40,000 arguments, attacking 50
// self-attacking ones besides, and one more self-attacking argument
// alone: no stable extension, and {h} is the one stage extension. Asking
// whether one of the hub's partners is in a stage extension grows sets
// that hold the partners, and each self-attacking argument left outside
// their range asks again whether h could join; that question must not
// cost the square of h's attacks, or the answer comes long after the stop
// a watcher sends.
TEST(SolverCases, decides_stage_acceptance_beside_an_argument_of_many_attacks) {
    constexpr std::uint32_t kPartners = 40000;
    constexpr std::uint32_t kOutside = 50;
    const std::uint32_t hub = 0;
    std::vector<std::vector<std::uint32_t>> attackers(1 + kPartners + kOutside + 1);
    for (std::uint32_t partner = 1; partner <= kPartners; ++partner) {
        attackers[partner].push_back(hub);
        attackers[hub].push_back(partner);
    }
    for (std::uint32_t outside = kPartners + 1; outside <= kPartners + kOutside; ++outside)
        attackers[outside] = {hub, outside};
    attackers.back() = {static_cast<std::uint32_t>(attackers.size() - 1)};
    const TArgGraph graph(attackers);

    TStopAfter stopper(std::chrono::seconds(5));
    const TRunControl& control = stopper.Control();
    const TDecision partner = Credulous(graph, TSemantics::Stage, 1, control);
    const TDecision hubIn = Sceptical(graph, TSemantics::Stage, hub, control);
    stopper.Finish();

    EXPECT_EQ(partner.End, TEnd::Complete);
    EXPECT_FALSE(partner.Accepted);
    EXPECT_EQ(hubIn.End, TEnd::Complete);
    EXPECT_TRUE(hubIn.Accepted);
}

// A chain of 30,000 arguments is as many components of one argument, each
// upstream of the next, and a chain of 15,000 mutual attacks, each pair
// attacking the one below, as many of two: a decision at the foot goes
// through all of them, and must not keep what they attack once per
// component (quadratic: 3.5 GB for the first, and far past the stop; 0.6 GB
// for the second, whose components keep a solver each, some 90 MB).
TEST(SolverCases, decides_cf2_and_stage2_at_the_foot_of_a_long_chain) {
    constexpr std::uint32_t kLength = 30000;
    std::vector<std::vector<std::uint32_t>> single(kLength);
    for (std::uint32_t arg = 0; arg + 1 < kLength; ++arg)
        single[arg] = {arg + 1};
#if defined(VELMORA_SANITIZED_ALLOCATOR)
    // The sanitizers make a solver for each pair many times slower, and
    // the memory is not measured under them.
    constexpr std::uint32_t kPairsLength = 6000;
#else
    constexpr std::uint32_t kPairsLength = kLength;
#endif
    // Pair i is 2i and 2i + 1; 2i + 3 attacks 2i.
    std::vector<std::vector<std::uint32_t>> pairs(kPairsLength);
    for (std::uint32_t arg = 0; arg < kPairsLength; arg += 2) {
        pairs[arg] = {arg + 1};
        pairs[arg + 1] = {arg};
        if (arg + 3 < kPairsLength)
            pairs[arg].push_back(arg + 3);
    }
    const TArgGraph chain(single);
    const TArgGraph pairChain(pairs);
    const bool measured = test::ResidentIsHeldMemory() && test::ResetPeakResident();
    const std::size_t before = test::PeakResidentBytes().value_or(0);

    // Linear work ends within about 1.5 s alone; the stop is only there to
    // end work that grows with the square of the chain, well past a load's
    // slowing (the peak below tells that work apart too).
    TStopAfter stopper(std::chrono::seconds(30));
    const TRunControl& control = stopper.Control();
    // The chain's last argument is unattacked: every second one from it is
    // IN. Argument 0 at the foot of the pairs is IN where 3 is not, and OUT
    // where 1 is IN.
    struct TCase {
        const TArgGraph& Graph;
        TSemantics Semantics;
        bool Sceptical;
        std::uint32_t Arg;
        bool Accepted;
    };
    const TCase cases[] = {
        {chain, TSemantics::CF2, false, 0, false},
        {chain, TSemantics::CF2, true, 1, true},
        {chain, TSemantics::Stage2, false, 1, true},
        {chain, TSemantics::Stage2, true, 0, false},
        {pairChain, TSemantics::CF2, false, 0, true},
        {pairChain, TSemantics::CF2, true, 0, false},
        {pairChain, TSemantics::Stage2, false, 0, true},
        {pairChain, TSemantics::Stage2, true, 1, false},
    };
    std::vector<TDecision> decisions;
    for (const TCase& c : cases)
        decisions.push_back(c.Sceptical ? Sceptical(c.Graph, c.Semantics, c.Arg, control)
                                        : Credulous(c.Graph, c.Semantics, c.Arg, control));
    stopper.Finish();

    for (std::size_t i = 0; i < decisions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(decisions[i].End, TEnd::Complete);
        EXPECT_EQ(decisions[i].Accepted, cases[i].Accepted);
    }
    if (measured) {
        EXPECT_LT(test::PeakResidentBytes().value_or(0), before + (std::size_t{256} << 20));
    }
}

// Disjoint copies of the small random frameworks, more arguments than one
// group of components holds: each semantics that splits over components
// gives exactly the combinations of the definitions' extensions of the
// parts, each with the ids shifted to where its part lies.
TEST(SolverCases, combines_the_extensions_of_disjoint_parts) {
    const TRunControl control;
    for (const TSemanticsCase& s : kSemantics) {
        if (s.Semantics == TSemantics::Grounded || s.Semantics == TSemantics::Ideal ||
            s.Semantics == TSemantics::Eager)
            continue; // one extension
        SCOPED_TRACE(s.Name);
        // The complete-based semantics split what the grounded labelling
        // leaves UNDEC, the others the whole graph.
        const bool onGrounded =
            s.Semantics == TSemantics::Complete || s.Semantics == TSemantics::Preferred ||
            s.Semantics == TSemantics::Stable || s.Semantics == TSemantics::SemiStable;
        std::mt19937 random(7);
        for (int round = 0; round < 12; ++round) {
            std::vector<std::vector<std::uint32_t>> attackers;
            std::vector<std::vector<TExtension>> expected{{}}; // the combinations so far
            std::uint32_t undecided = 0;
            std::size_t pick = 0;
            while ((onGrounded ? undecided : attackers.size()) < 200) {
                // Odd rounds often repeat a part: parts of one shape are
                // solved once.
                if (round % 2 == 0 || random() % 2 == 0)
                    pick = random() % Cases().size();
                const TCase& c = Cases()[pick];
                const std::vector<TMask>& part = Expected(s, pick);
                if (expected.size() * part.size() > 300 || (part.empty() && round % 4 != 0))
                    continue;
                const std::uint32_t offset = AppendPart(attackers, c.Small);
                const std::vector<TMask> grounded = reference::GroundedRef(c.Small);
                for (int a = 0; a < c.Small.Count; ++a)
                    if (!reference::Has(grounded[0], a) &&
                        !reference::Has(reference::Attacked(c.Small, grounded[0]), a))
                        ++undecided;
                std::vector<std::vector<TExtension>> combined;
                for (const auto& before : expected)
                    for (TMask mask : part) {
                        std::vector<TExtension> next = before;
                        next.emplace_back();
                        for (int a = 0; a < c.Small.Count; ++a)
                            if (reference::Has(mask, a))
                                next.back().push_back(offset + static_cast<std::uint32_t>(a));
                        combined.push_back(std::move(next));
                    }
                expected = std::move(combined);
            }
            std::vector<TExtension> want;
            for (const auto& parts : expected) {
                TExtension all;
                for (const TExtension& p : parts)
                    all.insert(all.end(), p.begin(), p.end());
                want.push_back(all);
            }
            std::sort(want.begin(), want.end());

            const TArgGraph graph(attackers);
            std::vector<TExtension> found;
            EXPECT_EQ(EnumerateExtensions(graph, s.Semantics, control,
                                          [&found](const TExtension& extension) {
                                              found.push_back(extension);
                                              return true;
                                          }),
                      TEnd::Complete);
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, want) << "round " << round;
            EXPECT_EQ(CountExtensions(graph, s.Semantics, control).Count, want.size());

            // A sink that takes few still gets as many as it asks for, each one
            // of them.
            for (std::size_t most : {std::size_t{1}, std::size_t{7}}) {
                std::vector<TExtension> few;
                EnumerateExtensions(
                    graph, s.Semantics, control,
                    [&](const TExtension& extension) {
                        few.push_back(extension);
                        return few.size() < most;
                    },
                    most);
                EXPECT_EQ(few.size(), std::min(most, want.size()));
                for (const TExtension& extension : few)
                    EXPECT_TRUE(std::binary_search(want.begin(), want.end(), extension));
            }
        }
    }
}

TEST(SolverCases, lists_the_first_of_very_many_combinations_at_once) {
    // 3,000 disjoint mutual attacks: 2^3000 preferred extensions, of which
    // a list takes a thousand; each holds one of every pair.
    std::vector<std::vector<std::uint32_t>> attackers(6000);
    for (std::uint32_t a = 0; a < 6000; a += 2) {
        attackers[a].push_back(a + 1);
        attackers[a + 1].push_back(a);
    }
    const TArgGraph graph(attackers);
    const TRunControl control;
    std::set<TExtension> listed;
    EXPECT_EQ(EnumerateExtensions(
                  graph, TSemantics::Preferred, control,
                  [&](const TExtension& extension) {
                      EXPECT_EQ(extension.size(), 3000U);
                      for (std::uint32_t a = 0; a < 6000; a += 2)
                          EXPECT_NE(std::binary_search(extension.begin(), extension.end(), a),
                                    std::binary_search(extension.begin(), extension.end(), a + 1));
                      listed.insert(extension);
                      return listed.size() < 1000;
                  },
                  1000),
              TEnd::Complete);
    EXPECT_EQ(listed.size(), 1000U);
}

TEST(SolverCases, counts_beyond_what_a_list_could_hold) {
    // 14 disjoint mutual attacks: 2^14 stable extensions.
    std::vector<std::vector<std::uint32_t>> attackers(28);
    for (std::uint32_t a = 0; a < 28; a += 2) {
        attackers[a].push_back(a + 1);
        attackers[a + 1].push_back(a);
    }
    const TArgGraph graph(attackers);
    const TRunControl control;
    EXPECT_EQ(CountExtensions(graph, TSemantics::Stable, control).Count, 1U << 14);
    EXPECT_TRUE(Sceptical(graph, TSemantics::Preferred, 7, control).Witness.has_value());
}

// Disjoint copies of up to 60 small random frameworks, far more extensions
// than could be listed: each count is the product of what trying every set
// of each part gives, exactly.
TEST(SolverCases, counts_the_product_of_the_parts_exactly) {
    const TRunControl control;
    for (const TSemanticsCase& s : kSemantics) {
        SCOPED_TRACE(s.Name);
        std::mt19937 random(11);
        for (int round = 0; round < 8; ++round) {
            std::vector<std::vector<std::uint32_t>> attackers;
            mpz_class expected = 1; // GMP itself, not the engine's count
            const std::size_t parts = 20 + random() % 41;
            for (std::size_t p = 0; p < parts; ++p) {
                const std::size_t pick = random() % Cases().size();
                const TCase& c = Cases()[pick];
                const std::size_t count = Expected(s, pick).size();
                if (count == 0 && round % 4 != 0)
                    continue; // most rounds keep a count above zero
                expected *= static_cast<unsigned long>(count);
                AppendPart(attackers, c.Small);
            }
            const TCount count = CountExtensions(TArgGraph(attackers), s.Semantics, control);
            EXPECT_EQ(count.End, TEnd::Complete);
            EXPECT_EQ(count.Count.Decimal(), expected.get_str()) << "round " << round;
        }
    }
}

mpz_class Power(unsigned long base, unsigned long exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), base, exponent);
    return power;
}

TEST(SolverCases, counts_past_every_machine_integer) {
    // 100 disjoint mutual attacks, the first pair decided by an unattacked
    // argument that attacks one side of it: 99 open pairs.
    std::vector<std::vector<std::uint32_t>> pairs(201);
    for (std::uint32_t a = 0; a < 200; a += 2) {
        pairs[a].push_back(a + 1);
        pairs[a + 1].push_back(a);
    }
    pairs[0].push_back(200);
    // With an odd cycle of three, which has no stable extension and three
    // stage ones, and an argument that attacks itself.
    std::vector<std::vector<std::uint32_t>> odd = pairs;
    odd.push_back({203});
    odd.push_back({201});
    odd.push_back({202});
    odd.push_back({204});
    const TArgGraph pairGraph(pairs);
    const TArgGraph oddGraph(odd);
    const struct {
        const TArgGraph* Graph;
        TSemantics Semantics;
        mpz_class Count;
    } cases[] = {
        {&pairGraph, TSemantics::Complete, Power(3, 99)},
        {&pairGraph, TSemantics::Preferred, Power(2, 99)},
        {&pairGraph, TSemantics::Stable, Power(2, 99)},
        {&pairGraph, TSemantics::SemiStable, Power(2, 99)},
        {&pairGraph, TSemantics::Stage, Power(2, 99)},
        {&pairGraph, TSemantics::Grounded, 1},
        {&pairGraph, TSemantics::Ideal, 1},
        {&oddGraph, TSemantics::Complete, Power(3, 99)},
        {&oddGraph, TSemantics::Preferred, Power(2, 99)},
        {&oddGraph, TSemantics::Stable, 0},
        {&oddGraph, TSemantics::SemiStable, Power(2, 99)},
        {&oddGraph, TSemantics::Stage, 3 * Power(2, 99)},
        // Each open pair: {}, {a}, {b} conflict-free and admissible, {a},
        // {b} naive, CF2 and stage2. The decided pair with its attacker:
        // five conflict-free sets, four admissible, two naive, and one CF2
        // and stage2 extension (the attacker and the side it leaves
        // unattacked). The odd cycle: four conflict-free sets, one
        // admissible, three naive, CF2 and stage2; the self-attacking
        // argument is in none.
        {&pairGraph, TSemantics::ConflictFree, 5 * Power(3, 99)},
        {&pairGraph, TSemantics::Admissible, 4 * Power(3, 99)},
        {&pairGraph, TSemantics::Naive, Power(2, 100)},
        {&pairGraph, TSemantics::CF2, Power(2, 99)},
        {&pairGraph, TSemantics::Stage2, Power(2, 99)},
        {&pairGraph, TSemantics::Eager, 1},
        {&oddGraph, TSemantics::ConflictFree, 20 * Power(3, 99)},
        {&oddGraph, TSemantics::Admissible, 4 * Power(3, 99)},
        {&oddGraph, TSemantics::Naive, 3 * Power(2, 100)},
        {&oddGraph, TSemantics::CF2, 3 * Power(2, 99)},
        {&oddGraph, TSemantics::Stage2, 3 * Power(2, 99)},
    };
    const TRunControl control;
    for (const auto& c : cases) {
        const TCount count = CountExtensions(*c.Graph, c.Semantics, control);
        EXPECT_EQ(count.End, TEnd::Complete);
        EXPECT_EQ(count.Count.Decimal(), c.Count.get_str())
            << (c.Graph == &pairGraph ? "pairs, " : "pairs and odd cycle, ") << "semantics "
            << static_cast<int>(c.Semantics);
    }
}

// What an answer lacks is a count less what it lists, past 64 bits too.
TEST(SolverCounts, TakeAwayExactly) {
    TBigCount count = TBigCount::Power(2, 70);
    count -= 3;
    EXPECT_EQ(count.Decimal(), mpz_class(Power(2, 70) - 3).get_str());
    TBigCount small = 5;
    small -= 5;
    EXPECT_EQ(small, TBigCount(0));
}

// Each set checked on its own is an extension exactly when the definitions
// say so: every set of the frameworks of up to 9 arguments, for each
// semantics a check can be asked of.
TEST(ExtensionCheck, tells_every_set_as_the_definitions_do) {
    const TRunControl control;
    const TSemanticsCase* checked[] = {&kSemantics[1], &kSemantics[2], &kSemantics[3],
                                       &kSemantics[4]};
    for (const TCase& c : Cases()) {
        if (c.Small.Count > 9)
            continue;
        SCOPED_TRACE(Describe(c.Small));
        for (const TSemanticsCase* semantics : checked) {
            const std::vector<TMask> extensions = semantics->Reference(c.Small);
            TExtensionCheck check(c.Graph, semantics->Semantics, control);
            for (TMask set = 0; set < (TMask{1} << c.Small.Count); ++set) {
                TExtension members;
                for (int a = 0; a < c.Small.Count; ++a)
                    if (reference::Has(set, a))
                        members.push_back(static_cast<std::uint32_t>(a));
                const bool expected =
                    std::find(extensions.begin(), extensions.end(), set) != extensions.end();
                EXPECT_EQ(check.IsExtension(members), std::optional<bool>(expected))
                    << semantics->Name << " set " << set;
            }
        }
    }
}

// A stopped check has no answer rather than a wrong one.
TEST(ExtensionCheck, gives_no_answer_once_stopped) {
    const TCase& c = Cases()[20];
    std::atomic<bool> stop{true};
    const TRunControl control(&stop, nullptr);
    TExtensionCheck check(c.Graph, TSemantics::Preferred, control);
    EXPECT_EQ(check.IsExtension({}), std::nullopt);
}

} // namespace
} // namespace velmora
