// A buffer run as a macro while its own lines are edited by the commands it
// runs: the run must go on from what is left, never from a freed line.
#include <gtest/gtest.h>

#include <string>

#include "macro/command_line.h"
#include "macro/variables.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"

namespace {

struct SelfEdit {
    const char* name;
    const char* text;        // the buffer that runs itself
    const char* remaining;   // its text afterwards
    const char* never;       // a value of %x that only a deleted line could set
};

void PrintTo(const SelfEdit& c, std::ostream* out) { *out << c.name; }

class SelfEditingMacro : public EditorTest, public testing::WithParamInterface<SelfEdit> {};
class SelfEditingMacroProcedure : public EditorTest {};

TEST_P(SelfEditingMacro, RunsOnFromWhatIsLeft)
{
    const SelfEdit& c = GetParam();
    load_buffer(c.text);
    (void)execute_command_text("execute-buffer main");
    EXPECT_EQ(buffer_text(), c.remaining);
    EXPECT_STRNE(read_user_variable("x"), c.never);
}

INSTANTIATE_TEST_SUITE_P(Macro, SelfEditingMacro, testing::Values(
    // The running line kills itself and the line after it.
    SelfEdit{"kills_the_next_line", "2 kill-to-end-of-line\nset %x 1\nset %x 2", "set %x 2", "1"},
    // The running line kills everything below it.
    SelfEdit{"kills_the_rest", "set-mark\nend-of-file\nkill-region\nset %x 1", "", "1"},
    // The running line joins itself with the next one.
    SelfEdit{"joins_lines", "next-line\nend-of-line\nkill-to-end-of-line\nset %x 1",
             "next-line\nend-of-linekill-to-end-of-line\nset %x 1", "never"}),
    [](const auto& i) { return std::string(i.param.name); });

// A procedure may not delete its own buffer while it runs: the refusal ends
// the run, with a message, and the buffer stays.
TEST_F(SelfEditingMacroProcedure, DeletingItsOwnBufferIsRefusedAndEndsTheRun)
{
    load_buffer("store-procedure gone\ndelete-buffer [gone]\nset %x 1\n!endm\ngone\nset %y 2");
    EXPECT_EQ(execute_command_text("execute-buffer main"), FALSE);
    EXPECT_NE(buffer_find("[gone]", false, 0), nullptr);
    EXPECT_STREQ(read_user_variable("x"), "ERROR");
    EXPECT_STREQ(read_user_variable("y"), "ERROR");   // the calling line failed
}

} // namespace
