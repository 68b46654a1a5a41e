// Times whole command-line runs of the program ("velmora --report FILE"),
// process start included, on the benchmark families, and prints one table
// row per theory and trace setting: arguments, attacks, wall time (median of
// several runs), peak memory, lines of output and whether a warning was
// written or a limit cut the run.
//
//   macro_bench --velmora PATH [--before PATH] [--runs N] [--timeout SECONDS]
//               [--only TEXT]
//
// A row of several theories (the built-in examples, three seeds of a dense
// framework) shows the slowest of them. At the end it looks for the largest
// dense framework that completes in under ten seconds, growing the number of
// arguments, and times the theories whose defence steps take longest, with
// --before beside an older build.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ChildRun.h"
#include "TheoryFamilies.h"
#include "examples/BuiltInExamples.h"
#include "model/Parser.h"
#include "model/Theory.h"
#include "semantics/Preferred.h"

namespace velmora::bench {
namespace {

// One row: a theory, or several of one kind whose slowest makes the row.
struct TTheoryCase {
    std::string Title;
    std::vector<std::string> Texts;
    std::string Depth = "100";
    bool WithTrace = true; // also time the run with the trace on
};

struct TMeasure {
    double Seconds = 0;
    long PeakKb = 0;
    std::size_t Lines = 0;
    bool Warning = false;
    bool TimedOut = false;
    bool Failed = false;
    bool Cut = false; // exited with the status of a run that a limit cut
};

// Runs the program once on `file` and reads its whole output.
TMeasure RunOnce(const std::string& velmora, const std::string& file, const std::string& depth,
                 bool trace, double timeoutSeconds) {
    TMeasure measure;
    std::vector<std::string> words = {velmora, "--report", file, "--depth", depth};
    if (!trace)
        words.emplace_back("--no-trace");
    std::string line;
    auto endLine = [&] {
        ++measure.Lines;
        if (line == "***" || line == kTooManyAmbiguousLine)
            measure.Warning = true;
        line.clear();
    };
    const TChildRun child =
        RunChild(std::move(words), timeoutSeconds, false, [&](std::string_view got) {
            for (const char c : got) {
                if (c == '\n')
                    endLine();
                else if (line.size() < 256)
                    line += c;
            }
        });
    if (!line.empty())
        endLine();
    if (!child.Started) {
        measure.Failed = true;
        return measure;
    }
    measure.Seconds = child.Seconds;
    measure.PeakKb = child.PeakKb;
    measure.TimedOut = child.TimedOut;
    // Status 3: a limit cut the run, which still wrote its report.
    measure.Cut = !child.ExitedZero && child.ExitStatus == 3;
    measure.Warning = measure.Warning || measure.Cut;
    if (!measure.TimedOut && !child.ExitedZero && !measure.Cut)
        measure.Failed = true;
    return measure;
}

// Several runs, fewer for slow theories; the median time and the largest
// peak memory.
TMeasure Measure(const std::string& velmora, const std::string& file, const std::string& depth,
                 bool trace, int runs, double timeout) {
    std::vector<TMeasure> all;
    all.push_back(RunOnce(velmora, file, depth, trace, timeout));
    if (all[0].TimedOut || all[0].Failed)
        return all[0];
    if (all[0].Seconds > 10)
        runs = 1;
    else if (all[0].Seconds > 2)
        runs = std::min(runs, 3);
    while (static_cast<int>(all.size()) < runs)
        all.push_back(RunOnce(velmora, file, depth, trace, timeout));
    std::vector<double> seconds;
    TMeasure result = all[0];
    for (const auto& m : all) {
        seconds.push_back(m.Seconds);
        result.PeakKb = std::max(result.PeakKb, m.PeakKb);
        result.Failed = result.Failed || m.Failed || m.TimedOut;
    }
    std::sort(seconds.begin(), seconds.end());
    result.Seconds = seconds[seconds.size() / 2];
    return result;
}

std::vector<TTheoryCase> Families() {
    std::vector<TTheoryCase> cases;
    TTheoryCase examples{
        Word("built-in examples (", static_cast<int>(BuiltInExamples().size() / 2)) + ")", {}};
    for (std::size_t i = 1; i < BuiltInExamples().size(); i += 2)
        examples.Texts.push_back(BuiltInExamples()[i] + "\n");
    cases.push_back(examples);
    for (int n : {12, 14, 16, 18, 20}) {
        for (double p : {0.3, 0.5}) {
            char title[64];
            std::snprintf(title, sizeof title, "dense %d, p %.1f (seeds 1-3)", n, p);
            cases.push_back({title, {}});
            for (std::uint64_t seed : {1, 2, 3})
                cases.back().Texts.push_back(DenseTheory(n, p, seed));
        }
    }
    cases.push_back({"chain 2000, depth 4000", {ChainTheory(2000)}, "4000", false});
    for (int pairs : {8, 10, 12, 13})
        cases.push_back({Word("even cycles, ", 2 * pairs) + " ambiguous", {EvenCycles(pairs)}});
    cases.push_back({"wide defence 20 x 3", {WideDefence(20, 3)}});
    cases.push_back({"20834 reinstatements", {Reinstatements(20834)}});
    return cases;
}

std::string Cell(const TMeasure& m) {
    char text[160];
    if (m.TimedOut) {
        std::snprintf(text, sizeof text, "timed out | %.0f | | ", m.PeakKb / 1024.0);
        return text;
    }
    if (m.Failed)
        return "failed | | | ";
    std::snprintf(text, sizeof text, "%.1f | %.0f | %zu | %s", m.Seconds * 1000, m.PeakKb / 1024.0,
                  m.Lines, m.Warning ? "yes" : "no");
    return text;
}

struct TOptions {
    std::string Velmora;
    std::string Before; // an older build, timed beside it on the defence-step cases
    int Runs = 5;
    double Timeout = 120;
    std::string Only;
};

std::optional<TOptions> ReadOptions(const std::vector<std::string>& args) {
    TOptions options;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--velmora")
            options.Velmora = args[i + 1];
        else if (args[i] == "--before")
            options.Before = std::filesystem::absolute(args[i + 1]).string();
        else if (args[i] == "--runs")
            options.Runs = std::max(1, std::atoi(args[i + 1].c_str()));
        else if (args[i] == "--timeout")
            options.Timeout = std::max(1.0, std::atof(args[i + 1].c_str()));
        else if (args[i] == "--only")
            options.Only = args[i + 1];
    }
    if (options.Velmora.empty() || args.size() % 2 != 0) {
        std::cerr << "usage: macro_bench --velmora PATH [--before PATH] [--runs N] "
                     "[--timeout SECONDS] [--only TEXT]\n";
        return std::nullopt;
    }
    options.Velmora = std::filesystem::absolute(options.Velmora).string();
    return options;
}

// The theories on which the defence steps of the options' searches take
// longest, the trace off, each run once: with --before, the older build
// beside this one.
void DefenceStepCases(const TOptions& options, const std::string& file) {
    struct TCase {
        const char* Title;
        std::string Text;
    };
    const TCase cases[] = {
        {"dense 100, p 0.2, seed 1", DenseTheory(100, 0.2, 1)},
        {"100, 6 attackers each, seed 1", FixedAttackersTheory(100, 6, 1)},
    };
    // Up to five minutes each: the older build took over a minute.
    const double timeout = std::max(options.Timeout, 300.0);
    std::cout << "\n| defence steps: theory | time ms | peak MB |"
              << (options.Before.empty() ? "" : " before ms | before peak MB |")
              << "\n|---|---:|---:|" << (options.Before.empty() ? "" : "---:|---:|") << "\n";
    auto cell = [timeout](const TMeasure& m) {
        char text[64];
        if (m.TimedOut)
            std::snprintf(text, sizeof text, "> %.0f | ", timeout * 1000);
        else if (m.Failed)
            std::snprintf(text, sizeof text, "failed | ");
        else
            std::snprintf(text, sizeof text, "%.0f | %.0f | ", m.Seconds * 1000, m.PeakKb / 1024.0);
        return std::string(text);
    };
    for (const TCase& c : cases) {
        std::ofstream(file, std::ios::binary) << c.Text;
        std::cout << "| " << c.Title << " | "
                  << cell(Measure(options.Velmora, file, "100", false, 1, timeout));
        if (!options.Before.empty())
            std::cout << cell(Measure(options.Before, file, "100", false, 1, timeout));
        std::cout << std::endl;
    }
}

int Main(const std::vector<std::string>& args) {
    const std::optional<TOptions> options = ReadOptions(args);
    if (!options)
        return 2;
    const std::string& velmora = options->Velmora;
    const int runs = options->Runs;
    const double timeout = options->Timeout;
    const std::string& only = options->Only;

    auto folder =
        std::filesystem::temp_directory_path() / Word("velmora-macro-", static_cast<int>(getpid()));
    std::filesystem::create_directories(folder);
    std::cout << "| theory | arguments | attacks | trace | time ms | peak MB | output lines "
                 "| warning |\n"
                 "|---|---:|---:|---|---:|---:|---:|---|\n";
    int failures = 0;
    auto file = (folder / "theory.txt").string();
    auto counts = [](const std::string& text) {
        TTheory theory("C");
        ReadInput(TextLines(text), theory);
        std::size_t attacks = 0;
        for (const TArg* arg : theory.Args)
            attacks += arg->Attackers.Count();
        return std::pair<std::size_t, std::size_t>(theory.Args.Count(), attacks);
    };
    auto row = [&](const std::string& title, std::pair<std::size_t, std::size_t> size, bool trace,
                   const TMeasure& m) {
        failures += m.Failed || m.TimedOut;
        std::cout << "| " << title << " | " << size.first << " | " << size.second << " | "
                  << (trace ? "on" : "off") << " | " << Cell(m) << " |" << std::endl;
    };

    // Each row: the slowest theory of the case, with a warning when any of
    // them wrote one.
    for (const TTheoryCase& c : Families()) {
        if (!only.empty() && c.Title.find(only) == std::string::npos)
            continue;
        for (bool trace : {false, true}) {
            if (trace && !c.WithTrace)
                continue;
            TMeasure slowest;
            std::pair<std::size_t, std::size_t> size;
            bool warning = false;
            for (const std::string& text : c.Texts) {
                std::ofstream(file, std::ios::binary) << text;
                TMeasure m = Measure(velmora, file, c.Depth, trace, runs, timeout);
                warning = warning || m.Warning;
                if (m.Failed || m.TimedOut || m.Seconds >= slowest.Seconds) {
                    slowest = m;
                    size = counts(text);
                }
            }
            slowest.Warning = warning;
            row(c.Title, size, trace, slowest);
        }
    }

    // The largest dense framework under ten seconds, trace off, seed 1.
    if (only.empty() || std::string("largest dense").find(only) != std::string::npos) {
        for (double p : {0.3, 0.5}) {
            for (int n = 30;; n += 10) {
                std::string text = DenseTheory(n, p, 1);
                std::ofstream(file, std::ios::binary) << text;
                TMeasure m = Measure(velmora, file, "100", false, 1, std::min(timeout, 30.0));
                char title[64];
                std::snprintf(title, sizeof title, "largest dense: %d, p %.1f, seed 1", n, p);
                std::cout << "| " << title << " | " << n << " | " << counts(text).second
                          << " | off | " << Cell(m) << " |" << std::endl;
                if (m.TimedOut || m.Failed || m.Seconds >= 10 || m.Warning)
                    break;
            }
        }
    }
    if (only.empty() || std::string("defence steps").find(only) != std::string::npos)
        DefenceStepCases(*options, file);
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}

} // namespace
} // namespace velmora::bench

int main(int argc, char** argv) {
    return velmora::bench::Main(std::vector<std::string>(argv + 1, argv + argc));
}
