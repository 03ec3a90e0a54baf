// Which interpreter runs a shell command and what it is given: COMSPEC,
// else SHELL, else /bin/sh; "-c" and the command as one word, or nothing
// at all for an interactive interpreter.
#include "system/spawn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "editor_state.h"

namespace {

namespace fs = std::filesystem;

// Keeps two recording scripts in a directory of its own and saves the two variables the tests
// change, so that a test can name an interpreter and then read back what it was given.
class Interpreter : public testing::Test {
protected:
    fs::path dir;
    std::string old_shell, old_comspec;
    // Kept apart from the text because a variable can be set and empty; restore unsets only one
    // that was not there before.
    bool had_shell = false, had_comspec = false;

    void SetUp() override
    {
        if (const char* v = std::getenv("SHELL")) {
            had_shell = true;
            old_shell = v;
        }
        if (const char* v = std::getenv("COMSPEC")) {
            had_comspec = true;
            old_comspec = v;
        }
        editor_reset();
        dir = fs::temp_directory_path() / ("ovrel-interp-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        make_fake("comspec");
        make_fake("shell");
    }
    void TearDown() override
    {
        restore("SHELL", had_shell, old_shell);
        restore("COMSPEC", had_comspec, old_comspec);
        fs::remove_all(dir);
        editor_reset();
    }

    static void restore(const char* name, bool had, const std::string& value)
    {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }

    // A stand-in interpreter that records its name and arguments, one a line.
    void make_fake(const std::string& name)
    {
        fs::path script = dir / name;
        // Called as "shell -c ls", the script writes the lines shell, [-c] and [ls]. The brackets
        // show where an argument begins and ends, so a command split at its blanks would give
        // extra lines. The exit code 9 lets a test see that the script's own result came back.
        std::ofstream(script) << "#!/bin/sh\n{ echo " << name
                              << "; for a in \"$@\"; do echo \"[$a]\"; done; } > '" << (dir / "seen").string()
                              << "'\nexit 9\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    // Gives an empty string when no script ran, since there is then no file to read.
    std::string seen() const
    {
        std::ifstream in(dir / "seen");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

struct InterpreterCase {
    const char* name;
    bool comspec;
    bool shell;
    const char* command;
    const char* seen;   // what the interpreter was given
};

// googletest finds this overload by the argument's type and prints the case name instead of the
// bytes of the struct.
void PrintTo(const InterpreterCase& c, std::ostream* out) { *out << c.name; }

class Interpreters : public Interpreter, public testing::WithParamInterface<InterpreterCase> {};

TEST_P(Interpreters, RunWhatTheEnvironmentNames)
{
    const InterpreterCase& c = GetParam();
    if (c.comspec)
        setenv("COMSPEC", (dir / "comspec").c_str(), 1);
    else
        unsetenv("COMSPEC");
    if (c.shell)
        setenv("SHELL", (dir / "shell").c_str(), 1);
    else
        unsetenv("SHELL");
    // TRUE even though the script exits with 9: the exit code is not the return value and is read
    // through last_program_result.
    EXPECT_EQ(run_shell_command(c.command), TRUE);
    EXPECT_EQ(seen(), c.seen);
    EXPECT_EQ(last_program_result(), 9);
}

// In command_is_one_word the leading blanks are dropped while the two inside the quotes stay. A
// command of blanks only passes no argument, not even "-c", so the name is the single line
// recorded.
INSTANTIATE_TEST_SUITE_P(Shell, Interpreters, testing::Values(
    InterpreterCase{"comspec_wins", true, true, "ls", "comspec\n[-c]\n[ls]\n"},
    InterpreterCase{"shell_without_comspec", false, true, "ls", "shell\n[-c]\n[ls]\n"},
    InterpreterCase{"command_is_one_word", false, true, "  echo \"a  b\"; x",
                    "shell\n[-c]\n[echo \"a  b\"; x]\n"},
    InterpreterCase{"blank_command_is_interactive", false, true, " \t ", "shell\n"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Interpreter, BinShWhenNothingIsNamed)
{
    unsetenv("COMSPEC");
    unsetenv("SHELL");
    EXPECT_EQ(run_shell_command("exit 6"), TRUE);
    EXPECT_EQ(last_program_result(), 6);
}

} // namespace
