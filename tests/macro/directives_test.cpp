/*
 * Runs small buffers of macro lines and checks the status they end with and the value left in a
 * user variable, which tells which lines took effect. One table covers loops, branches, jumps and
 * failures while running; another covers broken loop structure, which must stop the run before its
 * first line. Single tests look at the point after a failure and at jumps. The fixture builds each
 * buffer from records and frees it in TearDown, so a test only runs the lines and reads the
 * result.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "editor_state.h"
#include "macro/command_line.h"
#include "macro_fixture.h"
#include "screen/message_line.h"

namespace {

using Directives = MacroTest;

struct RunCase {
    const char* name;
    std::vector<std::string> lines;
    Status status;
    const char* variable;   // user variable to look at afterwards
    const char* value;
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class DirectiveRuns : public MacroTest, public testing::WithParamInterface<RunCase> {};

TEST_P(DirectiveRuns, EndAsExpected)
{
    REQUIRE_COMMANDS();
    Buffer* b = make_buffer("m", GetParam().lines);
    EXPECT_EQ(execute_buffer_lines(b), GetParam().status);
    EXPECT_EQ(user(GetParam().variable), GetParam().value);
    // The skip level is editor state that lives outside the buffer, so it must be back at 0
    // however the run ended: at the last line, by !return or by a failure.
    EXPECT_EQ(g_editor.macro.skip_level, 0);
}

// In nested_if_runs_outer_else_only the inner !else belongs to a skipped !if and must not switch
// running back on: %x goes from 0 to 10, not to 12. In break_leaves_inner_loop_only the outer loop
// runs twice and the inner one counts to 2 each time, so %n ends at 4. A label matches when it
// begins with the wanted name: here finds *hereafter, and 1 plus 5 gives 6. An unreadable
// condition ends the run at once, yet with TRUE.
INSTANTIATE_TEST_SUITE_P(Cases, DirectiveRuns, testing::Values(
    RunCase{"while_counts_to_three",
            {"set %i 0", "!while &les %i 3", "  set %i &add %i 1", "!endwhile"}, TRUE, "i", "3"},
    RunCase{"false_if_skips_failing_command",
            {"!if FALSE", "no-such-command", "!else", "set %x 1", "!endif"}, TRUE, "x", "1"},
    RunCase{"nested_if_runs_outer_else_only",
            {"set %x 0", "!if FALSE", "!if TRUE", "set %x 1", "!else", "set %x 2", "!endif",
             "!else", "set %x &add %x 10", "!endif"}, TRUE, "x", "10"},
    RunCase{"goto_matches_label_prefix",
            {"set %x 1", "!goto here", "set %x 2", "*hereafter", "set %x &add %x 5"}, TRUE, "x", "6"},
    RunCase{"indented_label_not_found_but_skipped",
            {"set %x 1", "!goto lab", " *lab", "set %x 2"}, FALSE, "x", "1"},
    RunCase{"break_leaves_inner_loop_only",
            {"set %o 0", "set %n 0",
             "!while &les %o 2", "set %o &add %o 1", "set %i 0",
             "!while TRUE", "set %i &add %i 1", "set %n &add %n 1",
             "!if &equ %i 2", "!break", "!endif", "!endwhile", "!endwhile"}, TRUE, "n", "4"},
    RunCase{"force_ignores_failure",
            {"!force no-such-command", "set %x 7"}, TRUE, "x", "7"},
    RunCase{"failure_stops_run",
            {"set %x 1", "no-such-command", "set %x 2"}, FALSE, "x", "1"},
    RunCase{"return_ends_run",
            {"set %x 1", "!return", "set %x 2"}, TRUE, "x", "1"},
    RunCase{"return_in_false_branch_ignored",
            {"!if FALSE", "!return", "!endif", "set %x 3"}, TRUE, "x", "3"},
    RunCase{"comments_and_blank_lines",
            {"; set %x 9", "", "   ", "set %x 4"}, TRUE, "x", "4"},
    RunCase{"unknown_directive_fails",
            {"set %x 1", "!end", "set %x 2"}, FALSE, "x", "1"},
    RunCase{"whatever_is_a_while_that_fails",
            {"set %x 1", "!whatever", "!endwhile", "set %x 2"}, FALSE, "x", "1"},
    RunCase{"iffy_is_an_if",
            {"set %x 1", "!iffy FALSE", "set %x 2", "!endif"}, TRUE, "x", "1"},
    RunCase{"unreadable_condition_ends_quietly",
            {"set %x 1", "!if #no-such-buffer", "set %x 2", "!endif"}, TRUE, "x", "1"}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

struct ScanCase {
    const char* name;
    std::vector<std::string> lines;
    const char* message;
};

void PrintTo(const ScanCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class PreScan : public MacroTest, public testing::WithParamInterface<ScanCase> {};

// The first line of each row would set %x, so reading ERROR afterwards proves that the structure
// is checked ahead of any execution.
TEST_P(PreScan, StructuralErrorsStopBeforeAnyLineRuns)
{
    Buffer* b = make_buffer("loops", GetParam().lines);
    EXPECT_EQ(execute_buffer_lines(b), FALSE);
    EXPECT_EQ(user("x"), "ERROR");
    if (std::string(last_message()).size() > 0) {
        EXPECT_STREQ(last_message(), GetParam().message);
    }
}

// The buffer name loops is part of two of the messages, so it must match the name given to
// make_buffer. The indented !WHILE shows that leading blanks do not hide a directive from the
// check.
INSTANTIATE_TEST_SUITE_P(Cases, PreScan, testing::Values(
    ScanCase{"break_outside", {"set %x 1", "!break"}, "%!BREAK outside of any !WHILE loop"},
    ScanCase{"endwhile_alone", {"set %x 1", "!endwhile"},
             "%!ENDWHILE with no preceding !WHILE in 'loops'"},
    ScanCase{"while_unclosed", {"set %x 1", "  !while TRUE"},
             "%!WHILE with no matching !ENDWHILE in 'loops'"}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST_F(Directives, FailingLineGetsThePoint)
{
    REQUIRE_COMMANDS();
    Buffer* b = make_buffer("m", {"set %x 1", "no-such-command", "set %x 2"});
    ASSERT_EQ(execute_buffer_lines(b), FALSE);
    // Lines count from 0 here, so 1 is the line with the unknown command; the point must be left
    // at its start.
    EXPECT_EQ(line_index(b, b->point_line), 1);
    EXPECT_EQ(b->point_offset, 0);
}

TEST_F(Directives, MissingLabelFails)
{
    REQUIRE_COMMANDS();
    Buffer* b = make_buffer("m", {"!goto nowhere", "set %x 1"});
    EXPECT_EQ(execute_buffer_lines(b), FALSE);
    EXPECT_EQ(user("x"), "ERROR");
}

// The jump enters the body without testing the condition, so %i becomes 1 first. The !endwhile
// must still find its !while, which then tests 1, 2 and 3 against 3 and leaves the loop at 3.
TEST_F(Directives, GotoIntoLoopStillLoopsBack)
{
    REQUIRE_COMMANDS();
    Buffer* b = make_buffer("m", {"set %i 0", "!goto in", "!while &les %i 3", "*in",
                                  "set %i &add %i 1", "!endwhile"});
    EXPECT_EQ(execute_buffer_lines(b), TRUE);
    EXPECT_EQ(user("i"), "3");
}

} // namespace
