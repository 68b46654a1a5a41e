// Batches run with real child processes: the program itself on a folder of
// small instances, and stand-in solvers that crash, hang, grow past the
// memory bound or print no answer, each of which costs its own row only.
#include "batch/BatchRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/Instances.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Keeps copies of the rows and reports in the order they arrive, which is what the tests on order
// compare. It has no lock, so its calls must not overlap.
class TRecordingSink : public TBatchSink {
public:
    void Row(const TBatchRow& row) override { Rows.push_back(row); }
    void Progress(const TBatchProgress& progress) override { Seen.push_back(progress); }

    std::vector<TBatchRow> Rows;
    std::vector<TBatchProgress> Seen;
};

// As the name is looked up unchecked, a misspelt task would break the test itself.
std::vector<TTask> Tasks(const std::vector<std::string>& names) {
    std::vector<TTask> tasks;
    for (const std::string& name : names)
        tasks.push_back(*TaskOfName(name));
    return tasks;
}

struct TBatchResult {
    std::vector<TBatchRow> Rows;
    std::vector<TBatchProgress> Seen;
    // What RunBatch returned, kept apart from the reports in Seen that came while it ran.
    TBatchProgress End;
    // Wall time of the whole batch; the time of a single run is in its row.
    double Seconds;
};

// Plans and runs every instance found in `folder` and gathers all that came of it. The three
// limits are, in order, the seconds and the megabytes that one run may take, and the number of
// runs at a time.
TBatchResult RunOn(const std::string& program, const fs::path& folder,
                   const std::vector<std::string>& tasks, const TBatchLimits& limits,
                   const std::optional<std::string>& argument = std::nullopt) {
    const TBatchPlan jobs(FindInstances({folder.string()}), Tasks(tasks), argument);
    TRecordingSink sink;
    // The clock starts after the folder is searched and the jobs are planned, so only RunBatch is
    // timed.
    const auto started = std::chrono::steady_clock::now();
    const TBatchProgress end = RunBatch(program, jobs, limits, sink);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return {sink.Rows, sink.Seen, end, seconds};
}

// "file task argument status answer", the file relative to `folder`.
std::string Brief(const TBatchRow& row, const fs::path& folder) {
    // An empty field keeps its blanks: a row without an argument has two in a row, as in "a.af
    // CE-CO  answered 3", and one without an answer ends in a blank.
    return fs::path(row.File).lexically_relative(folder).string() + " " + row.Task + " " +
           row.Argument + " " + std::string(StatusName(row.Status)) + " " + row.Answer;
}

