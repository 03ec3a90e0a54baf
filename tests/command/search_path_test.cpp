/*
 * Checks where a file named without a directory is looked for: HOME when asked, then the current
 * directory, then the PATH elements from left to right. Each test builds its own small tree, puts
 * files of the same name in chosen places and sees which one wins. The fixture changes the
 * environment and current directory of the whole process, so it saves both before changing them
 * and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "command/key_table.h"
#include "editor_state.h"

namespace fs = std::filesystem;

namespace {

// A private directory tree with HOME, the current directory and PATH set
// inside it, restored afterwards.
class SearchPathTest : public testing::Test {
protected:
    void SetUp() override
    {
        editor_reset();
        char pattern[] = "/tmp/ovrel-path-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "bin1");
        fs::create_directories(root_ / "bin2");
        saved_cwd_ = fs::current_path();
        fs::current_path(root_ / "work");
        // Must come before the setenv calls, which would overwrite the values to be kept.
        save("HOME", saved_home_);
        save("PATH", saved_path_);
        setenv("HOME", (root_ / "home").c_str(), 1);
        // The PATH has an empty element in the middle and a trailing slash on bin2, so the search
        // must get past the one and cope with the other.
        std::string path = (root_ / "bin1").string() + "::" + (root_ / "bin2").string() + "/";
        setenv("PATH", path.c_str(), 1);
    }

    void TearDown() override
    {
        // Leave the tree before it is removed, so that the process is not left in a deleted
        // directory.
        fs::current_path(saved_cwd_);
        restore("HOME", saved_home_);
        restore("PATH", saved_path_);
        fs::remove_all(root_);
    }

    // The flag tells an unset variable from an empty one, so that restore can unset it again. The
    // text is copied because a later setenv may invalidate what getenv returned.
    static void save(const char* name, std::pair<bool, std::string>& slot)
    {
        const char* v = std::getenv(name);
        slot = {v != nullptr, v ? v : ""};
    }
    static void restore(const char* name, const std::pair<bool, std::string>& slot)
    {
        if (slot.first)
            setenv(name, slot.second.c_str(), 1);
        else
            unsetenv(name);
    }

    fs::path write(const fs::path& where, const char* text = "")
    {
        // The temporary stream closes at the end of this statement, so the file is complete when
        // the path is returned.
        std::ofstream(where) << text;
        return where;
    }

    fs::path root_;
    fs::path saved_cwd_;
    std::pair<bool, std::string> saved_home_, saved_path_;
};

TEST_F(SearchPathTest, HomeComesFirstOnlyWhenAsked)
{
    write(root_ / "home" / "f.rc");
    write(root_ / "work" / "f.rc");
    const char* found = find_file_on_path("f.rc", true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(fs::path(found), root_ / "home" / "f.rc");
    found = find_file_on_path("f.rc", false);
    ASSERT_NE(found, nullptr);
    // A hit in the current directory comes back as the bare name, with no directory in front.
    EXPECT_STREQ(found, "f.rc");   // the current directory
}

TEST_F(SearchPathTest, PathElementsInOrderWithOrWithoutSlash)
{
    write(root_ / "bin2" / "g.rc");
    const char* found = find_file_on_path("g.rc", true);
    ASSERT_NE(found, nullptr);
    // Comparing as paths rather than strings lets a doubled slash after bin2 pass.
    EXPECT_EQ(fs::path(found), root_ / "bin2" / "g.rc");
    write(root_ / "bin1" / "g.rc");
    found = find_file_on_path("g.rc", true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(fs::path(found), root_ / "bin1" / "g.rc");
}

TEST_F(SearchPathTest, NameWithSlashIsTriedAsGivenOnly)
{
    write(root_ / "home" / "h.rc");
    // The copy in HOME is not taken, even though HOME is asked for: "./" ties the name to the
    // current directory, which has no h.rc yet.
    EXPECT_EQ(find_file_on_path("./h.rc", true), nullptr);
    fs::path full = write(root_ / "work" / "h.rc");
    const char* found = find_file_on_path(full.c_str(), true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(fs::path(found), full);
}

TEST_F(SearchPathTest, DirectoriesAndMissingFilesAreNotFound)
{
    // The directory lies in the current directory under the very name asked for, so existing is
    // not enough to be found.
    fs::create_directories(root_ / "work" / "d.rc");
    EXPECT_EQ(find_file_on_path("d.rc", true), nullptr);
    EXPECT_EQ(find_file_on_path("no-such-file.rc", true), nullptr);
    EXPECT_EQ(find_file_on_path("", true), nullptr);
}

TEST_F(SearchPathTest, ShippedHelpFileIsFoundInTheDataDirectory)
{
    ASSERT_TRUE(fs::exists(fs::path(OVREL_DATA_SOURCE_DIR) / "divivovo.hlp"));
    // The test's own HOME, PATH and current directory do not hold this file, so the search must
    // have a further place to look.
    EXPECT_NE(find_file_on_path("divivovo.hlp", false), nullptr);
}

TEST_F(SearchPathTest, MissingStartupFileIsNoError)
{
    EXPECT_EQ(run_startup_file("no-such-startup.rc"), TRUE);
}

} // namespace
