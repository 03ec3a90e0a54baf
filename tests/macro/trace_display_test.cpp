// What set shows while $debug is on, and what display shows: the exact
// plain texts, percent signs shown as typed, and ^G at a trace.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "macro/command_line.h"
#include "macro/variables.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "support/editor_fixture.h"

namespace {

class TraceAndDisplay : public EditorTest {
protected:
    static std::string shown() { return last_message() ? last_message() : ""; }
    // Straight to the variable: a set of $debug would itself be traced.
    static void debug(bool on)
    {
        char name[] = "$debug";
        ASSERT_EQ(assign_variable(find_variable(name, sizeof name), on ? "TRUE" : "FALSE"), TRUE);
    }
};

TEST_F(TraceAndDisplay, SetTracesNameAndValueAndWaitsForAKey)
{
    debug(true);
    host.push_bytes("k");   // read after the trace (the debugger is not running)
    EXPECT_EQ(execute_command_text("set %x 5%"), TRUE);
    EXPECT_EQ(shown(), "(((%x <- 5%)))");
    EXPECT_TRUE(host.input_empty());
    EXPECT_STREQ(read_user_variable("x"), "5%");
}

TEST_F(TraceAndDisplay, AbortKeyAtTheTraceFailsTheSet)
{
    debug(true);
    host.push_bytes("\x07");
    EXPECT_EQ(execute_command_text("set %x 1"), FALSE);
    EXPECT_EQ(shown(), msg(Msg::MacroAborted));
}

TEST_F(TraceAndDisplay, TrackVariableIsNeverTraced)
{
    debug(true);
    EXPECT_EQ(execute_command_text("set %track 3"), TRUE);   // no key is read
    EXPECT_FALSE(host.starved());
    EXPECT_STREQ(read_user_variable("track"), "3");
}

TEST_F(TraceAndDisplay, DisplayShowsNameEqualsValue)
{
    ASSERT_EQ(execute_command_text("set %x 100%"), TRUE);
    EXPECT_EQ(execute_command_text("display %x"), TRUE);
    EXPECT_EQ(shown(), "%x = 100%");
    EXPECT_EQ(execute_command_text("display $progname"), TRUE);
    EXPECT_EQ(shown(), "$progname = Ovrelwrite");
    EXPECT_EQ(execute_command_text("display %never"), TRUE);
    EXPECT_EQ(shown(), "%never = ERROR");
}

TEST_F(TraceAndDisplay, LongValuesAreCutNotOverrun)
{
    const std::string value(127, 'v');
    const std::string line = "set %x " + value;
    ASSERT_EQ(execute_command_text(line.c_str()), TRUE);
    EXPECT_EQ(execute_command_text("display %x"), TRUE);
    EXPECT_EQ(shown().rfind("%x = vvv", 0), 0u);
    EXPECT_LE(shown().size(), 128u);
    debug(true);
    host.push_bytes("k");
    EXPECT_EQ(execute_command_text(line.c_str()), TRUE);
    EXPECT_EQ(shown().rfind("(((%x <- vvv", 0), 0u);
}

} // namespace
