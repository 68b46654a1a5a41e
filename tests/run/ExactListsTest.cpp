// The SAT engine in the analysis run: where a limit cut the dialectical
// search its lists stand in for the search's, after a depth cut they check
// every listed labeling, a stop keeps what the engine had, and where the
// search completes both agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Pane.h"
#include "base/RunControl.h"
#include "model/Framework.h"
#include "model/NameSet.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "run/ExactExtensions.h"
#include "run/RunSummary.h"
#include "solver/ArgGraph.h"
#include "solver/Tasks.h"
#include "support/HostileTheories.h"
#include "support/RunText.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

using test::PaneLines;

std::size_t CountOf(const PaneLines& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

bool StartsSome(const PaneLines& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.starts_with(prefix); });
}

// The labeling lines under `heading`, up to the empty line after them.
PaneLines ListUnder(const PaneLines& lines, const std::string& heading) {
    PaneLines list;
    auto at = std::find(lines.begin(), lines.end(), heading);
    if (at == lines.end())
        return list;
    for (++at; at != lines.end() && !at->empty(); ++at)
        list.push_back(*at);
    return list;
}

std::string Chain(int attacks) {
    std::string text;
    for (int i = 0; i < attacks; ++i)
        text += "x" + std::to_string(i) + " x" + std::to_string(i + 1) + ", ";
    return text;
}

TEST(ExactLists, a_depth_cut_marks_every_listed_labeling_that_is_no_extension) {
    // A chain of 101 at the default depth lists two preferred extensions;
    // only the one of x0, x2, ..., x100 is true.
    TTheory theory("C");
    auto run = test::RunReport(theory, Chain(100));
    ASSERT_GT(run.Outcome.Cuts(TLimit::Depth), 0u);
    for (const char* heading :
         {"Preferred extensions", "Semi-stable extensions", "Stable extensions"}) {
        const PaneLines list = ListUnder(run.Extensions, heading);
        ASSERT_EQ(list.size(), 3u) << heading; // two labelings and one mark
        EXPECT_TRUE(list[0].starts_with("  x0 x10 x100 x12")) << list[0];
        EXPECT_TRUE(list[1].starts_with("  x1 ")) << list[1];
        EXPECT_TRUE(list[2].starts_with("^ not a ")) << list[2];
    }
    EXPECT_TRUE(run.Outcome.Checked);
    for (const TExtensionList* list :
         {&run.Outcome.Preferred, &run.Outcome.SemiStable, &run.Outcome.Stable}) {
        EXPECT_EQ(list->Confirmed(), 1u);
        EXPECT_EQ(list->Refuted(), 1u);
    }
    EXPECT_EQ(Summarize(run.Outcome)
                  .Text.find("Extensions: 1 preferred, 1 semi-stable, 1 stable "
                             "confirmed directly from the attacks, and 3 more "
                             "listed that are none"),
              0u);

    // A theory the search completes has no marks and no check.
    auto complete = test::RunReport(theory, Chain(10));
    EXPECT_FALSE(complete.Outcome.Checked);
    EXPECT_FALSE(StartsSome(complete.Extensions, "^"));
}

TEST(ExactLists, a_search_cut_by_the_defence_bound_gives_way_to_the_attacks) {
    // Grounded decides everything: b, c and the y and z arguments IN. With a
    // combination bound of 1 the search lists two labelings, one false.
    TTheory theory("C");
    TRunInput input;
    input.Lines = test::Lines("a b, b x1 x2, c a, x1 y1 y2, x2 z1 z2");
    input.CombinationBound = 1;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    const TRunOutcome outcome = RunAnalysis(theory, input, panes);
    ASSERT_GT(outcome.Cuts(TLimit::Combinations), 0u);
    EXPECT_TRUE(outcome.ExactExtensions());
    const PaneLines lines = test::WithoutTimings(extensions.Lines);
    EXPECT_EQ(CountOf(lines, "The extensions below were computed directly from the attacks, "
                             "because a limit cut the dialectical search."),
              1u);
    for (const char* heading :
         {"Preferred extensions", "Semi-stable extensions", "Stable extensions"})
        EXPECT_EQ(ListUnder(lines, heading), PaneLines{"  b c y1 y2 z1 z2 (a x1 x2)"}) << heading;
}

TEST(ExactLists, a_stop_keeps_the_lists_the_engine_had) {
    // A chain of 3000 searched to a great depth takes seconds of options;
    // the engine has its one extension at once.
    TTheory theory("C");
    TRunInput input;
    input.Lines = test::Lines(Chain(3000));
    input.Depth = 100000;
    input.ShowTrace = false;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    std::atomic<bool> stop{false};
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    const TRunOutcome outcome = RunAnalysis(theory, input, panes, TRunControl(&stop, nullptr));
    stopper.join();
    ASSERT_TRUE(outcome.Stopped());
    EXPECT_TRUE(outcome.ExactExtensions());
    EXPECT_EQ(CountOf(extensions.Lines, std::string(kRunStoppedLine)), 1u);
    const PaneLines preferred = ListUnder(extensions.Lines, "Preferred extensions");
    ASSERT_EQ(preferred.size(), 1u);
    EXPECT_TRUE(preferred[0].starts_with("  x0 x10 x100 x1000 x1002 ")) << preferred[0];
}

