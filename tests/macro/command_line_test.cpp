/*
 * Runs command lines through the macro interpreter and checks the status, variables and arguments
 * that result. Most tests pass text to execute_command_text and read the outcome back with user or
 * eval. The argument tests instead set the executing flag and the text by hand, then pull
 * arguments off one at a time. The procedure tests mostly run whole buffers of lines, and need the
 * command table and buffer list in place first. The tests work on the shared g_editor.macro, so
 * fields changed by hand are set back at the end.
 */
#include "macro/command_line.h"

#include <gtest/gtest.h>

#include <ostream>

#include "command/key_table.h"
#include "editor_state.h"
#include "macro_fixture.h"

namespace {

using CommandLines = MacroTest;

// set with a numeric argument assigns the argument, so it shows the repeat
// count a command line passed.
struct CountCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* line;
    Status status;
    const char* value;   // of %c afterwards
};

// GoogleTest finds this by argument-dependent lookup and prints the command line instead of the
// raw bytes of the struct.
void PrintTo(const CountCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }

class RepeatCounts : public MacroTest, public testing::WithParamInterface<CountCase> {};

TEST_P(RepeatCounts, DecidedOnTheEvaluatedFirstWord)
{
    REQUIRE_COMMANDS();
    // The quote keeps %m as text, so %n holds the name and not a value; %m is set only on the next
    // line. "%n set %c" then goes from %n to %m to 2.
    ASSERT_EQ(execute_command_text("set %n \"%m"), TRUE);
    ASSERT_EQ(execute_command_text("set %m 2"), TRUE);
    ASSERT_EQ(execute_command_text("set %three 3"), TRUE);
    EXPECT_EQ(execute_command_text(GetParam().line), GetParam().status);
    EXPECT_EQ(user("c"), GetParam().value);
}

// Where the first word is not a count it is looked up as a command name, so "-4" fails and %c,
// never assigned, reads as "ERROR".
INSTANTIATE_TEST_SUITE_P(Cases, RepeatCounts, testing::Values(
    CountCase{"literal_count", "4 set %c", TRUE, "4"},
    CountCase{"variable_count", "%three set %c", TRUE, "3"},
    CountCase{"count_through_two_variables", "%n set %c", TRUE, "2"},
    CountCase{"quoted_digit_is_a_count", "\"3\" set %c", TRUE, "3"},
    CountCase{"function_count", "&add 1 1 set %c", TRUE, "2"},
    CountCase{"negative_literal_is_a_name", "-4 set %c", FALSE, "ERROR"},
    CountCase{"argument_after_name_is_an_argument", "set %c 4", TRUE, "4"},
    CountCase{"no_such_command", "frobnicate %c", FALSE, "ERROR"}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST_F(CommandLines, StatusVariableFollowsTheLastCommand)
{
    REQUIRE_COMMANDS();
    ASSERT_EQ(execute_command_text("set $x 1"), FALSE);
    EXPECT_EQ(eval("$status"), "FALSE");
    ASSERT_EQ(execute_command_text("set %a 1"), TRUE);
    EXPECT_EQ(eval("$status"), "TRUE");
}

TEST_F(CommandLines, NestedLinesKeepTheCallersRest)
{
    REQUIRE_COMMANDS();
    ASSERT_EQ(execute_command_text("set %inner \"set %z 9\""), TRUE);
    ASSERT_EQ(execute_command_text("set %z 1"), TRUE);
    EXPECT_EQ(user("z"), "1");
}

TEST_F(CommandLines, SkippedLinesDoNothing)
{
    // With a nonzero level even an unknown command gives TRUE, because the line is passed over
    // before its name matters.
    g_editor.macro.skip_level = 1;
    EXPECT_EQ(execute_command_text("no-such-command"), TRUE);
    g_editor.macro.skip_level = 0;
}

TEST_F(CommandLines, ArgumentsComeFromTheLineWhileExecuting)
{
    EXPECT_FALSE(macro_executing());
    g_editor.macro.executing_command_line = true;
    set_execution_text("&add 2 3 literal \"q r\"");
    char area[16];
    // One call evaluates a whole function with its operands: "&add 2 3" uses up three words and
    // yields "5", leaving "literal" next.
    ASSERT_EQ(macro_next_argument(area, sizeof area), TRUE);
    EXPECT_STREQ(area, "5");
    EXPECT_STREQ(macro_next_token_literal(), "literal");
    ASSERT_EQ(macro_next_argument(area, sizeof area), TRUE);
    EXPECT_STREQ(area, "q r");
    // At the end of the text the literal reader gives null, whereas macro_next_argument succeeds
    // with an empty string.
    EXPECT_EQ(macro_next_token_literal(), nullptr);
    ASSERT_EQ(macro_next_argument(area, sizeof area), TRUE);   // exhausted: empty
    EXPECT_STREQ(area, "");
    g_editor.macro.executing_command_line = false;
}

TEST_F(CommandLines, ValueLongerThanTheAreaIsCut)
{
    g_editor.macro.executing_command_line = true;
    set_execution_text("&cat abcdef ghijkl");
    // The joined value is the 12 characters "abcdefghijkl"; four fit beside the terminating zero,
    // and the cut is not reported as a failure.
    char area[5];
    ASSERT_EQ(macro_next_argument(area, sizeof area), TRUE);
    EXPECT_STREQ(area, "abcd");
    g_editor.macro.executing_command_line = false;
}

} // namespace

namespace {

// Procedures and describe listings live in real buffers: these run once
// the buffer list and windows are built.
class Procedures : public MacroTest {
protected:
    void SetUp() override
    {
        MacroTest::SetUp();
        ASSERT_TRUE(commands_available());
        ASSERT_NE(buffer_find("probe", true, 0), nullptr);
    }
};

TEST_F(Procedures, StoredProcedureRunsByNameAndReturnEndsOnlyIt)
{
    // "3 inc" takes %i from 0 to 3, one step a call, since !return leaves before "set %i 100".
    // %after shows that the return ended only the procedure and not the buffer that called it.
    Buffer* b = make_buffer("defs", {"store-procedure inc", "set %i &add %i 1", "!return",
                                     "set %i 100", "!endm", "set %i 0", "3 inc", "set %after 1"});
    ASSERT_EQ(execute_buffer_lines(b), TRUE);
    EXPECT_EQ(user("i"), "3");
    EXPECT_EQ(user("after"), "1");
}

TEST_F(Procedures, NumberedMacrosNeedANumberInRange)
{
    EXPECT_EQ(execute_command_text("execute-macro-7"), FALSE);
    EXPECT_EQ(execute_command_text("store-macro"), FALSE);
    EXPECT_EQ(execute_command_text("41 store-macro"), FALSE);
}

TEST_F(Procedures, RunawayRecursionFailsCleanly)
{
    Buffer* b = make_buffer("defs", {"store-procedure self", "self", "!endm", "self"});
    EXPECT_EQ(execute_buffer_lines(b), FALSE);
    // Back at 0, the depth shows that every nested level was unwound on the way out of the
    // failure.
    EXPECT_EQ(g_editor.macro.run_depth, 0);
}

} // namespace
