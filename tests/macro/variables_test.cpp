/*
 * Runs the set and display commands as a typed command line would and reads the results back with
 * user() and eval(), to pin how user variables (%) and environment variables ($) are named, stored
 * and converted. The fixture's run() puts the argument text in place around each command, and the
 * values stay in the editor's state for the checks that follow. The last two tests need no
 * fixture: they check the environment table's order and lookup, and the doubling of percent signs
 * in a bounded area.
 */
#include "macro/variables.h"

#include <gtest/gtest.h>

#include "platform/host.h"
#include "support/host_fake.h"

#include <string>

#include "command/commands.h"
#include "editor_state.h"
#include "macro/debugger.h"
#include "macro/env_vars.h"
#include "macro_fixture.h"

namespace {

class Variables : public MacroTest {
protected:
    // Runs set or display as a command line would, with the rest of the line.
    static Status run(CommandFunction command, const char* rest, int flag = FALSE, int count = 1)
    {
        // The flag and the text go together: both are set before the command and cleared after it,
        // so nothing later takes its arguments from this line.
        g_editor.macro.executing_command_line = true;
        set_execution_text(rest);
        Status status = command(flag, count);
        g_editor.macro.executing_command_line = false;
        set_execution_text(nullptr);
        return status;
    }
};

TEST_F(Variables, UnsetReadsErrorAndSetAssigns)
{
    EXPECT_EQ(user("x"), "ERROR");
    ASSERT_EQ(run(set, "%x 3"), TRUE);
    EXPECT_EQ(user("x"), "3");
    ASSERT_EQ(run(set, "%x &add %x 1"), TRUE);
    EXPECT_EQ(user("x"), "4");
}

TEST_F(Variables, NumericArgumentIsTheValue)
{
    // With the flag TRUE the count 7 becomes the value, and the word after the name is not stored.
    ASSERT_EQ(run(set, "%n ignored", TRUE, 7), TRUE);
    EXPECT_EQ(user("n"), "7");
}

TEST_F(Variables, DisplayCreatesTheVariableWithoutValue)
{
    ASSERT_EQ(run(display, "%y"), TRUE);
    // ERROR is also what a name never seen gives, so only the name in the first slot shows that
    // display made an entry.
    EXPECT_EQ(user("y"), "ERROR");
    EXPECT_STREQ(g_editor.macro.user_variables[0].name, "y");
}

TEST_F(Variables, IndirectNameAssignsTheNamedVariable)
{
    // The leading quote makes the value the text %w, not the value of %w. &ind then yields that
    // name, so the 5 goes to %w and %v keeps its text.
    ASSERT_EQ(run(set, "%v \"%w"), TRUE);
    ASSERT_EQ(run(set, "&ind %v 5"), TRUE);
    EXPECT_EQ(user("w"), "5");
    EXPECT_EQ(eval("&ind %v"), "5");
}

TEST_F(Variables, LongNameIsCutToNineCharacters)
{
    ASSERT_EQ(run(set, "%abcdefghijkl 1"), TRUE);
    EXPECT_EQ(user("abcdefghi"), "1");
    EXPECT_EQ(user("abcdefghijkl"), "ERROR");
}

TEST_F(Variables, BadNamesAreRefused)
{
    EXPECT_EQ(run(set, "x 1"), FALSE);
    EXPECT_EQ(run(set, "$nosuch 1"), FALSE);
    EXPECT_EQ(run(display, "&add"), FALSE);
}

TEST_F(Variables, FullTableRefusesANewName)
{
    // Each name is new, so the loop takes up every slot. After that a new name fails, but v0 is
    // found again and can still change.
    for (int i = 0; i < USER_VARIABLE_COUNT; ++i) {
        std::string line = "%v" + std::to_string(i) + " 1";
        ASSERT_EQ(run(set, line.c_str()), TRUE) << i;
    }
    EXPECT_EQ(run(set, "%another 1"), FALSE);
    EXPECT_EQ(run(set, "%v0 2"), TRUE);
    EXPECT_EQ(user("v0"), "2");
}

TEST_F(Variables, ReadOnlyEnvironmentVariablesIgnoreAssignment)
{
    for (const char* name : {"progname", "version", "language", "ram"}) {
        std::string before = read_environment_variable(name);
        std::string line = std::string("$") + name + " changed";
        // Assigning to a read-only variable still reports TRUE; only the unchanged value shows
        // that nothing was stored.
        EXPECT_EQ(run(set, line.c_str()), TRUE) << name;
        EXPECT_EQ(read_environment_variable(name), before) << name;
    }
    EXPECT_EQ(eval("$progname"), "Ovrelwrite");
    EXPECT_EQ(eval("$version"), "3.10");
    EXPECT_EQ(eval("$language"), "Amharic");
    EXPECT_EQ(eval("$ram"), "0");
}

TEST_F(Variables, OwnEnvironmentVariablesConvert)
{
    // With $debug on, set shows its trace and waits for a key.
    static_cast<HostFake*>(current_host())->push_bytes(" ");
    ASSERT_EQ(run(set, "$debug T"), TRUE);
    EXPECT_EQ(eval("$debug"), "TRUE");
    ASSERT_EQ(run(set, "$debug FALSE"), TRUE);
    ASSERT_EQ(run(set, "$seed -5"), TRUE);
    EXPECT_EQ(eval("$seed"), "-5");
    ASSERT_EQ(run(set, "$status 0"), TRUE);
    EXPECT_EQ(eval("$status"), "FALSE");
    // The value given is longer than 48 characters, and the part beyond that is dropped without an
    // error.
    ASSERT_EQ(run(set, "$palette 0123456789012345678901234567890123456789012345678901"), TRUE);
    EXPECT_EQ(eval("$palette").size(), 48u);
}

TEST_F(Variables, TimeHasTheCtimeForm)
{
    std::string time = eval("$time");
    ASSERT_EQ(time.size(), 24u) << time;
    EXPECT_EQ(time[3], ' ');
    EXPECT_EQ(time[13], ':');
    EXPECT_EQ(time[16], ':');
}

TEST(EnvironmentTable, SortedWithSeventyThreeRows)
{
    for (int i = 1; i < ENV_VARIABLE_COUNT; ++i) {
        // Strictly rising order also rules out two rows with the same name.
        EXPECT_LT(std::strcmp(env_table[i - 1].name, env_table[i].name), 0) << env_table[i].name;
    }
    for (int i = 0; i < ENV_VARIABLE_COUNT; ++i) {
        EXPECT_EQ(find_environment_variable(env_table[i].name), i);
    }
    EXPECT_EQ(find_environment_variable("zzz"), -1);
    EXPECT_STREQ(env_table[56].name, "spell");
    EXPECT_STREQ(env_table[57].name, "spelllat");
    EXPECT_STREQ(env_table[63].name, "target");
}

TEST(PercentSigns, DoubledWithinTheArea)
{
    char text[16] = "a%b%%";
    double_percent_signs(text, sizeof text);
    EXPECT_STREQ(text, "a%%b%%%%");
    char tight[6] = "ab%c";
    double_percent_signs(tight, sizeof tight);
    EXPECT_STREQ(tight, "ab%%c");
    // Doubled, the text needs six bytes with its terminator and there are five. It ends before the
    // sign, so no single percent sign is left behind.
    char tighter[5] = "ab%c";
    double_percent_signs(tighter, sizeof tighter);
    EXPECT_STREQ(tighter, "ab");
}

} // namespace
