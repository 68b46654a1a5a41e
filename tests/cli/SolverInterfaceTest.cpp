// The competition's solver interface through the command line's entry
// point: tasks, answers and witnesses as the 2023 rules write them, the
// formats by extension, and the errors of usage and input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "support/CommandLine.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using test::Command;
using test::CommandResult;

// Sorting makes a comparison blind to order but not to repeats: an extension listed twice still
// leaves one line too many.
std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines = test::SplitLines(text);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The constructor writes one small framework before each test body, and Theory keeps what Write
// returned for it, ready to pass after -f. Tests that need another framework write their own file
// into the same folder.
class SolverInterface : public ::testing::Test {
protected:
    SolverInterface() {
        // 1 and 2 attack each other, 2 attacks 3, 3 attacks 4, and 5 attacks
        // itself and 4: preferred {1, 3} and {2}, stable none (5 is never
        // labelled), grounded empty.
        Theory = Write("theory.af", "p af 5\n# a comment\n1 2\n2 1\n2 3\n3 4\n5 5\n5 4\n");
    }

    std::string Write(const std::string& name, const std::string& text) const {
        return Folder.Write(name, text);
    }

    // An empty `arg` leaves -a out altogether instead of passing an empty value, so tasks with and
    // without a query argument can share one table.
    CommandResult Solve(const std::string& task, const std::string& arg = "") const {
        std::vector<std::string> args{"-p", task, "-f", Theory};
        if (!arg.empty()) {
            args.emplace_back("-a");
            args.emplace_back(arg);
        }
        return Command(args);
    }

    test::TempFolder Folder;
    std::string Theory;
};

TEST_F(SolverInterface, answers_every_kind_of_task_as_the_competition_writes_it) {
    // A bare "w" is the empty extension, while empty output means that there is none: EE-CO lists
    // "w" as one of its three, EE-ST prints nothing. SST keeps only {1, 3}, because with what it
    // attacks it covers 1 to 4, while {2} covers just 1 to 3. A YES to DC and a NO to DS carry a
    // witness where one exists: 3 is not in every preferred extension, and {2} shows it.
    const struct {
        const char* Task;
        const char* Arg;
        const char* Out;
    } cases[] = {
        {"EE-PR", "", "w 1 3\nw 2\n"},
        {"CE-PR", "", "2\n"},
        {"EE-CO", "", "w\nw 1 3\nw 2\n"},
        {"CE-CO", "", "3\n"},
        {"EE-ST", "", ""},
        {"CE-ST", "", "0\n"},
        {"SE-ST", "", "NO\n"},
        {"SE-GR", "", "w\n"},
        {"SE-ID", "", "w\n"},
        {"EE-SST", "", "w 1 3\n"},
        {"DC-PR", "3", "YES\nw 1 3\n"},
        {"DC-PR", "4", "NO\n"},
        {"DS-PR", "3", "NO\nw 2\n"},
        {"DC-ST", "1", "NO\n"},
        {"DS-ST", "4", "YES\n"}, // no stable extension: every argument
        {"DS-SST", "3", "YES\n"},
        {"DC-GR", "1", "NO\n"},
        {"DS-CO", "1", "NO\nw\n"},
    };
    for (const auto& c : cases) {
        const CommandResult result = Solve(c.Task, c.Arg);
        EXPECT_EQ(result.Status, kExitOk) << c.Task << ' ' << c.Arg << ": " << result.Err;
        // EE lists each extension once, in the order the solver finds them.
        EXPECT_EQ(SortedLines(result.Out), SortedLines(c.Out)) << c.Task << ' ' << c.Arg;
        EXPECT_EQ(result.Err, "") << c.Task;
    }
}

