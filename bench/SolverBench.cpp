// Times the SAT engine against clingo, whole process against whole process,
// side by side in one run: for every framework of the families below and
// every task compared, the program and clingo run alternately, and the
// table shows the median times, their ratio and whether the answers agree.
// Then every task the program knows runs once on every framework of up to
// 10,000 arguments, to find the slowest.
//
//   solver_bench --velmora PATH [--clingo PATH] [--asp FOLDER] [--runs N]
//                [--timeout SECONDS] [--only TEXT]
//   solver_bench --write FOLDER   (only writes the frameworks, .af and .lp)
//
// Without clingo (or --clingo none) only the program is timed. The ASP
// encodings are those of bench/asp, written from the definitions.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AttackGraphs.h"
#include "ChildRun.h"

namespace velmora::bench {
namespace {

struct TFramework {
    std::string Family;
    std::string Title;
    TAttackers Attackers;
};

std::vector<TFramework> Families() {
    std::vector<TFramework> all;
    auto add = [&all](std::string family, std::string title, TAttackers attackers) {
        all.push_back({std::move(family), std::move(title), std::move(attackers)});
    };
    // Attacks between random pairs: some arguments are unattacked.
    add("random", "random 100, 300 attacks", RandomPairs(100, 300, 1));
    add("random", "random 1,000, 2,000 attacks", RandomPairs(1000, 2000, 1));
    add("random", "random 10,000, 25,000 attacks", RandomPairs(10000, 25000, 1));
    add("random", "random 10,000, 30,000 attacks", RandomPairs(10000, 30000, 1));
    add("random", "random 100,000, 200,000 attacks", RandomPairs(100000, 200000, 1));
    // Every argument attacked by exactly that many random others: nothing
    // is unattacked, and the grounded extension is empty.
    add("in-degree", "random 100, 3 attackers each", RandomAttackers(100, 3, 3, 1));
    add("in-degree", "random 1,000, 2 attackers each", RandomAttackers(1000, 2, 2, 1));
    add("in-degree", "random 10,000, 2-3 attackers each", RandomAttackers(10000, 2, 3, 1));
    for (std::uint64_t seed : {1, 2, 3}) {
        const int arguments = 70 + 5 * static_cast<int>(seed - 1);
        add("dense", "dense " + std::to_string(arguments) + ", p 0.2, seed " + std::to_string(seed),
            DenseAttacks(arguments, 0.2, seed));
    }
    for (int n : {1000, 10000, 100000})
        add("chain", "chain " + std::to_string(n), ChainAttacks(n));
    for (int n : {1001, 10001, 100001})
        add("odd cycle", "odd cycle " + std::to_string(n), CycleAttacks(n));
    for (int n : {28, 32})
        add("clique", "clique " + std::to_string(n), CliqueAttacks(n));
    for (int n : {100, 1000, 10000, 100000})
        add("scale-free", "Barabasi-Albert " + std::to_string(n) + ", 2 links",
            ScaleFreeAttacks(n, 2, 1));
    for (int n : {100, 1000, 10000, 100000})
        add("small-world", "Watts-Strogatz " + std::to_string(n) + ", 4 neighbours, 0.1",
            SmallWorldAttacks(n, 4, 0.1, 1));
    for (int side : {10, 32, 100, 316})
        add("grid", "grid " + std::to_string(side) + " x " + std::to_string(side),
            GridAttacks(side, 1));
    return all;
}

// A compared task: the program's -p task, and clingo's encodings and options.
struct TTask {
    std::string Name;
    std::vector<std::string> ClingoFiles;
    std::vector<std::string> ClingoOptions;
};

const std::vector<TTask>& ComparedTasks() {
    static const std::vector<TTask> tasks = {
        {"EE-PR",
         {"complete.lp", "preferred.lp"},
         {"-n", "0", "--heuristic=Domain", "--enum-mode=domRec"}},
        {"SE-ST", {"stable.lp"}, {"-n", "1"}},
        {"DC-CO", {"complete.lp", "credulous.lp"}, {"-n", "1"}},
        {"SE-SST",
         {"complete.lp", "semi-stable.lp"},
         {"-n", "1", "--heuristic=Domain", "--enum-mode=domRec"}},
    };
    return tasks;
}

struct TRun {
    double Seconds = 0;
    bool TimedOut = false;
    bool Failed = false;
    std::size_t WitnessLines = 0; // lines "w ..."
    std::string Head;             // the first 64 KB of output
};

TRun RunProcess(std::vector<std::string> words, double timeout, bool zeroExitOnly) {
    TRun run;
    bool lineStart = true;
    const TChildRun child = RunChild(std::move(words), timeout, true, [&](std::string_view got) {
        for (const char c : got) {
            if (lineStart && c == 'w')
                ++run.WitnessLines;
            lineStart = c == '\n';
        }
        if (run.Head.size() < (1U << 16))
            run.Head.append(got);
    });
    run.Seconds = child.Seconds;
    run.TimedOut = child.TimedOut;
    if (!child.Started ||
        (!child.TimedOut && (!child.Exited || (zeroExitOnly && !child.ExitedZero))))
        run.Failed = true;
    return run;
}

// The answer in a form both programs give: the number of extensions for EE,
// 1 or 0 for an extension found or an argument accepted.
std::optional<long> VelmoraAnswer(const std::string& task, const TRun& run) {
    if (run.Failed || run.TimedOut)
        return std::nullopt;
    if (task.starts_with("EE"))
        return static_cast<long>(run.WitnessLines);
    if (task.starts_with("SE"))
        return run.Head.starts_with("NO") ? 0 : 1;
    return run.Head.starts_with("YES") ? 1 : 0;
}

std::optional<long> ClingoAnswer(const TRun& run) {
    if (run.Failed || run.TimedOut)
        return std::nullopt;
    const std::size_t at = run.Head.find("Models");
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t colon = run.Head.find(':', at);
    if (colon == std::string::npos)
        return std::nullopt;
    return std::atol(run.Head.c_str() + colon + 1) > 0 ? std::atol(run.Head.c_str() + colon + 1)
                                                       : 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct TOptions {
    std::string Velmora;
    std::string Clingo = "clingo";
    std::string Asp = "bench/asp";
    int Runs = 5;
    double Timeout = 60;
    std::string Only;
    std::string Write; // only write the frameworks' files into this folder
};

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, seconds < 0.1 ? "%.1f" : "%.0f", seconds * 1000);
    return text;
}

int Main(const TOptions& options, const std::filesystem::path& folder) {
    const bool withClingo = options.Clingo != "none" && [&] {
        TRun probe = RunProcess({options.Clingo, "--version"}, 10, true);
        return !probe.Failed && !probe.TimedOut;
    }();
    if (!withClingo)
        std::cout << "clingo not found: only the program is timed\n";

    std::map<std::string, std::vector<double>> familyRatios;
    std::vector<std::string> families;
    std::cout << "| framework | arguments | attacks | task | velmora ms | clingo ms | ratio | "
                 "answer |\n|---|---|---|---|---|---|---|---|\n";
    std::vector<std::pair<const TFramework*, std::string>> files;
    const std::vector<TFramework> all = Families();
    for (const TFramework& framework : all) {
        if (!options.Only.empty() && framework.Title.find(options.Only) == std::string::npos)
            continue;
        const std::string stem = (folder / std::to_string(files.size())).string();
        std::ofstream(stem + ".af") << IccmaText(framework.Attackers);
        std::ofstream(stem + ".lp") << AspFacts(framework.Attackers);
        std::ofstream(stem + ".query.lp") << "query(1).\n";
        files.emplace_back(&framework, stem);
        if (std::find(families.begin(), families.end(), framework.Family) == families.end())
            families.push_back(framework.Family);

        for (const TTask& task : ComparedTasks()) {
            std::vector<std::string> velmora = {options.Velmora, "-p", task.Name, "-f",
                                                stem + ".af"};
            if (task.Name.starts_with("D")) {
                velmora.emplace_back("-a");
                velmora.emplace_back("1");
            }
            std::vector<std::string> clingo = {options.Clingo, "-q"};
            for (const auto& option : task.ClingoOptions)
                clingo.push_back(option);
            for (const auto& file : task.ClingoFiles)
                clingo.push_back(options.Asp + "/" + file);
            clingo.push_back(stem + ".lp");
            if (task.Name.starts_with("D"))
                clingo.push_back(stem + ".query.lp");

            std::vector<double> ours;
            std::vector<double> theirs;
            std::optional<long> ourAnswer;
            std::optional<long> theirAnswer;
            bool ourTimeout = false;
            bool theirTimeout = false;
            int runs = options.Runs;
            for (int i = 0; i < runs; ++i) {
                const TRun mine = RunProcess(velmora, options.Timeout, true);
                ourTimeout = ourTimeout || mine.TimedOut || mine.Failed;
                ours.push_back(mine.Seconds);
                if (i == 0)
                    ourAnswer = VelmoraAnswer(task.Name, mine);
                if (withClingo) {
                    const TRun other = RunProcess(clingo, options.Timeout, false);
                    theirTimeout = theirTimeout || other.TimedOut || other.Failed;
                    theirs.push_back(other.Seconds);
                    if (i == 0)
                        theirAnswer = ClingoAnswer(other);
                }
                const double slowest = std::max(mine.Seconds, theirs.empty() ? 0 : theirs.back());
                if (i == 0 && slowest > 2)
                    runs = std::min(runs, slowest > 10 ? 1 : 3);
            }
            const double ourMedian = Median(ours);
            std::cout << "| " << framework.Title << " | " << framework.Attackers.size() << " | "
                      << AttackCount(framework.Attackers) << " | " << task.Name << " | "
                      << (ourTimeout ? "> " + Milliseconds(options.Timeout)
                                     : Milliseconds(ourMedian))
                      << " | ";
            if (withClingo) {
                const double theirMedian = Median(theirs);
                std::cout << (theirTimeout ? "> " + Milliseconds(options.Timeout)
                                           : Milliseconds(theirMedian))
                          << " | ";
                if (!ourTimeout && !theirTimeout) {
                    const double ratio = ourMedian / theirMedian;
                    familyRatios[framework.Family].push_back(ratio);
                    char text[32];
                    std::snprintf(text, sizeof text, "%.2f", ratio);
                    std::cout << text;
                }
                std::cout << " | ";
                if (ourAnswer && theirAnswer)
                    std::cout << (*ourAnswer == *theirAnswer ? "same" : "DIFFERENT") << " ("
                              << *ourAnswer << ")";
            } else {
                std::cout << " | | " << (ourAnswer ? std::to_string(*ourAnswer) : "");
            }
            std::cout << " |\n" << std::flush;
        }
    }

    if (withClingo) {
        std::cout << "\n| family | median ratio velmora / clingo | tasks compared |\n"
                     "|---|---|---|\n";
        for (const std::string& family : families) {
            const auto& ratios = familyRatios[family];
            if (ratios.empty())
                continue;
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", Median(ratios));
            std::cout << "| " << family << " | " << text << " | " << ratios.size() << " |\n";
        }
    }

    // Every task on every framework of up to 10,000 arguments, once.
    static const char* const problems[] = {"DC", "DS", "SE", "EE", "CE"};
    static const char* const semantics[] = {"CO", "PR", "ST", "SST", "STG", "ID", "GR"};
    std::cout << "\n| framework | slowest task | its ms | tasks over 1 s |\n|---|---|---|---|\n";
    for (const auto& [framework, stem] : files) {
        if (framework->Attackers.size() > 10000)
            continue;
        double slowest = 0;
        std::string slowestTask;
        std::string over;
        for (const char* problem : problems)
            for (const char* name : semantics) {
                const std::string task = std::string(problem) + "-" + name;
                std::vector<std::string> velmora = {options.Velmora, "-p", task, "-f",
                                                    stem + ".af"};
                if (problem[0] == 'D') {
                    velmora.emplace_back("-a");
                    velmora.emplace_back("1");
                }
                const TRun run = RunProcess(velmora, std::min(options.Timeout, 5.0), true);
                if (run.Seconds > slowest) {
                    slowest = run.Seconds;
                    slowestTask = task;
                }
                if (run.Seconds > 1 || run.TimedOut || run.Failed)
                    over += (over.empty() ? "" : ", ") + task +
                            (run.TimedOut ? " (> 5 s)"
                             : run.Failed ? " (failed)"
                                          : "");
            }
        std::cout << "| " << framework->Title << " | " << slowestTask << " | "
                  << Milliseconds(slowest) << " | " << (over.empty() ? "none" : over) << " |\n"
                  << std::flush;
    }
    return 0;
}

} // namespace
} // namespace velmora::bench