TEST(ExactLists, a_walk_that_would_take_too_long_gives_way_to_the_engine) {
    // Fifteen even cycles whose first arguments all attack c: 31 ambiguous
    // arguments, 2^31 assignments, 2^15 extensions.
    std::string text, hub = "c";
    for (int i = 0; i < 15; ++i) {
        const std::string n = std::to_string(i);
        text += "a" + n + " b" + n + ", b" + n + " a" + n + ", ";
        hub += " a" + n;
    }
    TTheory theory("C");
    auto run = test::RunReport(theory, text + hub);
    EXPECT_TRUE(run.Outcome.ExactExtensions());
    EXPECT_FALSE(run.Outcome.Stopped());
    EXPECT_TRUE(run.Outcome.Preferred.Capped);
    EXPECT_EQ(CountOf(run.Extensions,
                      "The extensions below were computed directly from the attacks: deciding "
                      "the 31 dialectically ambiguous arguments one assignment at a time takes "
                      "too long."),
              1u);
    EXPECT_EQ(CountOf(run.Extensions, "The list stops at 1000 extensions: 1,000 of 32,768 shown."),
              3u);
    // The walk's own stop line does not stand above the engine's lists.
    EXPECT_FALSE(StartsSome(run.Extensions, "The computation of the preferred extensions"));
    // In the walk's order: the ambiguous arguments a0, b0, a1, ..., b14, c
    // in theory order, each one OUT setting its bit of the assignment number.
    std::vector<std::string> order;
    for (int i = 0; i < 15; ++i) {
        order.push_back("a" + std::to_string(i));
        order.push_back("b" + std::to_string(i));
    }
    order.emplace_back("c");
    const PaneLines preferred = ListUnder(run.Extensions, "Preferred extensions");
    ASSERT_EQ(preferred.size(), kMaxExactExtensions + 1); // and the line where it stops
    std::uint64_t previous = 0;
    for (std::size_t i = 0; i < kMaxExactExtensions; ++i) {
        const std::string& line = preferred[i];
        const std::string out = line.substr(line.find('(') + 1);
        std::uint64_t number = 0;
        for (std::size_t bit = 0; bit < order.size(); ++bit)
            if ((" " + out.substr(0, out.size() - 1) + " ").find(" " + order[bit] + " ") !=
                std::string::npos)
                number |= std::uint64_t{1} << bit;
        EXPECT_LE(previous, number) << line;
        previous = number;
    }
    const std::set<std::string> unique(preferred.begin(), preferred.end());
    EXPECT_EQ(unique.size(), preferred.size());
}

// A pane that notes when the run offers a preview of its lines.
class TPreviewLog final : public Pane {
public:
    void Clear() override { Lines.Clear(); }
    void Append(std::string_view line) override { Lines.Append(line); }
    std::size_t Count() const override { return Lines.Count(); }
    const std::string& Line(std::size_t index) const override { return Lines.Line(index); }
    void Preview(std::vector<std::string> lines) override {
        std::lock_guard<std::mutex> guard(Lock);
        Previews.push_back(std::move(lines));
        if (!Offered)
            Offered = std::chrono::steady_clock::now();
    }

    MemoryPane Lines;
    std::mutex Lock;
    std::vector<std::vector<std::string>> Previews;
    std::optional<std::chrono::steady_clock::time_point> Offered;
};

TEST(ExactLists, the_engine_offers_its_lists_while_the_search_goes_on) {
    TTheory theory("C");
    TRunInput input;
    input.Lines = test::Lines(test::RandomFramework());
    input.ShowTrace = false;
    MemoryPane rephrased, trace, options;
    TPreviewLog extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    std::atomic<bool> stop{false};
    const auto start = std::chrono::steady_clock::now();
    std::thread stopper([&] {
        // The search goes on for many seconds: stop it once the preview
        // came, or after ten seconds.
        for (int i = 0; i < 1000 && !stop; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::lock_guard<std::mutex> guard(extensions.Lock);
            if (extensions.Offered)
                stop = true;
        }
        stop = true;
    });
    const TRunOutcome outcome = RunAnalysis(theory, input, panes, TRunControl(&stop, nullptr));
    stopper.join();
    ASSERT_TRUE(outcome.Stopped());
    ASSERT_EQ(extensions.Previews.size(), 1u);
    std::printf("from the start to the engine's lists: %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           *extensions.Offered - start)
                                           .count()));
    const PaneLines& preview = extensions.Previews.front();
    EXPECT_EQ(preview.front(), "Grounded extension");
    EXPECT_EQ(CountOf(preview, std::string(kSearchGoesOnLine)), 1u);
    // The stopped run keeps the same lists, under the line that says why.
    const PaneLines& kept = extensions.Lines.Lines;
    EXPECT_EQ(CountOf(kept, std::string(kSearchGoesOnLine)), 0u);
    EXPECT_EQ(CountOf(kept, std::string(kRunStoppedLine)), 1u);
    EXPECT_TRUE(StartsSome(kept, "The extensions below were computed directly from the attacks, "
                                 "because the dialectical search could not decide "));
    for (const char* heading :
         {"Preferred extensions", "Semi-stable extensions", "Stable extensions"}) {
        EXPECT_FALSE(ListUnder(kept, heading).empty()) << heading;
        EXPECT_EQ(ListUnder(kept, heading), ListUnder(preview, heading)) << heading;
    }
}

