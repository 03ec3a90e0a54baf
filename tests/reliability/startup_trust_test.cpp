/*
 * Runs the command line processing with a start-up file planted in one of three places and checks
 * whether the editor asks about it and whether it runs. The fixture points HOME, PATH and the
 * working directory at temporary directories, so the planted file is the one to be found there.
 * Each planted file inserts RAN, which makes the buffer's text the evidence that it ran, while the
 * queued key shows whether a question was asked. A last test calls the place check directly,
 * without an editor.
 */
#include "command/startup_trust.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "command/options.h"
#include "files/temp_dir.h"
#include "support/editor_fixture.h"

namespace {

enum class Place { Home, WorkingDirectory, PathDirectory };

// One start of the editor. asks and runs are the expected results, and they are separate because a
// question answered with n asks but does not run.
struct StartupCase {
    const char* name;
    Place place;
    const char* file;       // the start-up file's name
    std::vector<const char*> options;
    const char* answer;     // typed at a question; "" for none
    bool asks;
    bool runs;
};

void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.name; }

// A file in HOME runs without a question; one from the working directory or PATH needs a y. With
// -r a y is queued although no question is expected, so a question would be noticed by the missing
// key. The -e rows repeat the rule for error.cmd.
const StartupCase kCases[] = {
    {"HomeRunsUnasked", Place::Home, "divivovo.rc", {}, "", false, true},
    {"WorkingDirectoryAsksYes", Place::WorkingDirectory, "divivovo.rc", {}, "y", true, true},
    {"WorkingDirectoryAsksNo", Place::WorkingDirectory, "divivovo.rc", {}, "n", true, false},
    {"PathDirectoryAsksNo", Place::PathDirectory, "divivovo.rc", {}, "n", true, false},
    {"PathDirectoryAsksYes", Place::PathDirectory, "divivovo.rc", {}, "y", true, true},
    {"RestrictedNeverRunsNorAsks", Place::WorkingDirectory, "divivovo.rc", {"-r"}, "y", false, false},
    {"ErrorFileFromWorkingDirectoryAsks", Place::WorkingDirectory, "error.cmd", {"-e"}, "n", true, false},
    {"ErrorFileFromHomeRuns", Place::Home, "error.cmd", {"-e"}, "", false, true},
};

class StartupTrustTest : public EditorTest, public testing::WithParamInterface<StartupCase> {
protected:
    // Separate directories for HOME, the working directory and PATH, so that a file planted in one
    // is not found through another.
    TempDir home, project, bin;
    std::string old_cwd, old_home, old_path;

    void SetUp() override
    {
        EditorTest::SetUp();
        char here[4096];
        // The old directory is saved before anything changes, as TearDown has to return to it.
        ASSERT_NE(::getcwd(here, sizeof here), nullptr);
        old_cwd = here;
        old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
        old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("HOME", home.path().c_str(), 1);
        ::setenv("PATH", bin.path().c_str(), 1);
        ASSERT_EQ(::chdir(project.path().c_str()), 0);
    }
    void TearDown() override
    {
        // Leaves the project directory before the fixture's members, and with them the temporary
        // directories, are destroyed.
        ASSERT_EQ(::chdir(old_cwd.c_str()), 0);
        ::setenv("HOME", old_home.c_str(), 1);
        ::setenv("PATH", old_path.c_str(), 1);
        EditorTest::TearDown();
    }
    const TempDir& dir_of(Place p) const
    {
        return p == Place::Home ? home : p == Place::WorkingDirectory ? project : bin;
    }
};

TEST_P(StartupTrustTest, FileFromElsewhereRunsOnlyWhenAccepted)
{
    const StartupCase& c = GetParam();
    write_bytes(dir_of(c.place).file(c.file), "insert-string \"RAN\"\n");
    // The answer is queued before start-up because a question is asked and answered inside
    // process_command_line.
    host.push_bytes(c.answer);
    std::vector<char*> argv = {const_cast<char*>("ovrelwrite")};
    for (const char* o : c.options)
        argv.push_back(const_cast<char*>(o));
    // argv ends in a null pointer that argc does not count: with -r the vector holds three entries
    // and argc is 2.
    argv.push_back(nullptr);

    process_command_line(static_cast<int>(argv.size()) - 1, argv.data());

    EXPECT_EQ(buffer_text().find("RAN") != std::string::npos, c.runs) << buffer_text();
    // A question took the typed answer; with none the answer is still there.
    EXPECT_EQ(host.input_empty(), c.asks || !*c.answer);
    // Drops an answer that no question took, such as the y of the restricted case.
    host.clear_input();
}

INSTANTIATE_TEST_SUITE_P(Places, StartupTrustTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupPlaces, DataDirectoryAndHomeAreTrustedOthersNot)
{
    TempDir home;
    std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.path().c_str(), 1);
    // An empty file is enough, since only its place is judged here and it is never run.
    write_bytes(home.file("x.rc"), "");
    EXPECT_TRUE(startup_file_in_trusted_place(home.file("x.rc").c_str()));
    EXPECT_TRUE(startup_file_in_trusted_place(OVREL_DATA_SOURCE_DIR "/divivovo.rc"));
    TempDir other;
    write_bytes(other.file("x.rc"), "");
    EXPECT_FALSE(startup_file_in_trusted_place(other.file("x.rc").c_str()));
    // A link in HOME to a file elsewhere is judged by where the file is.
    ASSERT_EQ(::symlink(other.file("x.rc").c_str(), home.file("link.rc").c_str()), 0);
    EXPECT_FALSE(startup_file_in_trusted_place(home.file("link.rc").c_str()));
    ::setenv("HOME", old_home.c_str(), 1);
}

} // namespace