int main(int argc, char** argv) {
    velmora::bench::TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "solver_bench: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--velmora")
            options.Velmora = value();
        else if (arg == "--clingo")
            options.Clingo = value();
        else if (arg == "--asp")
            options.Asp = value();
        else if (arg == "--runs")
            options.Runs = std::max(1, std::atoi(value().c_str()));
        else if (arg == "--timeout")
            options.Timeout = std::atof(value().c_str());
        else if (arg == "--only")
            options.Only = value();
        else if (arg == "--write")
            options.Write = value();
        else {
            std::cerr << "usage: solver_bench --velmora PATH [--clingo PATH|none] [--asp FOLDER] "
                         "[--runs N] [--timeout SECONDS] [--only TEXT]\n";
            return 2;
        }
    }
    if (!options.Write.empty()) {
        std::filesystem::create_directories(options.Write);
        int index = 0;
        for (const auto& framework : velmora::bench::Families()) {
            const std::string stem = options.Write + "/" + std::to_string(index++);
            std::ofstream(stem + ".af") << velmora::bench::IccmaText(framework.Attackers);
            std::ofstream(stem + ".lp") << velmora::bench::AspFacts(framework.Attackers);
            std::cout << stem << ".af: " << framework.Title << '\n';
        }
        return 0;
    }
    if (options.Velmora.empty()) {
        std::cerr << "solver_bench: --velmora PATH is needed\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("velmora-solver-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const int status = velmora::bench::Main(options, folder);
    std::filesystem::remove_all(folder);
    return status;
}
