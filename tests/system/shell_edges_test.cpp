// The less travelled paths of the shell, pipe and filter commands: hostile
// file names, macros that must not wait for a key, and the failures that
// must leave the user's text and the last result alone.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "command/commands.h"
#include "macro/command_line.h"
#include "macro/env_vars.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "support/shell_fixture.h"
#include "system/spawn.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

namespace fs = std::filesystem;

class ShellEdges : public ShellEditorTest {
protected:
    fs::path old_cwd;

    void before_editor() override
    {
        fs::create_directories(tmp / "cwd");
        old_cwd = fs::current_path();
        fs::current_path(tmp / "cwd");   // where a stray command would leave its mark
    }

    void TearDown() override
    {
        ShellEditorTest::TearDown();
        fs::current_path(old_cwd);
    }

    bool anything_ran() const
    {
        return !fs::is_empty(tmp / "cwd") || fs::exists(tmp / "PWNED");
    }
};

// The buffer's own file name never reaches the shell: the filter's files
// are named by the editor.
TEST_F(ShellEdges, HostileFileNameOfTheBufferRunsNothing)
{
    const char* names[] = {
        "a b.txt",
        "it's.txt",
        "x;touch PWNED;y",
        "\"$(touch PWNED)\"",
        "`touch PWNED`",
        "'; touch PWNED; '",
    };
    for (const char* name : names) {
        current_buffer()->flags &= ~BUFFER_CHANGED;   // the last filter marked it
        load_buffer("z\ny");
        current_buffer()->file_name = name;
        type("^X#sort^M");
        EXPECT_EQ(buffer_text(), "y\nz") << name;
        EXPECT_EQ(current_buffer()->file_name, name);
        EXPECT_FALSE(anything_ran()) << name;
    }
}

TEST_F(ShellEdges, FailedFilterSaysTheExecutionFailed)
{
    load_buffer("keep me");
    type("^X#exit 1^M");
    EXPECT_EQ(buffer_text(), "keep me");
    ASSERT_NE(last_message(), nullptr);
    EXPECT_STREQ(last_message(), msg(Msg::ExecutionFailed));
    // Seen, not wiped off by the redraw after the child.
    EXPECT_EQ(host.row_text(terminal().last_row), msg(Msg::ExecutionFailed));
}

// Inside a macro there is no pause text and no key is waited for.
TEST_F(ShellEdges, MacroRunsShellCommandAndProgramWithoutWaiting)
{
    load_buffer("text");
    for (const char* line : {"shell-command true", "execute-program true"}) {
        EXPECT_EQ(execute_command_text(line), TRUE) << line;
        EXPECT_FALSE(host.starved()) << line << " waited for a key";
    }
    EXPECT_EQ(buffer_text(), "text");
}

// Typed, the command waits for one key after the output; that key is used
// up by the pause, not run.
TEST_F(ShellEdges, TypedShellCommandWaitsForOneKey)
{
    load_buffer("text");
    type("^X!true^Mq");
    EXPECT_EQ(buffer_text(), "text");
    type("^X$true^Mq");
    EXPECT_EQ(buffer_text(), "text");
}

TEST_F(ShellEdges, RvalReadsTheLastResult)
{
    EXPECT_STREQ(read_environment_variable("rval"), "0");
    type("^X$sh -c \"exit 3\"^M ");
    EXPECT_STREQ(read_environment_variable("rval"), "3");
    type("^X!exit 4^M ");   // the shell's own exit code
    EXPECT_STREQ(read_environment_variable("rval"), "4");
    type("^X$no-such-program-ovrel^M ");
    EXPECT_STREQ(read_environment_variable("rval"), "4");
}

// A program that is found but cannot be started leaves its negated error
// code in $rval and reports FALSE.
TEST_F(ShellEdges, ProgramThatCannotStartGivesTheNegatedError)
{
    const fs::path bad = tmp / "not-a-program";
    std::ofstream(bad) << "\x7f" "ELF garbage";
    fs::permissions(bad, fs::perms::owner_all);
    EXPECT_EQ(run_program(bad.c_str()), FALSE);
    EXPECT_EQ(last_program_result(), -ENOEXEC);
}

// A second pipe-command cannot remove the output buffer while the only
// window shows it: it fails and the old output stays.
TEST_F(ShellEdges, SecondPipeFailsWhenTheOnlyWindowShowsTheOutput)
{
    type("^X@echo first^M");
    ASSERT_NE(buffer_find("command", false, 0), nullptr);
    type("^X1");   // the output window alone on the screen
    ASSERT_EQ(current_window()->next, nullptr);
    ASSERT_EQ(window_list(), current_window());
    type("^X@echo second^M");
    Buffer* out = buffer_find("command", false, 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(current_buffer(), out);
    EXPECT_EQ(buffer_text(), "first");
}

} // namespace

namespace {

// A narrowed buffer is refused before the command is asked for: the text
// hidden by the narrowing must survive.
TEST_F(ShellEdges, FilterRefusesANarrowedBuffer)
{
    load_buffer("top\nc\nb\na\nbottom");
    ASSERT_EQ(execute_command_text("next-line"), TRUE);
    ASSERT_EQ(execute_command_text("set-mark"), TRUE);
    ASSERT_EQ(execute_command_text("3 next-line"), TRUE);
    ASSERT_EQ(execute_command_text("narrow-to-region"), TRUE);
    type("^X#");   // refused: a prompt would starve the test
    EXPECT_STREQ(last_message(), msg(Msg::FilterNarrowed));
    EXPECT_EQ(buffer_text(), "c\nb\na");
    ASSERT_EQ(execute_command_text("widen-from-region"), TRUE);
    EXPECT_EQ(buffer_text(), "top\nc\nb\na\nbottom");
}

// A shell that cannot start is named in a message: typed, before the pause
// and its key; run from a macro, in $lastmesg. No output buffer appears and
// the text stays.
struct NoShellCase {
    const char* name;
    const char* keys;
};

class NoShell : public ShellEdges, public testing::WithParamInterface<NoShellCase> {};

TEST_P(NoShell, SaysTheShellCouldNotStart)
{
    setenv("SHELL", "/nonexistent/shell", 1);
    load_buffer("b\na");
    type(GetParam().keys);
    std::string want = msg(Msg::ShellCannotStart);
    want.replace(want.find("%s"), 2, "/nonexistent/shell");
    EXPECT_EQ(std::string(last_message()).substr(0, want.size()), want);
    // Still on the screen after the redraw that follows every child.
    EXPECT_EQ(host.row_text(terminal().last_row).substr(0, want.size()), want);
    EXPECT_EQ(buffer_text(), "b\na");
    EXPECT_EQ(buffer_find("command", false, 0), nullptr);
    setenv("SHELL", "/bin/sh", 1);
}

const NoShellCase kNoShell[] = {
    {"shell_command", "^X!echo hi^M "},
    {"interactive_shell", "^XC"},
    {"pipe_command", "^X@echo hi^M"},
    {"filter_buffer", "^X#sort^M"},
    {"from_a_macro", "M-^Xshell-command \"echo hi\"^M"},
};

INSTANTIATE_TEST_SUITE_P(Shell, NoShell, testing::ValuesIn(kNoShell),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
