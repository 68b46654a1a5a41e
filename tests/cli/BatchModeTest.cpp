// The batch mode: its words, and whole batches run by the program itself as
// a script would start it, into a table on standard output or in a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/CommandLine.h"
#include "support/TempFolder.h"

// Passed to posix_spawn, so that the program runs in the test's own environment.
extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::Command;

struct TProgramRun {
    // Stays -1 unless the program exits by itself, so a crash can't pass for an exit status.
    int Status = -1;
    std::string Out, Err;
};

// Bytes are taken as they are, since the terminal test looks for carriage returns and escapes. A
// file that can't be opened reads as empty text.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The exit status of `words` run with its standard output and error in the
// files `out` and `err`, and no input; -1 when it did not exit.
int Spawn(std::vector<std::string> words, const std::string& out, const std::string& err) {
    // The pointers lead into `words`, which is a copy of the caller's list: it gives the writable
    // text that argv asks for and must stay unchanged until the program is started.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // The null pointer marks the end of the list for posix_spawn.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // O_TRUNC matters when a test runs the program several times with the same files: a shorter
    // output must not keep the tail of a longer one.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int status = -1;
    // posix_spawn doesn't search PATH, so the first word must be a path. Only a started process is
    // waited for; otherwise `status` keeps its -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    // A process ended by a signal fails WIFEXITED and gives -1 as well.
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program started with `args`, its output kept in files of `folder`.
TProgramRun Velmora(const std::vector<std::string>& args, const test::TempFolder& folder) {
    std::vector<std::string> words{VELMORA_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    // These lie beside the "set" folder, not in it, so a batch over the set doesn't meet its own
    // output. The next run overwrites them, which is why their text is copied into the result.
    const fs::path out = folder.Path / "stdout";
    const fs::path err = folder.Path / "stderr";
    TProgramRun run;
    run.Status = Spawn(words, out.string(), err.string());
    run.Out = Contents(out);
    run.Err = Contents(err);
    return run;
}

// The rows without their time and memory, which differ from run to run.
std::vector<std::string> Rows(const std::string& table) {
    std::vector<std::string> rows;
    for (const std::string& line : test::SplitLines(table)) {
        std::string row = line;
        // Cutting at the last comma twice drops the last two columns and leaves commas further
        // left alone. Each line must have at least two commas, because erasing at npos throws. The
        // header loses its last two names in the same way.
        for (int field = 0; field < 2; ++field)
            row.erase(row.rfind(','));
        rows.push_back(row);
    }
    return rows;
}

class BatchMode : public ::testing::Test {
protected:
    // Nine theories, t0, t3 and t6 in "sub" and the others beside it, so that a batch over the set
    // has to go down a folder. For i = 0 the text is "p af 2" and the single attack "1 2".
    BatchMode() {
        fs::create_directories(Folder.Path / "set/sub");
        for (int i = 0; i < 9; ++i) {
            const std::string name =
                "set/" + std::string(i % 3 == 0 ? "sub/" : "") + "t" + std::to_string(i) + ".af";
            // A chain of i + 2 arguments: 1 attacks 2, 2 attacks 3, ...
            std::string theory = "p af " + std::to_string(i + 2) + "\n";
            for (int arg = 1; arg <= i + 1; ++arg)
                theory += std::to_string(arg) + " " + std::to_string(arg + 1) + "\n";
            Folder.Write(name, theory);
            // The query for tasks that ask about one argument: a batch without -a puts 2 in that
            // column.
            Folder.Write(name + ".arg", "2\n");
        }
        // Expected rows start with this path, as the program is given it and prints it in front of
        // each file.
        Set = (Folder.Path / "set").string();
    }

    test::TempFolder Folder;
    std::string Set;
};

TEST_F(BatchMode, refuses_bad_words_before_it_runs_anything) {
    // The "set" here is a bare word and not the fixture's folder: the words must be refused before
    // it matters whether that path exists. The last case has no path either, yet the missing
    // option value is what gets reported.
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {{"--batch", "set"}, "--batch needs -p TASK[,TASK...]"},
        {{"--batch", "-p", "EE-PR"}, "--batch needs a file or folder of theories"},
        {{"--batch", "-p", "EE-PR,XX-PR", "set"}, "unknown task \"XX-PR\""},
        {{"--batch", "-p", "EE-PR,", "set"}, "unknown task \"\""},
        {{"--batch", "-p", "EE-PR,EE-PR", "set"}, "the task \"EE-PR\" is given twice"},
        {{"--batch", "-p", "EE-PR", "--timeout", "0", "set"}, "the time-out \"0\""},
        {{"--batch", "-p", "EE-PR", "--timeout", "nan", "set"}, "the time-out \"nan\""},
        {{"--batch", "-p", "EE-PR", "--timeout", "1e7", "set"}, "the time-out \"1e7\""},
        {{"--batch", "-p", "EE-PR", "--jobs", "0", "set"}, "--jobs \"0\""},
        {{"--batch", "-p", "EE-PR", "--jobs", "4x", "set"}, "--jobs \"4x\""},
        {{"--batch", "-p", "EE-PR", "--memory", "-5", "set"}, "the memory bound \"-5\""},
        {{"--batch", "-p", "EE-PR", "--part", "4/3", "set"}, "--part \"4/3\""},
        {{"--batch", "-p", "EE-PR", "-a", "1", "set"}, "-a goes with DC and DS tasks only"},
        {{"--batch", "-p", "EE-PR", "--jobs", "2", "--jobs", "3", "set"}, "--jobs is given twice"},
        {{"--batch", "-p", "EE-PR", "--frobnicate", "set"}, "unknown option \"--frobnicate\""},
        {{"--batch", "-p", "EE-PR", "--csv"}, "option --csv needs a value"},
    };
    for (const auto& c : cases) {
        const auto result = Command(c.Args);
        EXPECT_EQ(result.Status, 2) << c.Message;
        // Only a part of the message is compared, so the text around it may change without
        // breaking the test.
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
        EXPECT_EQ(result.Out, "") << c.Message;
    }
}

TEST_F(BatchMode, a_huge_word_is_quoted_short_and_on_one_line) {
    const std::string huge = "EE-" + std::string(1'000'000, 'X') + "\n";
    // The same huge word is tried as a task, as a part and as a path, since each is quoted by a
    // different message.
    for (const auto& args :
         {std::vector<std::string>{"--batch", "-p", huge, "set"},
          std::vector<std::string>{"--batch", "-p", "EE-PR", "--part", huge, "set"},
          std::vector<std::string>{"--batch", "-p", "EE-PR", Set + "/" + huge}}) {
        const auto result = Command(args);
        // Bad words and a missing path have different exit statuses, so any failure will do here.
        EXPECT_NE(result.Status, 0);
        EXPECT_LT(result.Err.size(), 300U) << result.Err.substr(0, 300);
        EXPECT_EQ(result.Err.find("XXXXXXXXXX\n"), std::string::npos); // the line break is escaped
    }
}

TEST_F(BatchMode, a_path_that_is_not_there_is_an_input_error) {
    // The first path is good and comes first, but still no row may be printed: all paths are
    // looked up before the first run.
    const auto result = Command({"--batch", "-p", "EE-PR", Set, Set + "/missing"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err,
              "velmora: cannot read \"" + Set + "/missing\": there is no such file or folder\n");
    EXPECT_EQ(result.Out, "");
}

TEST_F(BatchMode, writes_one_row_per_file_and_task_and_ends_with_the_summary_line) {
    // EE-GR is named first, yet DC-GR is expected first for each file. The order of the rows
    // depends neither on the order of the tasks nor on which of the three jobs ends first.
    const TProgramRun run = Velmora({"--batch", "-p", "EE-GR,DC-GR", "--jobs", "3", Set}, Folder);
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<std::string> expected{"file,task,argument,status,answer"};
    // "/sub" comes before "/t1.af" because 's' is a smaller byte than 't'.
    for (const char* file : {"/sub/t0.af", "/sub/t3.af", "/sub/t6.af", "/t1.af", "/t2.af", "/t4.af",
                             "/t5.af", "/t7.af", "/t8.af"}) {
        // 2 is attacked by 1, which nothing attacks: OUT in every chain.
        expected.push_back(Set + file + ",DC-GR,2,answered,NO");
        // The argument column stays empty although a query file lies beside the theory, because
        // this task asks about no argument. The answer is 1 as a theory has exactly one grounded
        // extension.
        expected.push_back(Set + file + ",EE-GR,,answered,1");
    }
    EXPECT_EQ(Rows(run.Out), expected);
    // No terminal: no bar, only the summary line.
    EXPECT_TRUE(run.Err.starts_with("Batch: 18 runs in ")) << run.Err;
    EXPECT_NE(run.Err.find(" s; 18 answered, 0 timeout, 0 memory, 0 error\n"), std::string::npos)
        << run.Err;
    // A single line break shows that nothing but the summary line was written.
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);
}

TEST_F(BatchMode, a_terminal_sees_the_progress_bar_while_the_runs_go_on) {
    // util-linux's script gives the program a terminal.
    if (!fs::exists("/usr/bin/script"))
        GTEST_SKIP() << "no /usr/bin/script to give the program a terminal";
    const std::string csv = (Folder.Path / "table.csv").string();
    // script takes the command as one word and has a shell split it, so the paths in it must hold
    // no spaces or other characters special to the shell.
    const std::string command =
        std::string(VELMORA_PROGRAM) + " --batch -p EE-GR --jobs 2 --csv " + csv + " " + Set;
    const std::string out = (Folder.Path / "terminal").string();
    // With -e, script exits with the status of the command, so 0 here speaks for the batch too.
    // Its record goes to /dev/null, and what the terminal showed is read from its standard output.
    ASSERT_EQ(Spawn({"/usr/bin/script", "-qec", command, "/dev/null"}, out, out), 0);
    const std::string screen = Contents(out);
    // A bar as wide as the terminal allows, full at the end.
    EXPECT_TRUE(std::regex_search(screen, std::regex("\r\\[#{5,20}\\] 9/9 "))) << screen;
    EXPECT_NE(screen.find("answered 9 timeout 0 memory 0 error 0"), std::string::npos) << screen;
    // The bar is wiped before the summary line.
    EXPECT_NE(screen.find("\r\x1b[KBatch: 9 runs in "), std::string::npos) << screen;
    // The header and nine rows: the bar is no part of the table.
    EXPECT_EQ(Rows(Contents(csv)).size(), 10U);
}

TEST_F(BatchMode, the_table_goes_to_the_csv_file_and_a_given_query_is_every_file_s) {
    const std::string csv = (Folder.Path / "table.csv").string();
    // The files beside the theories ask about 2, which 1 attacks, so the answer would be NO. YES
    // shows that -a goes before them: nothing attacks 1, so it is in every preferred extension.
    const TProgramRun run =
        Velmora({"--batch", "-p", "DS-PR", "-a", "1", "--csv", csv, Set + "/sub"}, Folder);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(Rows(Contents(csv)), (std::vector<std::string>{
                                       "file,task,argument,status,answer",
                                       Set + "/sub/t0.af,DS-PR,1,answered,YES",
                                       Set + "/sub/t3.af,DS-PR,1,answered,YES",
                                       Set + "/sub/t6.af,DS-PR,1,answered,YES",
                                   }));
    // The folder "none" is not there and isn't made for the table, so the run ends as an input or
    // output error with status 1, not as bad usage.
    const TProgramRun unwritable =
        Velmora({"--batch", "-p", "DS-PR", "--csv", Set + "/none/t.csv", Set}, Folder);
    EXPECT_EQ(unwritable.Status, 1);
    EXPECT_EQ(unwritable.Err,
              "velmora: cannot write \"" + Set + "/none/t.csv\": No such file or directory\n");
}

TEST_F(BatchMode, parts_by_stride_together_are_the_whole_batch_in_any_number_of_jobs) {
    const TProgramRun whole = Velmora({"--batch", "-p", "CE-CO,SE-ST", "--jobs", "1", Set}, Folder);
    ASSERT_EQ(whole.Status, 0) << whole.Err;
    std::vector<std::string> merged;
    for (const char* part : {"1/4", "2/4", "3/4", "4/4"}) {
        // The tasks are named in the other order than in the whole batch, and the number of jobs
        // differs: neither may change which rows a part gets.
        const TProgramRun run =
            Velmora({"--batch", "-p", "SE-ST,CE-CO", "--part", part, "--jobs", "4", Set}, Folder);
        ASSERT_EQ(run.Status, 0) << run.Err;
        const std::vector<std::string> rows = Rows(run.Out);
        EXPECT_EQ(rows[0], "file,task,argument,status,answer");
        // Every part prints its own header, which is left out here as it is dropped from the whole
        // table below.
        merged.insert(merged.end(), rows.begin() + 1, rows.end());
    }
    std::vector<std::string> expected = Rows(whole.Out);
    expected.erase(expected.begin());
    EXPECT_EQ(expected.size(), 18U);
    // By stride, the rows of one part lie between those of the others, so laying the parts end to
    // end doesn't give the order of the whole.
    std::sort(merged.begin(), merged.end());
    EXPECT_EQ(merged, expected); // bytewise sorted rows are the whole batch's order
}

} // namespace
} // namespace velmora