// Each pair is decided on its own. A preferred extension takes one of its two arguments, and a
// complete one may also take neither, so 70 pairs give 2^70 and 3^70.
TEST_F(SolverInterface, counts_in_full_past_every_machine_integer) {
    // 70 disjoint mutual attacks: 2^70 preferred and 3^70 complete
    // extensions, each count just its decimal digits.
    std::string text = "p af 140\n";
    // `a` runs over the odd numbers, so the pairs are 1 and 2, 3 and 4, up to 139 and 140, and
    // each pair writes both directions of its attack.
    for (int a = 1; a < 140; a += 2)
        text += std::to_string(a) + ' ' + std::to_string(a + 1) + '\n' + std::to_string(a + 1) +
                ' ' + std::to_string(a) + '\n';
    const std::string pairs = Write("pairs.af", text);
    const CommandResult preferred = Command({"-p", "CE-PR", "-f", pairs});
    EXPECT_EQ(preferred.Status, kExitOk) << preferred.Err;
    // 2^70 has 22 digits and no longer fits 64 bits, so a count kept in such an integer would show
    // here.
    EXPECT_EQ(preferred.Out, "1180591620717411303424\n");
    const CommandResult complete = Command({"-p", "CE-CO", "-f", pairs});
    EXPECT_EQ(complete.Out, "2503155504993241601315571986085849\n");
    EXPECT_EQ(complete.Err, "");
}