TEST(BatchRun, runs_every_file_and_task_of_a_folder_with_the_program_itself) {
    test::TempFolder folder;
    // Preferred {1, 3} and {2}; complete also {}; no stable extension, since 5
    // attacks itself.
    folder.Write("a.af", "p af 5\n1 2\n2 1\n2 3\n3 4\n5 5\n5 4\n");
    folder.Write("a.af.arg", "3\n");
    // Here c attacks b and b attacks a, so {a, c} is the one extension under every semantics asked
    // about, and a is accepted by both DC and DS.
    folder.Write("b.apx", "arg(a).\narg(b).\narg(c).\natt(b,a).\natt(c,b).\n");
    folder.Write("b.apx.arg", "a\n");
    fs::create_directory(folder.Path / "sub");
    // x and y attack each other: {x} and {y} are preferred, and the empty set is complete as well.
    // That gives the counts 2 and 3, and x is in some preferred extension but not in all.
    folder.Write("sub/c.tgf", "x\ny\n#\nx y\ny x\n");
    folder.Write("sub/c.tgf.arg", "x\n");
    // In this format the first name is the one attacked: q attacks p, so the only extension is {q}
    // and both questions about p are answered NO.
    folder.Write("sub/d.txt", "p q\n");
    folder.Write("sub/d.txt.arg", "p\n");
    folder.Write("e.af", "garbage\n");

    const TBatchResult result = RunOn(VELMORA_PROGRAM, folder.Path,
                                      {"SE-ST", "EE-PR", "DS-PR", "DC-PR", "CE-CO"}, {60, 2048, 4});
    const std::string unreadable = "cannot read \"" + (folder.Path / "e.af").string() +
                                   "\" as ICCMA'23: line 1: expected the header \"p af N\" "
                                   "before the attacks, found \"garbage\"";
    const std::string noQuery = " needs a query argument: there is no file \"" +
                                (folder.Path / "e.af.arg").string() + "\", and no -a ARG";
    // Five files by five tasks make 25 rows. The ".arg" files are not taken for instances, and the
    // subfolder is searched too. e.af fails in two ways: DC and DS lack a query and are refused
    // before a run, while the other three tasks run and cannot read the file.
    const std::vector<std::string> expected{
        "a.af CE-CO  answered 3",          "a.af DC-PR 3 answered YES",
        "a.af DS-PR 3 answered NO",        "a.af EE-PR  answered 2",
        "a.af SE-ST  answered NO",         "b.apx CE-CO  answered 1",
        "b.apx DC-PR a answered YES",      "b.apx DS-PR a answered YES",
        "b.apx EE-PR  answered 1",         "b.apx SE-ST  answered found",
        "e.af CE-CO  error " + unreadable, "e.af DC-PR  error DC" + noQuery,
        "e.af DS-PR  error DS" + noQuery,  "e.af EE-PR  error " + unreadable,
        "e.af SE-ST  error " + unreadable, "sub/c.tgf CE-CO  answered 3",
        "sub/c.tgf DC-PR x answered YES",  "sub/c.tgf DS-PR x answered NO",
        "sub/c.tgf EE-PR  answered 2",     "sub/c.tgf SE-ST  answered found",
        "sub/d.txt CE-CO  answered 1",     "sub/d.txt DC-PR p answered NO",
        "sub/d.txt DS-PR p answered NO",   "sub/d.txt EE-PR  answered 1",
        "sub/d.txt SE-ST  answered found",
    };
    std::vector<std::string> rows;
    for (const TBatchRow& row : result.Rows) {
        rows.push_back(Brief(row, folder.Path));
        const bool refused = row.Answer.find("needs a query argument") != std::string::npos;
        // A refused job starts no process, so it has neither time nor memory to show; every other
        // row has both, even one that ends in an error.
        EXPECT_EQ(row.Seconds > 0, !refused) << rows.back();
        EXPECT_EQ(row.PeakMb > 1, !refused) << rows.back(); // a process of its own
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(result.End.Done, expected.size());
    EXPECT_EQ(result.End.ByStatus[static_cast<std::size_t>(TRowStatus::Answered)], 20U);
    EXPECT_EQ(result.End.ByStatus[static_cast<std::size_t>(TRowStatus::Error)], 5U);
}

TEST(BatchRun, the_program_past_its_time_out_or_its_memory_bound_costs_one_row_each) {
    test::TempFolder folder;
    // 40 disjoint mutual attacks: 3^40 complete extensions to list, and a
    // quick count.
    std::string pairs = "p af 80\n";
    // i takes the odd numbers 1 to 79, and each turn writes an attack and its reverse, which makes
    // the pairs 1-2 up to 79-80.
    for (int i = 1; i < 80; i += 2)
        pairs += std::to_string(i) + " " + std::to_string(i + 1) + "\n" + std::to_string(i + 1) +
                 " " + std::to_string(i) + "\n";
    folder.Write("pairs.af", pairs);
    const TBatchResult timed =
        RunOn(VELMORA_PROGRAM, folder.Path, {"EE-CO", "CE-CO"}, {0.5, 2048, 2});
    ASSERT_EQ(timed.Rows.size(), 2U);
    // Each pair has three states, either argument in or neither, so the count is 3^40. It fits 64
    // bits only unsigned. CE-CO comes first although EE-CO was given first, as rows are sorted by
    // task name.
    EXPECT_EQ(Brief(timed.Rows[0], folder.Path), "pairs.af CE-CO  answered 12157665459056928801");
    EXPECT_EQ(timed.Rows[1].Status, TRowStatus::Timeout);
    // The extensions printed until then: a count, of thousands where the
    // run was given a processor.
    EXPECT_TRUE(!timed.Rows[1].Answer.empty() &&
                timed.Rows[1].Answer.find_first_not_of("0123456789") == std::string::npos)
        << timed.Rows[1].Answer;
    EXPECT_GE(timed.Rows[1].Seconds, 0.5);
    // Far more than the time-out, but far less than listing all the extensions would take, so the
    // run was really stopped.
    EXPECT_LT(timed.Seconds, 5);

    // The next batch takes every instance in the folder, so this one would add a third row.
    fs::remove(folder.Path / "pairs.af");
    // A chain of 300,000 arguments takes more than 30 MB to read and solve.
    std::string chain = "p af 300000\n";
    for (int i = 1; i < 300000; ++i)
        chain += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
    folder.Write("chain.af", chain);
    folder.Write("small.af", "p af 2\n1 2\n");
    // With 60 seconds allowed, it is the bound of 30 MB that ends the chain's run. The small
    // instance may run beside it and must not be touched by that.
    const TBatchResult bounded = RunOn(VELMORA_PROGRAM, folder.Path, {"SE-PR"}, {60, 30, 2});
    ASSERT_EQ(bounded.Rows.size(), 2U);
    EXPECT_EQ(bounded.Rows[0].Status, TRowStatus::Memory);
    EXPECT_GE(bounded.Rows[0].PeakMb, 25);
    EXPECT_EQ(Brief(bounded.Rows[1], folder.Path), "small.af SE-PR  answered found");
}

// A stand-in solver that does what its instance's name says.
constexpr const char* kStandIn = R"sh(#!/bin/bash
# -p TASK -f FILE ... --memory MB
case "$(basename "$4")" in
  crash*) kill -SEGV $$ ;;
  hang*) exec sleep 60 ;;
  hog*) hoard=$(head -c 300000000 /dev/zero | tr '\0' x); exec sleep 60 ;;
  bound*) echo "velmora: stopped at the memory bound of $8 MB before an answer was found" >&2
          exit 3 ;;
  garbage*) echo "MAYBE" ;;
  fail*) echo "velmora: cannot read \"$4\": it is broken" >&2; echo "Try this." >&2; exit 1 ;;
  mute*) exit 7 ;;
  *slow*) sleep 0.8; echo YES ;;
  *) echo YES ;;
