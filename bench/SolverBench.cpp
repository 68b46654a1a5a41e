// Times the SAT engine against clingo, whole process against whole process,
// side by side in one run: for every framework of the families below and
// every task compared, the program and clingo run alternately, and the
// table shows the median times, their ratio and whether the answers agree;
// with --before, an older build of the program runs beside them, for a
// table before and after a change. A table of the median ratio per family
// and task follows. Then every task the program lists with --problems runs
// once on every framework of up to 10,000 arguments, to find the slowest
// (not with --no-sweep).
//
//   solver_bench --velmora PATH [--before PATH] [--clingo PATH] [--asp FOLDER]
//                [--runs N] [--timeout SECONDS] [--only TEXT] [--tasks NAMES]
//                [--no-sweep]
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
    // A few links both ways: a thousand arguments with thousands of
    // preferred extensions, in one part.
    add("small-world", "Watts-Strogatz 1000, 4 neighbours, 0.1, 6 % both ways",
        SmallWorldAttacks(1000, 4, 0.1, 2, 0.06));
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
    // Where clingo's grounding outgrows the machine above some size, the
    // largest framework clingo is given (0: any).
    std::size_t MostArguments = 0;
};

const std::vector<TTask>& ComparedTasks() {
    static const std::vector<TTask> tasks = {
        {"EE-PR",
         {"complete.lp", "preferred.lp", "show-in.lp"},
         {"-n", "0", "--heuristic=Domain", "--enum-mode=domRec"}},
        {"SE-ST", {"stable.lp"}, {"-n", "1"}},
        {"DC-CO", {"complete.lp", "credulous.lp"}, {"-n", "1"}},
        {"SE-SST",
         {"complete.lp", "semi-stable.lp"},
         {"-n", "1", "--heuristic=Domain", "--enum-mode=domRec"}},
        {"CE-PR",
         {"complete.lp", "preferred.lp"},
         {"-n", "0", "--heuristic=Domain", "--enum-mode=domRec"}},
        {"EE-ST", {"stable.lp", "show-in.lp"}, {"-n", "0"}},
        {"DC-ST", {"stable.lp", "credulous.lp"}, {"-n", "1"}},
        // clingo lists every extension and shows whether each lacks the
        // argument.
        {"DS-PR",
         {"complete.lp", "preferred.lp", "sceptical.lp"},
         {"-n", "0", "--heuristic=Domain", "--enum-mode=domRec"}},
        {"DS-SST",
         {"complete.lp", "semi-stable.lp", "sceptical.lp"},
         {"-n", "0", "--heuristic=Domain", "--enum-mode=domRec"}},
        // Admissible and naive sets: one formula each, no maximisation.
        {"DC-AD", {"admissible.lp", "credulous.lp"}, {"-n", "1"}},
        {"SE-NA", {"naive.lp"}, {"-n", "1"}},
        {"DC-NA", {"naive.lp", "credulous.lp"}, {"-n", "1"}},
        // Stage: only SE, since clingo gives one extension per maximal
        // range (stage.lp). STG2 on one component is stage there.
        {"SE-STG",
         {"stage.lp", "show-in.lp"},
         {"-n", "1", "--heuristic=Domain", "--enum-mode=domRec"}},
        // CF2 grounds a path relation over the arguments left, about 1 GB
        // and 18 s at 1,000 arguments.
        {"SE-CF2", {"cf2.lp", "show-in.lp"}, {"-n", "1"}, 1001},
        {"DC-CF2", {"cf2.lp", "credulous.lp"}, {"-n", "1"}, 1001},
    };
    return tasks;
}

struct TRun {
    double Seconds = 0;
    bool TimedOut = false;
    bool Failed = false;
    std::size_t WitnessLines = 0; // lines "w ..."
    std::size_t MissingLines = 0; // clingo's lines "missing" (sceptical.lp)
    std::string Head;             // the first 64 KB of output
    std::string Tail;             // the last 4 KB or more, where clingo's summary stands
};

