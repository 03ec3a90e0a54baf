/*
 * Calls the functions that run child processes directly, with no keys typed: splitting a line into
 * words, running a program or a shell command, quoting a name and making a private directory. The
 * return value says whether the child could be run, while last_program_result tells how it ended,
 * so the tests look at both.
 */
#include "system/spawn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor_state.h"
#include "support/hand_built.h"

namespace {

struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::string> words;
};

// Quotes group without ending a word: x"y z"w loses its quotes and stays one word, xy zw. An empty
// pair still makes a word, whereas blanks alone make none.
const SplitCase kSplit[] = {
    {"blanks_separate", "  sort  -r\tfile ", {"sort", "-r", "file"}},
    {"quotes_group", "grep \"a b\" c", {"grep", "a b", "c"}},
    {"quote_inside_word", "x\"y z\"w", {"xy zw"}},
    {"escaped_quote", "echo \\\"hi\\\"", {"echo", "\"hi\""}},
    {"empty_quotes_are_a_word", "a \"\" b", {"a", "", "b"}},
    {"nothing", "   ", {}},
};

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, BuildsArgvLikeACRuntime)
{
    EXPECT_EQ(split_command_words(GetParam().line), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Spawn, Split, testing::ValuesIn(kSplit),
                         [](const auto& i) { return std::string(i.param.name); });

class SpawnTest : public EditorStateTest {};

TEST_F(SpawnTest, ExitCodeOfAProgramBecomesTheResult)
{
    ASSERT_EQ(run_program("sh -c \"exit 3\""), TRUE);
    EXPECT_EQ(last_program_result(), 3);
    ASSERT_EQ(run_program("true"), TRUE);
    EXPECT_EQ(last_program_result(), 0);
}

TEST_F(SpawnTest, MissingProgramLeavesTheResultUnchanged)
{
    ASSERT_EQ(run_program("sh -c \"exit 5\""), TRUE);
    EXPECT_EQ(run_program("no-such-program-ovrel"), FALSE);
    EXPECT_EQ(last_program_result(), 5);
}

TEST_F(SpawnTest, SignalledChildReportsHowItEnded)
{
    // The shell signals itself, $$ being its own process id. The bits above the low byte tell the
    // endings apart: 1 after an interrupt, 2 after a termination, and 0 for a plain exit code such
    // as 3.
    ASSERT_EQ(run_program("sh -c \"kill -INT $$\""), TRUE);
    EXPECT_EQ(last_program_result() >> 8, 1);
    ASSERT_EQ(run_program("sh -c \"kill -TERM $$\""), TRUE);
    EXPECT_EQ(last_program_result() >> 8, 2);
}

TEST_F(SpawnTest, ShellRunsTheCommandWithoutResplittingIt)
{
    setenv("SHELL", "/bin/sh", 1);
    unsetenv("COMSPEC");
    ASSERT_EQ(run_shell_command("exit 7"), TRUE);
    EXPECT_EQ(last_program_result(), 7);
}

TEST_F(SpawnTest, QuotedNamesStayOneWord)
{
    namespace fs = std::filesystem;
    const std::string dir = private_temp_dir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    // Unless shell_quote keeps every character literal, cat misses the file or the part after the
    // semicolon runs touch. The line has changed into dir by then, so pwned would appear there.
    const std::string evil = dir + "/a b'c;touch pwned\"$(x)";
    std::ofstream(evil) << "x\n";
    setenv("SHELL", "/bin/sh", 1);
    std::string line = "cd " + shell_quote(dir) + " && cat " + shell_quote(evil) + " >/dev/null";
    ASSERT_EQ(run_shell_command(line.c_str()), TRUE);
    EXPECT_EQ(last_program_result(), 0);
    EXPECT_FALSE(fs::exists(dir + "/pwned"));
    fs::remove(evil);
}

TEST_F(SpawnTest, PrivateDirectoryGoesUnderTmpAndIsRemoved)
{
    namespace fs = std::filesystem;
    fs::path base = fs::temp_directory_path() / "ovrel-tmp-test";
    fs::create_directories(base);
    setenv("TMP", base.c_str(), 1);
    std::string dir = private_temp_dir();
    // TMP is gone before the reset, so the removal cannot depend on reading it again.
    unsetenv("TMP");
    EXPECT_EQ(fs::path(dir).parent_path(), base);
    editor_reset();
    EXPECT_FALSE(fs::exists(dir));
    fs::remove_all(base);
}

} // namespace
