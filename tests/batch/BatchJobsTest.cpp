// The runs a batch plans: by file, then by task name, with each DC or DS
// task's query argument from -a or from the file beside the instance.
#include "batch/BatchJobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace velmora {
namespace {

// Asks the plan for its jobs one by one, by index, so that a test can look at the whole list.
std::vector<TBatchJob> PlanJobs(const std::vector<std::string>& instances,
                                const std::vector<TTask>& tasks,
                                const std::optional<std::string>& argument) {
    const TBatchPlan plan(instances, tasks, argument);
    std::vector<TBatchJob> jobs;
    for (std::size_t i = 0; i < plan.Size(); ++i)
        jobs.push_back(plan.Job(i));
    return jobs;
}

// The result of TaskOfName is used unchecked, so each name must be that of a known task.
std::vector<TTask> Tasks(const std::vector<std::string>& names) {
    std::vector<TTask> tasks;
    for (const std::string& name : names)
        tasks.push_back(*TaskOfName(name));
    return tasks;
}

TEST(BatchJobs, come_by_file_then_by_task_name_whatever_order_the_tasks_are_given_in) {
    test::TempFolder folder;
    const std::string a = folder.Write("a.af", "p af 1\n");
    const std::string b = folder.Write("b.af", "p af 1\n");
    const std::vector<TBatchJob> jobs =
        PlanJobs({a, b}, Tasks({"SE-PR", "CE-CO", "EE-ST"}), std::nullopt);
    std::vector<std::string> order;
    // Both file names have four characters, so the last four of the path drop the temporary
    // folder.
    for (const TBatchJob& job : jobs)
        order.push_back(job.File.substr(job.File.size() - 4) + " " + job.TaskName);
    EXPECT_EQ(order, (std::vector<std::string>{"a.af CE-CO", "a.af EE-ST", "a.af SE-PR",
                                               "b.af CE-CO", "b.af EE-ST", "b.af SE-PR"}));
    for (const TBatchJob& job : jobs) {
        EXPECT_TRUE(job.Argument.empty());
        EXPECT_TRUE(job.Refusal.empty());
    }
}

TEST(BatchJobs, a_query_comes_from_the_file_beside_the_instance_unless_given_for_every_file) {
    test::TempFolder folder;
    const std::string withQuery = folder.Write("q.af", "p af 12\n");
    folder.Write("q.af.arg", " 12\r\n13\n");
    const std::string without = folder.Write("r.af", "p af 2\n");
    const std::string empty = folder.Write("s.af", "p af 2\n");
    folder.Write("s.af.arg", "\n\n");

    // Three files by two tasks give six jobs, with DC-PR at 0, 2 and 4 and EE-PR after each.
    const std::vector<TBatchJob> fromFiles =
        PlanJobs({withQuery, without, empty}, Tasks({"DC-PR", "EE-PR"}), std::nullopt);
    ASSERT_EQ(fromFiles.size(), 6U);
    // Of " 12\r\n13\n" only the first line counts, without its blank and its carriage return.
    EXPECT_EQ(fromFiles[0].Argument, "12");
    EXPECT_TRUE(fromFiles[0].Refusal.empty());
    EXPECT_TRUE(fromFiles[1].Argument.empty()); // EE asks about no argument
    EXPECT_EQ(fromFiles[2].Refusal,
              "DC needs a query argument: there is no file \"" + without + ".arg\", and no -a ARG");
    EXPECT_TRUE(fromFiles[3].Refusal.empty());
    // A file of blank lines is refused in other words than a file that is absent.
    EXPECT_EQ(fromFiles[4].Refusal, "\"" + empty + ".arg\" names no argument");

    // The given argument wins over the 12 in q.af.arg and makes up for the file that r.af lacks.
    // Planning does not look into the instance: 7 is accepted though r.af has two arguments.
    const std::vector<TBatchJob> given =
        PlanJobs({withQuery, without}, Tasks({"DS-ST"}), std::string("7"));
    ASSERT_EQ(given.size(), 2U);
    for (const TBatchJob& job : given) {
        EXPECT_EQ(job.Argument, "7");
        EXPECT_TRUE(job.Refusal.empty());
    }
}

TEST(BatchJobs, a_query_file_that_cannot_be_read_is_its_rows_refusal) {
    test::TempFolder folder;
    const std::string instance = folder.Write("x.af", "p af 1\n");
    // Something does exist at this path, so it must not pass for an absent file.
    std::filesystem::create_directory(instance + ".arg"); // a folder where the file should be
    const TQueryArgument query = ReadQueryArgument(instance + ".arg");
    EXPECT_FALSE(query.Argument);
    EXPECT_NE(query.Refusal.find("cannot read \"" + instance + ".arg\""), std::string::npos)
        << query.Refusal;
    // An absent file is no refusal at this level; the refusal that names the task is in the
    // planned job, as for r.af above.
    EXPECT_EQ(ReadQueryArgument(instance + ".none").Refusal, "");
    // A name of 100,000 characters is refused, not taken whole or cut short.
    folder.Write("long.arg", std::string(100000, 'a'));
    EXPECT_NE(ReadQueryArgument((folder.Path / "long.arg").string()).Refusal, "");
}

} // namespace
} // namespace velmora