TRun RunProcess(std::vector<std::string> words, double timeout, bool zeroExitOnly) {
    TRun run;
    bool lineStart = true;
    const TChildRun child = RunChild(std::move(words), timeout, true, [&](std::string_view got) {
        for (const char c : got) {
            if (lineStart && c == 'w')
                ++run.WitnessLines;
            if (lineStart && c == 'm')
                ++run.MissingLines;
            lineStart = c == '\n';
        }
        if (run.Head.size() < (1U << 16))
            run.Head.append(got);
        run.Tail.append(got);
        if (run.Tail.size() > (1U << 13))
            run.Tail.erase(0, run.Tail.size() - (1U << 12));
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
    if (task.starts_with("CE"))
        return std::atol(run.Head.c_str());
    return run.Head.starts_with("YES") ? 1 : 0;
}

std::optional<long> ClingoAnswer(const std::string& task, const TRun& run) {
    if (run.Failed || run.TimedOut)
        return std::nullopt;
    if (task.starts_with("DS"))
        return run.MissingLines == 0 ? 1 : 0;
    const std::size_t at = run.Tail.rfind("Models");
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t colon = run.Tail.find(':', at);
    if (colon == std::string::npos)
        return std::nullopt;
    return std::max(0L, std::atol(run.Tail.c_str() + colon + 1));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct TOptions {
    std::string Velmora;
    std::string Before; // an older build of the program, timed beside it
    std::string Clingo = "clingo";
    std::string Asp = "bench/asp";
    int Runs = 5;
    double Timeout = 60;
    std::string Only;
    std::string Tasks; // the compared tasks whose names it holds, or all
    std::string Write; // only write the frameworks' files into this folder
    bool Sweep = true; // every task once on each framework of up to 10,000
};

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, seconds < 0.1 ? "%.1f" : "%.0f", seconds * 1000);
    return text;
}

std::string Ratio(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

// One program's runs of one task: the median time, whether a run timed out
// or failed, and the answer of the first.
struct TTimed {
    std::vector<double> Seconds;
    bool TimedOut = false;
    std::optional<long> Answer;

    std::string Cell(double timeout) const {
        return TimedOut ? "> " + Milliseconds(timeout) : Milliseconds(Median(Seconds));
    }
};

std::vector<std::string> VelmoraWords(const std::string& program, const std::string& task,
                                      const std::string& stem) {
    std::vector<std::string> words = {program, "-p", task, "-f", stem + ".af"};
    if (task.starts_with("D")) {
        words.emplace_back("-a");
        words.emplace_back("1");
    }
    return words;
}

std::vector<std::string> ClingoWords(const TOptions& options, const TTask& task,
                                     const std::string& stem) {
    // Quiet, but for a listing, which prints each extension as the program
    // does, and a sceptical task, whose models show what they lack.
    std::vector<std::string> words = {options.Clingo};
    if (!task.Name.starts_with("DS") && !task.Name.starts_with("EE"))
        words.emplace_back("-q");
    words.insert(words.end(), task.ClingoOptions.begin(), task.ClingoOptions.end());
    for (const auto& file : task.ClingoFiles)
        words.push_back(options.Asp + "/" + file);
    words.push_back(stem + ".lp");
    if (task.Name.starts_with("D"))
        words.push_back(stem + ".query.lp");
    return words;
}

// The programs of one comparison, started alternately: the program, the
// older build where given, and clingo where found.
struct TCompared {
    TTimed Now;
    std::optional<TTimed> Before;
    std::optional<TTimed> Clingo;
};

void TimeOnce(const std::vector<std::string>& words, double timeout, bool ours,
              const std::string& task, bool first, TTimed& timed) {
    const TRun run = RunProcess(words, timeout, ours);
    timed.TimedOut = timed.TimedOut || run.TimedOut || run.Failed;
    timed.Seconds.push_back(run.Seconds);
    if (first)
        timed.Answer = ours ? VelmoraAnswer(task, run) : ClingoAnswer(task, run);
}

TCompared Compare(const TOptions& options, bool withClingo, const TTask& task,
                  const std::string& stem) {
    TCompared compared;
    if (!options.Before.empty())
        compared.Before.emplace();
    if (withClingo)
        compared.Clingo.emplace();
    int runs = options.Runs;
    for (int i = 0; i < runs; ++i) {
        TimeOnce(VelmoraWords(options.Velmora, task.Name, stem), options.Timeout, true, task.Name,
                 i == 0, compared.Now);
        double slowest = compared.Now.Seconds.back();
        if (compared.Before) {
            TimeOnce(VelmoraWords(options.Before, task.Name, stem), options.Timeout, true,
                     task.Name, i == 0, *compared.Before);
            slowest = std::max(slowest, compared.Before->Seconds.back());
        }
        if (compared.Clingo) {
            TimeOnce(ClingoWords(options, task, stem), options.Timeout, false, task.Name, i == 0,
                     *compared.Clingo);
            slowest = std::max(slowest, compared.Clingo->Seconds.back());
        }
        if (i == 0 && slowest > 2)
            runs = std::min(runs, slowest > 10 ? 1 : 3);
    }
    return compared;
}

// The ratios of a family's tasks to clingo, now and before, per task.
struct TFamilyRatios {
    std::map<std::string, std::vector<double>> Now;
    std::map<std::string, std::vector<double>> Before;
};

std::optional<double> RatioTo(const TTimed& timed, const std::optional<TTimed>& clingo) {
    if (!clingo || timed.TimedOut || clingo->TimedOut)
        return std::nullopt;
    return Median(timed.Seconds) / Median(clingo->Seconds);
}

void PrintComparisonHead(const TOptions& options, bool withClingo) {
    std::cout << "| framework | arguments | attacks | task | velmora ms |";
    std::string rule = "|---|---:|---:|---|---:|";
    if (!options.Before.empty()) {
        std::cout << " before ms |";
        rule += "---:|";
    }
    if (withClingo) {
        std::cout << " clingo ms | ratio |";
        rule += "---:|---:|";
        if (!options.Before.empty()) {
            std::cout << " ratio before |";
            rule += "---:|";
        }
    }
    std::cout << " answer |\n" << rule << "---|\n";
}

// Prints one row and keeps its ratios for the family's table.
void PrintComparison(const TFramework& framework, const TTask& task, const TCompared& compared,
                     double timeout, bool clingoColumns, TFamilyRatios& ratios) {
    std::cout << "| " << framework.Title << " | " << framework.Attackers.size() << " | "
              << AttackCount(framework.Attackers) << " | " << task.Name << " | "
              << compared.Now.Cell(timeout) << " | ";
    if (compared.Before)
        std::cout << compared.Before->Cell(timeout) << " | ";
    if (compared.Clingo) {
        std::cout << compared.Clingo->Cell(timeout) << " | ";
        const std::optional<double> now = RatioTo(compared.Now, compared.Clingo);
        if (now) {
            ratios.Now[task.Name].push_back(*now);
            std::cout << Ratio(*now);
        }
        std::cout << " | ";
        if (compared.Before) {
            const std::optional<double> before = RatioTo(*compared.Before, compared.Clingo);
            if (before) {
                ratios.Before[task.Name].push_back(*before);
                std::cout << Ratio(*before);
            }
            std::cout << " | ";
        }
    } else if (clingoColumns) {
        // Too large for clingo's grounding of this task.
        std::cout << "- | | " << (compared.Before ? " | " : "");
    }
    const std::optional<long>& ours = compared.Now.Answer;
    const std::optional<long>* theirs = compared.Clingo ? &compared.Clingo->Answer : nullptr;
    if (ours && theirs != nullptr && theirs->has_value())
        std::cout << (*ours == **theirs ? "same" : "DIFFERENT") << " (" << *ours << ")";
    else if (ours)
        std::cout << *ours;
    std::cout << " |\n" << std::flush;
}

// Per family and task: the median ratio to clingo over the family's
// frameworks where both answered, now and before.
void PrintFamilies(const std::vector<std::string>& families,
                   std::map<std::string, TFamilyRatios>& ratios, bool withBefore) {
    std::cout << "\n| family | task | median ratio to clingo |" << (withBefore ? " before |" : "")
              << " compared |\n|---|---|---:|" << (withBefore ? "---:|" : "") << "---:|\n";
    for (const std::string& family : families)
        for (const TTask& task : ComparedTasks()) {
            const std::vector<double>& now = ratios[family].Now[task.Name];
            if (now.empty())
                continue;
            std::cout << "| " << family << " | " << task.Name << " | " << Ratio(Median(now))
                      << " | ";
            if (withBefore) {
                const std::vector<double>& before = ratios[family].Before[task.Name];
                std::cout << (before.empty() ? "" : Ratio(Median(before))) << " | ";
            }
            std::cout << now.size() << " |\n";
        }
}

// The tasks that the program lists with --problems.
std::vector<std::string> ProgramTasks(const std::string& program) {
    const TRun run = RunProcess({program, "--problems"}, 10, true);
    std::vector<std::string> tasks;
    std::string name;
    for (const char c : run.Head) {
        if (c == ',' || c == ']') {
            if (!name.empty())
                tasks.push_back(name);
            name.clear();
        } else if (c != '[' && c != '\n') {
            name += c;
        }
    }
    return tasks;
}

// Every task the program knows, once on every framework of up to 10,000
// arguments, to find the slowest.
void Sweep(const TOptions& options,
           const std::vector<std::pair<const TFramework*, std::string>>& files) {
    const std::vector<std::string> tasks = ProgramTasks(options.Velmora);
    const double timeout = std::min(options.Timeout, 5.0);
    std::cout << "\n| framework | slowest task | its ms | tasks over 1 s |\n|---|---|---:|---|\n";
    for (const auto& [framework, stem] : files) {
        if (framework->Attackers.size() > 10000)
            continue;
        double slowest = 0;
        std::string slowestTask;
        std::string over;
        for (const std::string& task : tasks) {
            const TRun run = RunProcess(VelmoraWords(options.Velmora, task, stem), timeout, true);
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
}

// Writes the framework's files beside `stem`.
void WriteFiles(const TFramework& framework, const std::string& stem) {
    std::ofstream(stem + ".af") << IccmaText(framework.Attackers);
    std::ofstream(stem + ".lp") << AspFacts(framework.Attackers);
    std::ofstream(stem + ".query.lp") << "query(1).\n";
}

int Main(const TOptions& options, const std::filesystem::path& folder) {
    const bool withClingo = options.Clingo != "none" && [&] {
        TRun probe = RunProcess({options.Clingo, "--version"}, 10, true);
        return !probe.Failed && !probe.TimedOut;
    }();
    if (!withClingo)
        std::cout << "clingo not found: only the program is timed\n";

    std::map<std::string, TFamilyRatios> ratios;
    std::vector<std::string> families;
    PrintComparisonHead(options, withClingo);
    std::vector<std::pair<const TFramework*, std::string>> files;
    const std::vector<TFramework> all = Families();
    for (const TFramework& framework : all) {
        if (!options.Only.empty() && framework.Title.find(options.Only) == std::string::npos)
            continue;
        const std::string stem = (folder / std::to_string(files.size())).string();
        WriteFiles(framework, stem);
        files.emplace_back(&framework, stem);
        if (std::find(families.begin(), families.end(), framework.Family) == families.end())
            families.push_back(framework.Family);
        for (const TTask& task : ComparedTasks()) {
            if (!options.Tasks.empty() && options.Tasks.find(task.Name) == std::string::npos)
                continue;
            const bool clingoFits =
                task.MostArguments == 0 || framework.Attackers.size() <= task.MostArguments;
            PrintComparison(framework, task, Compare(options, withClingo && clingoFits, task, stem),
                            options.Timeout, withClingo, ratios[framework.Family]);
        }
    }
    if (withClingo)
        PrintFamilies(families, ratios, !options.Before.empty());
    if (options.Sweep)
        Sweep(options, files);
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
        else if (arg == "--before")
            options.Before = value();
        else if (arg == "--no-sweep")
            options.Sweep = false;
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
        else if (arg == "--tasks")
            options.Tasks = value();
        else if (arg == "--write")
            options.Write = value();
        else {
            std::cerr << "usage: solver_bench --velmora PATH [--before PATH] [--clingo PATH|none] "
                         "[--asp FOLDER] [--runs N] [--timeout SECONDS] [--only TEXT] "
                         "[--tasks NAMES] [--no-sweep]\n";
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