esac
)sh";

class StandIn : public ::testing::Test {
protected:
    StandIn() {
        Solver = Folder.Write("solver", kStandIn);
        // The script is written as a plain file and can be started only once it has the right to
        // execute.
        fs::permissions(Solver, fs::perms::owner_all);
        fs::create_directory(Folder.Path / "set");
    }

    // The content is the same for every instance; the script looks only at the name, which it gets
    // as its fourth word.
    void Put(const std::vector<std::string>& names) const {
        for (const std::string& name : names)
            Folder.Write("set/" + name, "p af 1\n");
    }

    test::TempFolder Folder;
    std::string Solver;
};

TEST_F(StandIn, a_crash_a_hang_a_bound_and_no_answer_are_rows_and_the_batch_goes_on) {
    Put({"bound.af", "crash.af", "fail.af", "garbage.af", "hang.af", "mute.af", "ok.af"});
    // Eight places for seven runs let all of them start at once, so the hang holds up no other
    // run. Exit status 3 with the message on the bound makes a memory row without an answer. For
    // fail.af only the first line of its error output is kept, without the program's name, and
    // mute.af, which prints nothing, is told by its exit status.
    const TBatchResult result = RunOn(Solver, Folder.Path / "set", {"DC-CO"}, {1.0, 50, 8}, "1");
    std::vector<std::string> rows;
    for (const TBatchRow& row : result.Rows)
        rows.push_back(Brief(row, Folder.Path / "set"));
    const std::string where = (Folder.Path / "set" / "fail.af").string();
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "bound.af DC-CO 1 memory ",
                        "crash.af DC-CO 1 error killed by signal 11 (Segmentation fault)",
                        "fail.af DC-CO 1 error cannot read \"" + where + "\": it is broken",
                        "garbage.af DC-CO 1 error the run printed no answer of its task: \"MAYBE\"",
                        "hang.af DC-CO 1 timeout ",
                        "mute.af DC-CO 1 error exit status 7",
                        "ok.af DC-CO 1 answered YES",
                    }));
    // The hang costs its time-out and no more.
    EXPECT_LT(result.Seconds, 10);
    // Row 4 is hang.af, as the rows follow the file names.
    EXPECT_GE(result.Rows[4].Seconds, 1.0);
}

