// Which files a batch takes from its paths, in which order, and how a set is
// split into parts.
#include "batch/Instances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class Instances : public ::testing::Test {
protected:
    // Parent folders come first because a name such as "sub/deep/c.apx" holds folders of its own.
    // The string handed back serves the tests as the file's path in their expected lists.
    std::string Put(const std::string& name) const {
        fs::create_directories((Folder.Path / name).parent_path());
        return Folder.Write(name, "p af 1\n");
    }
    std::string Path(const std::string& name) const { return (Folder.Path / name).string(); }

    test::TempFolder Folder;
};

TEST_F(Instances, a_folder_gives_its_theory_files_at_any_depth_sorted_by_their_bytes) {
    for (const char* name : {"b.af", "a.i23", "sub/deep/c.apx", "sub/d.tgf", "e.txt", "F.AF",
                             "Z.Txt", "b.af.arg", "notes.md", "af", "sub/.tgf2", "sub/x.af.bak"})
        Put(name);
    // Bytes put capitals before small letters, so "F.AF" and "Z.Txt" lead. In "sub", "d.tgf" comes
    // before "deep/c.apx" because '.' is a smaller byte than 'e'. Endings count in either case,
    // while "af" without a dot, ".tgf2" and endings after the real one, such as ".af.bak", are
    // left out.
    const std::vector<std::string> expected{Path("F.AF"),          Path("Z.Txt"), Path("a.i23"),
                                            Path("b.af"),          Path("e.txt"), Path("sub/d.tgf"),
                                            Path("sub/deep/c.apx")};
    EXPECT_EQ(FindInstances({Folder.Path.string()}), expected);
}

TEST_F(Instances, a_file_named_is_taken_whatever_its_name_and_each_instance_comes_once) {
    const std::string odd = Put("instance.data");
    const std::string inFolder = Put("set/a.af");
    // Each file is reached twice: the odd one by its name and through "set/..", the other through
    // its folder and by its name. The spelling without ".." is the one expected back.
    const std::vector<std::string> found =
        FindInstances({odd, Path("set"), inFolder, Path("set/../instance.data")});
    EXPECT_EQ(found, (std::vector<std::string>{odd, inFolder}));
}

TEST_F(Instances, a_link_back_to_a_folder_is_not_followed_but_a_link_to_a_file_is) {
    const std::string real = Put("set/a.af");
    // The link points at the folder that holds it, so following it would find "set/loop/a.af" and
    // go round again.
    fs::create_directory_symlink(Folder.Path / "set", Folder.Path / "set/loop");
    fs::create_symlink(real, Folder.Path / "set/b.af");
    // The ending fits, but the link leads to no file, so "c.af" must be missing from the result.
    // "b.af" stays beside "a.af" although both lead to the same file.
    fs::create_symlink(Folder.Path / "nowhere.af", Folder.Path / "set/c.af");
    EXPECT_EQ(FindInstances({Path("set")}),
              (std::vector<std::string>{Path("set/a.af"), Path("set/b.af")}));
}

TEST_F(Instances, a_path_that_is_not_there_stops_the_batch_before_it_starts) {
    try {
        FindInstances({Path("missing")});
        // Reached only if nothing was thrown; an exception of another type passes the handler and
        // fails the test too.
        FAIL() << "a missing path was taken";
    } catch (const TInstanceError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot read \"" + Path("missing") + "\": there is no such file or folder");
    }
}

TEST(Part, reads_k_of_n_and_refuses_anything_else) {
    const struct {
        const char* Text;
        bool Read;
        // Compared only where Read is true; the zeros in the refused cases just fill the fields.
        std::size_t K, N;
    } cases[] = {
        {"1/1", true, 1, 1},     {"2/3", true, 2, 3},    {"3/3", true, 3, 3},
        {"10/64", true, 10, 64}, {"0/3", false, 0, 0},   {"4/3", false, 0, 0},
        {"1/0", false, 0, 0},    {"3", false, 0, 0},     {"", false, 0, 0},
        {"a/b", false, 0, 0},    {"1/2/3", false, 0, 0}, {"-1/2", false, 0, 0},
        {" 1/2", false, 0, 0},   {"1/2 ", false, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<TPart> part = PartOfText(c.Text);
        ASSERT_EQ(part.has_value(), c.Read) << c.Text;
        if (part) {
            EXPECT_EQ(part->K, c.K) << c.Text;
            EXPECT_EQ(part->N, c.N) << c.Text;
        }
    }
}

TEST(Part, the_parts_of_a_set_take_every_instance_once_by_stride) {
    const std::vector<std::string> set{"a", "b", "c", "d", "e", "f", "g"};
    // K counts from 1: part K of N starts at index K - 1 and goes on in steps of N. Part 2 of 3
    // takes indexes 1 and 4, "b" and "e".
    EXPECT_EQ(PartOf(set, {1, 3}), (std::vector<std::string>{"a", "d", "g"}));
    EXPECT_EQ(PartOf(set, {2, 3}), (std::vector<std::string>{"b", "e"}));
    EXPECT_EQ(PartOf(set, {3, 3}), (std::vector<std::string>{"c", "f"}));
    EXPECT_EQ(PartOf(set, {1, 1}), set);
    // Part 8 would start at index 7, past the last index 6: more parts than instances is no error,
    // some are just empty.
    EXPECT_TRUE(PartOf(set, {8, 9}).empty());
}

} // namespace
} // namespace velmora
