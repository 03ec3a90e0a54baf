// The debugger keys that hand the keyboard to the user: c and x ask the
// user (not the macro line) for what to run, e evaluates and shows an
// expression, any other key only beeps; all come back to the same step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "macro/command_line.h"
#include "macro/variables.h"
#include "screen/message_line.h"
#include "support/editor_fixture.h"
#include "support/hand_built.h"
#include "text/buffer.h"
#include "text/line.h"

namespace {

class DebuggerKeys : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_NE(filled_buffer("[steps]", BUFFER_INVISIBLE, {"set %a 1", "set %b 2"}), nullptr);
        set("$debug", "TRUE");
    }
    static void set(const char* variable, const char* value)
    {
        char name[16];
        std::strcpy(name, variable);
        ASSERT_EQ(assign_variable(find_variable(name, sizeof name), value), TRUE);
    }
};

// The trailing words of the calling line must not be taken as the answer.
TEST_F(DebuggerKeys, CommandKeyAsksTheUserForALine)
{
    host.push_bytes("cset %z 9\r");   // c: a command line typed by the user
    host.push_bytes("k");             // acknowledges the trace of that set
    host.push_bytes("\x1b");          // then run the rest without stopping
    EXPECT_EQ(execute_command_text("steps not-an-answer"), TRUE);
    EXPECT_STREQ(read_user_variable("z"), "9");
    EXPECT_STREQ(read_user_variable("b"), "2");
    EXPECT_TRUE(host.input_empty());
}

TEST_F(DebuggerKeys, NamedCommandKeyAsksTheUserForTheName)
{
    load_buffer("abc");
    host.push_bytes("xend-of-line\r");
    host.push_bytes("\x1b");
    EXPECT_EQ(execute_command_text("steps beginning-of-line"), TRUE);
    EXPECT_EQ(point(), (Pos{0, 3}));
    EXPECT_TRUE(host.input_empty());
}

TEST_F(DebuggerKeys, EvalKeyShowsTheValueThenTheSameStep)
{
    set("%i", "41");
    host.push_bytes("e&add %i 1\r");   // e, the expression, Return
    host.push_bytes("k");              // the key that ends the " = [...]" display
    host.push_bytes("\x1b");
    EXPECT_EQ(execute_command_text("steps"), TRUE);
    EXPECT_STREQ(read_user_variable("track"), "42");
    EXPECT_TRUE(host.input_empty());
}

TEST_F(DebuggerKeys, OtherKeyOnlyBeepsAndWaitsAgain)
{
    host.push_bytes("q");   // no action: the step is shown again
    host.push_bytes("\x07");
    EXPECT_EQ(execute_command_text("steps"), FALSE);
    EXPECT_STREQ(read_user_variable("a"), "ERROR");
    EXPECT_GE(host.beeps(), 1);
}

} // namespace