TEST(ExactLists, a_search_that_ends_first_offers_no_preview) {
    TTheory theory("C");
    TRunInput input;
    input.Lines = test::Lines(Chain(10));
    MemoryPane rephrased, trace, options;
    TPreviewLog extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    RunAnalysis(theory, input, panes);
    EXPECT_TRUE(extensions.Previews.empty() ||
                CountOf(extensions.Previews.front(), std::string(kSearchGoesOnLine)) == 1);
    EXPECT_EQ(CountOf(extensions.Lines.Lines, std::string(kSearchGoesOnLine)), 0u);
}

// The engine sorts its lists by the ranks that a run gives the theory's
// name classes, or by the names themselves in a theory without them: the
// order is the same either way, for names that differ only in letter case
// or share a long prefix.
TEST(ExactLists, lists_keep_their_order_with_and_without_ranked_names) {
    TTheory theory("C");
    // B, unattacked, and b are one name.
    test::Read(theory, "x10 x9, x9 x10, Ab ab2, ab2 Ab, b a, a B, zz Zy, Zy zz, "
                       "name_long_prefix1 name_long_prefix2, name_long_prefix2 name_long_prefix1");
    auto lists = [&theory] {
        const TRunControl control;
        TExactExtensions exact(theory, control);
        std::vector<std::string> texts;
        if (exact.Wait(std::chrono::steady_clock::time_point::max()) != TEngineEnd::Lists)
            return texts;
        const TExactResult& result = exact.Result();
        for (const TExactList* list : {&result.Preferred, &result.SemiStable, &result.Stable})
            for (const auto& labeling : list->Labelings)
                texts.push_back(labeling->DisplayText());
        return texts;
    };
    ASSERT_TRUE(theory.ClassRanks().empty());
    const std::vector<std::string> unranked = lists();
    ASSERT_EQ(unranked.size(), 3u * 16u);
    ASSERT_TRUE(RankNameClasses(theory, TRunControl()));
    EXPECT_EQ(lists(), unranked);
}

// Where the dialectical search completes without a limit, its grounded,
// preferred, semi-stable and stable extensions are the engine's, on random
// theories with self-attacks and mutual attacks.
TEST(ExactLists, the_engine_agrees_with_every_search_that_completes) {
    std::mt19937 random(15);
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string text = test::SmallRandomTheory(random, 7);
        TTheory theory("C");
        auto run = test::RunReport(theory, text);
        if (ResultsCut(run.Outcome))
            continue;
        ++compared;
        const TRunControl control;
        TExactExtensions exact(theory, control);
        ASSERT_EQ(exact.Wait(std::chrono::steady_clock::time_point::max()), TEngineEnd::Lists);
        const TExactResult* result = &exact.Result();
        auto texts = [](const TExactList& list) {
            std::multiset<std::string> lines;
            for (const auto& labeling : list.Labelings)
                lines.insert("  " + labeling->DisplayText());
            return lines;
        };
        auto listed = [&](const char* heading) {
            PaneLines list = ListUnder(run.Extensions, heading);
            std::erase(list, "  <None>");
            return std::multiset<std::string>(list.begin(), list.end());
        };
        SCOPED_TRACE(text);
        // The grounded extension's IN names, from the engine and as listed.
        const TSomeExtension grounded = SomeExtension(TArgGraph(FrameworkOfTheory(theory)),
                                                      TSemantics::Grounded, TRunControl{});
        ASSERT_TRUE(grounded.Extension.has_value());
        std::vector<std::string> engineIn;
        for (std::uint32_t arg : *grounded.Extension) {
            // The text's last, empty statement names the blank argument,
            // which labelings show as nothing.
            const std::string& name = theory.Args[arg]->Name;
            if (name != " ")
                engineIn.push_back(name.substr(0, name.size() - 1));
        }
        std::sort(engineIn.begin(), engineIn.end());
        const PaneLines groundedList = ListUnder(run.Extensions, "Grounded extension");
        ASSERT_EQ(groundedList.size(), 1u);
        std::vector<std::string> listedIn;
        std::istringstream words(groundedList[0].substr(0, groundedList[0].find('(')));
        for (std::string word; words >> word;)
            if (word != "<Empty>")
                listedIn.push_back(word);
        std::sort(listedIn.begin(), listedIn.end());
        EXPECT_EQ(listedIn, engineIn);
        EXPECT_EQ(listed("Preferred extensions"), texts(result->Preferred));
        EXPECT_EQ(listed("Semi-stable extensions"), texts(result->SemiStable));
        EXPECT_EQ(listed("Stable extensions"), texts(result->Stable));
    }
    EXPECT_GT(compared, 200);
}

} // namespace
} // namespace velmora
