#include <gtest/gtest.h>

#include "macro/command_line.h"
#include "macro/variables.h"
#include "support/editor_fixture.h"

namespace {

class AbortPromptTest : public EditorTest {};

// ^G answered to a prompt of a looping macro stops the whole run: otherwise
// a loop that asks each time round could never be stopped.
TEST_F(AbortPromptTest, AbortAtAMacroPromptEndsTheRun)
{
    load_buffer("set %i 0\n"
                "!while &les %i 1000\n"
                "set %i &add %i 1\n"
                "set %answer &cat @\"name? \" \"\"\n"
                "!endwhile");
    host.push_bytes("\x07");
    EXPECT_NE(execute_command_text("execute-buffer main"), TRUE);
    EXPECT_STREQ(read_user_variable("i"), "1");
    host.clear_starved();   // the run must not have asked again
}

} // namespace