// Takes what is written until the first flush, and fails every write after.
class TFirstFlushBuffer : public std::streambuf {
public:
    std::string Taken;

protected:
    // The buffer never sets up a put area, so each character written singly comes through here and
    // none can slip past the Flushed check. Returning eof is how a stream buffer reports a failed
    // write.
    int_type overflow(int_type c) override {
        if (Flushed || traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::eof();
        Taken += traits_type::to_char_type(c);
        return c;
    }
    // Taking fewer characters than offered makes the stream set its bad state, which is how the
    // writer can learn that its output is gone.
    std::streamsize xsputn(const char* text, std::streamsize size) override {
        if (Flushed)
            return 0;
        Taken.append(text, static_cast<std::size_t>(size));
        return size;
    }
    // The flush itself succeeds. Only the writes after it fail, so the first line counts as
    // delivered and the error belongs to what follows.
    int sync() override {
        Flushed = true;
        return 0;
    }

private:
    // Once set it stays set, so the output never recovers within a test.
    bool Flushed = false;
};

TEST_F(SolverInterface, writes_the_first_extension_at_once_and_ends_when_output_fails) {
    // 3,000 disjoint mutual attacks: 2^3000 preferred extensions, a list
    // without end. The first line goes out alone, and the list ends once
    // the output fails.
    std::string text = "p af 6000\n";
    for (int a = 1; a < 6000; a += 2)
        text += std::to_string(a) + ' ' + std::to_string(a + 1) + '\n' + std::to_string(a + 1) +
                ' ' + std::to_string(a) + '\n';
    const std::string pairs = Write("pairs.af", text);
    TFirstFlushBuffer buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    std::istringstream in;
    // The call returns at all only if the enumeration stops at the failed write, since 2^3000
    // extensions could not be listed to the end.
    EXPECT_EQ(RunCommandLine({"-p", "EE-PR", "-f", pairs}, in, out, err), kExitInputError);
    EXPECT_EQ(err.str(), "velmora: cannot write the answer\n");
    const std::vector<std::string> lines = test::SplitLines(buffer.Taken);
    // Taken holds what came before the first flush. Two or more lines here would mean that the
    // first extension had waited for others instead of going out by itself. The assertion is fatal
    // because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1U);
    // One of each pair.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ' '), 3000);
}

TEST_F(SolverInterface, lists_every_problem_with_every_semantics) {
    const CommandResult result = Command({"--problems"});
    EXPECT_EQ(result.Status, kExitOk);
    ASSERT_TRUE(result.Out.starts_with("[") && result.Out.ends_with("]\n")) << result.Out;
    // Five problems times 13 semantics make 65 tasks, and 65 entries have 64 commas between them.
    // Together with the search for each name below, this leaves no room for a further entry.
    EXPECT_EQ(std::count(result.Out.begin(), result.Out.end(), ','), 64) << result.Out;
    for (const char* problem : {"DC", "DS", "SE", "EE", "CE"})
        for (const char* semantics :
             {"CF", "AD", "NA", "CO", "GR", "PR", "ST", "SST", "STG", "ID", "EA", "CF2", "STG2"}) {
            const std::string task = std::string(problem) + "-" + semantics;
            // The character after the name is part of the search, because some codes begin others:
            // a plain search for "DC-CF" would also be satisfied by "DC-CF2".
            EXPECT_TRUE(result.Out.find(task + ",") != std::string::npos ||
                        result.Out.find(task + "]") != std::string::npos)
                << task;
            // Every task listed is accepted.
            const bool acceptance = task.starts_with("D");
            // Only DC and DS ask about an argument, and they alone begin with D; the other three
            // problems must be given no -a.
            EXPECT_EQ(Solve(task, acceptance ? "1" : "").Status, kExitOk) << task;
        }
}

// The cycle of three feeding a fourth argument, where CF2 differs from
// every admissibility-based semantics: each task names its semantics.
TEST_F(SolverInterface, answers_the_semantics_that_the_code_names) {
    const std::string feeding = Write("feeding.af", "p af 4\n1 2\n2 3\n3 1\n3 4\n");
    // CF2 picks one argument of the cycle: with 1 or 2 chosen, 3 is out and 4 joins, while 3 keeps
    // 4 out. The seven conflict-free sets are the empty one, the four single arguments, {1, 4} and
    // {2, 4}; the three largest of them are the naive ones.
    const struct {
        std::vector<std::string> Args;
        std::string Out;
    } cases[] = {
        {{"-p", "EE-CF2", "-f", feeding}, "w 1 4\nw 3\nw 2 4\n"},
        {{"-p", "CE-STG2", "-f", feeding}, "3\n"},
        {{"-p", "CE-NA", "-f", feeding}, "3\n"},
        {{"-p", "CE-CF", "-f", feeding}, "7\n"},
        {{"-p", "EE-AD", "-f", feeding}, "w\n"},
        {{"-p", "SE-EA", "-f", feeding}, "w\n"},
        {{"-p", "DC-CF2", "-f", feeding, "-a", "4"}, "YES\nw 1 4\n"},
        {{"-p", "DS-CF2", "-f", feeding, "-a", "4"}, "NO\nw 3\n"},
        {{"-p", "DS-CF", "-f", feeding, "-a", "4"}, "NO\nw\n"},
        {{"-p", "DC-AD", "-f", feeding, "-a", "4"}, "NO\n"},
    };
    for (const auto& c : cases) {
        const CommandResult result = Command(c.Args);
        EXPECT_EQ(result.Status, kExitOk) << c.Args[1];
        // Compared unsorted, unlike in the first test, so the order of the EE-CF2 lines is fixed
        // here as well.
        EXPECT_EQ(result.Out, c.Out) << c.Args[1];
    }
    // Codes are exact: lower case is no task.
    EXPECT_EQ(Command({"-p", "EE-cf2", "-f", feeding}).Status, kExitUsage);
}

TEST_F(SolverInterface, reads_other_formats_by_extension_and_prints_their_names) {
    // All three files hold one framework, in which c attacks b and b attacks a. The notation names
    // the attacked argument first, so its "a b" says the same as att(b,a). With c unattacked, a is
    // defended and the answer is {a, c} each time.
    const std::string apx = Write("t.apx", "arg(a).arg(b).arg(c).att(b,a).att(c,b).");
    const std::string tgf = Write("t.tgf", "a\nb\nc\n#\nb a\nc b\n");
    const std::string notation = Write("t.txt", "a b, b c");
    for (const std::string& file : {apx, tgf, notation}) {
        const CommandResult result = Command({"-p", "SE-PR", "-f", file});
        EXPECT_EQ(result.Out, "w a c\n") << file << ": " << result.Err;
        EXPECT_EQ(Command({"-p", "DS-GR", "-f", file, "-a", "a"}).Out, "YES\n") << file;
    }
    // Any other extension, or none, is ICCMA'23; -fo overrides.
    const std::string plain = Write("framework", "p af 2\n2 1\n");
    EXPECT_EQ(Command({"-p", "SE-GR", "-f", plain}).Out, "w 2\n");
    // The option is well formed and it is the content that does not parse as the named format,
    // hence the input status and not the usage one.
    EXPECT_EQ(Command({"-p", "SE-GR", "-f", tgf, "-fo", "iccma"}).Status, kExitInputError);
}

TEST_F(SolverInterface, refuses_bad_usage_with_status_2_and_bad_input_with_status_1) {
    // Each row breaks one rule of the command line, such as a missing -f, an unknown code, -a left
    // out of a DC task or given to an EE task, a repeated -p, or a memory size that is zero or
    // carries a unit.
    const std::vector<std::vector<std::string>> usage = {
        {"-p", "EE-PR"},
        {"-p", "EE-XY", "-f", Theory},
        {"-p", "PR", "-f", Theory},
        {"-p", "DC-PR", "-f", Theory},
        {"-p", "EE-PR", "-f", Theory, "-a", "1"},
        {"-p", "EE-PR", "-p", "EE-CO", "-f", Theory},
        {"-p", "EE-PR", "-f", Theory, "--depth", "3"},
        {"-p", "EE-PR", "-f", Theory, "-fo", "dot"},
        {"-p", "EE-PR", "-f"},
        {"--problems", "-p", "EE-PR", "-f", Theory},
        {"-p", "EE-PR", "-f", Theory, "--memory", "0"},
        {"-p", "EE-PR", "-f", Theory, "--memory", "2GB"},
    };
    for (const auto& args : usage) {
        const CommandResult result = Command(args);
        // Many rows share the same args[1], so the number of arguments is printed too, to help
        // tell them apart.
        EXPECT_EQ(result.Status, kExitUsage) << args[1] << ' ' << args.size();
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(result.Err.starts_with("velmora: ")) << result.Err;
    }
    // These command lines are well formed and fail only on what they name: a file that does not
    // exist, a folder, an attack on 3 among two arguments, a file without its "p af" line, and
    // query arguments that the five of the theory do not include.
    const std::vector<std::vector<std::string>> input = {
        {"-p", "EE-PR", "-f", (Folder.Path / "missing.af").string()},
        {"-p", "EE-PR", "-f", Folder.Path.string()},
        {"-p", "EE-PR", "-f", Write("bad.af", "p af 2\n1 3\n")},
        {"-p", "EE-PR", "-f", Write("headless.af", "1 2\n")},
        {"-p", "DC-PR", "-f", Theory, "-a", "6"},
        {"-p", "DC-PR", "-f", Theory, "-a", "x"},
    };
    for (const auto& args : input) {
        const CommandResult result = Command(args);
        EXPECT_EQ(result.Status, kExitInputError) << args[3];
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(result.Err.starts_with("velmora: ")) << result.Err;
    }
}

TEST_F(SolverInterface, keeps_to_the_memory_bound_it_is_given) {
    // A chain of 300,000 arguments: the solver's graph and clauses alone take
    // tens of megabytes.
    std::string chain = "p af 300000\n";
    // Each argument attacks the next, so 1 is unattacked, 2 is out, 3 is in again, and the single
    // preferred extension holds the odd numbers.
    for (int i = 1; i < 300000; ++i)
        chain += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
    const std::string file = Write("chain.af", chain);
    const CommandResult bounded = Command({"-p", "SE-PR", "-f", file, "--memory", "1"});
    // Running into the bound has a status of its own, and standard output stays empty, so a run
    // cut short cannot be mistaken for an answer.
    EXPECT_EQ(bounded.Status, kExitResultsCut);
    EXPECT_EQ(bounded.Out, "");
    // The bound counts the reading of the file: its 300,000 arguments alone
    // pass 1 MB.
    EXPECT_EQ(bounded.Err, "velmora: stopped at the memory bound of 1 MB while reading the "
                           "theory; no answer was found\n");
    // The same file under a wide bound is solved, which shows that the bound, not the input, ended
    // the first run.
    const CommandResult roomy = Command({"-p", "SE-PR", "-f", file, "--memory", "4096"});
    EXPECT_EQ(roomy.Status, kExitOk) << roomy.Err;
    EXPECT_TRUE(roomy.Out.starts_with("w 1 3 5 "));
}

} // namespace
} // namespace velmora