TEST_F(StandIn, a_run_that_grows_past_the_bound_is_killed_near_it) {
    Put({"hog.af", "ok.af"});
    // The hog pays no heed to the --memory it is given, unlike bound.af, which ends by itself. The
    // batch has to stop it, and must call that memory and not a time-out.
    const TBatchResult result = RunOn(Solver, Folder.Path / "set", {"DC-CO"}, {60, 50, 2}, "1");
    ASSERT_EQ(result.Rows.size(), 2U);
    EXPECT_EQ(Brief(result.Rows[0], Folder.Path / "set"), "hog.af DC-CO 1 memory ");
    EXPECT_EQ(Brief(result.Rows[1], Folder.Path / "set"), "ok.af DC-CO 1 answered YES");
    // Stopped near the bound (the two measures of resident memory may
    // differ by a few pages), long before it has the 300 MB it asks for,
    // and long before its time-out.
    EXPECT_GT(result.Rows[0].PeakMb, 45);
    // Three times the bound leaves room for growth before the kill, yet it is only half of what
    // the script asks for.
    EXPECT_LT(result.Rows[0].PeakMb, 150);
    EXPECT_LT(result.Seconds, 30);
}

TEST_F(StandIn, rows_come_in_the_jobs_order_whatever_order_the_runs_end_in) {
    // Only a-slow.af may match a pattern of the script. Its two jobs come first and end last, so
    // the rows of the fourteen others have to wait for them.
    Put({"a-slow.af", "b.af", "c.af", "d.af", "e.af", "f.af", "g.af", "h.af"});
    const TBatchResult result =
        RunOn(Solver, Folder.Path / "set", {"DS-PR", "DC-PR"}, {60, 2048, 4}, "1");
    std::vector<std::string> order;
    for (const TBatchRow& row : result.Rows)
        order.push_back(fs::path(row.File).filename().string() + " " + row.Task);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "a-slow.af DC-PR",
                         "a-slow.af DS-PR",
                         "b.af DC-PR",
                         "b.af DS-PR",
                         "c.af DC-PR",
                         "c.af DS-PR",
                         "d.af DC-PR",
                         "d.af DS-PR",
                         "e.af DC-PR",
                         "e.af DS-PR",
                         "f.af DC-PR",
                         "f.af DS-PR",
                         "g.af DC-PR",
                         "g.af DS-PR",
                         "h.af DC-PR",
                         "h.af DS-PR",
                     }));
    // The two slow runs held two of the four places; the fourteen others ran
    // beside them, so the batch took about one slow run, not three.
    EXPECT_GE(result.Rows[0].Seconds, 0.8);
    EXPECT_LT(result.Seconds, 2.0);
    // Progress came with every row, rising to the whole.
    std::size_t done = 0;
    // Done may stay the same from one report to the next but must never fall. After the loop
    // `done` holds the last report's count, which is 8 files by 2 tasks.
    for (const TBatchProgress& progress : result.Seen) {
        EXPECT_GE(progress.Done, done);
        done = progress.Done;
    }
    EXPECT_EQ(done, 16U);
    EXPECT_EQ(result.End.ByStatus[static_cast<std::size_t>(TRowStatus::Answered)], 16U);
}

TEST_F(StandIn, a_program_that_cannot_be_started_gives_each_row_the_reason) {
    Put({"a.af", "b.af"});
    const std::string missing = (Folder.Path / "no-such-solver").string();
    // A failed start does not end the batch: both jobs still get a row, each with the system's own
    // words for a missing file.
    const TBatchResult result = RunOn(missing, Folder.Path / "set", {"SE-PR"}, {60, 2048, 2});
    ASSERT_EQ(result.Rows.size(), 2U);
    for (const TBatchRow& row : result.Rows) {
        EXPECT_EQ(row.Status, TRowStatus::Error);
        EXPECT_EQ(row.Answer, "cannot start \"" + missing + "\": No such file or directory");
    }
}

} // namespace
} // namespace velmora
