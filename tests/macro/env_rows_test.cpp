// The environment variables over a running editor: what a fresh editor
// reads, what the variables that look at the buffer and the window read,
// and assignments that run a command passing that command's status on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/command_loop.h"
#include "macro/command_line.h"
#include "macro/env_vars.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

// One expected value, always as text, because numbers and truth values are read as strings too.
// Both tables in this file use it.
struct Reading {
    const char* name;   // without the "$"
    const char* value;
};

void PrintTo(const Reading& r, std::ostream* out) { *out << "$" << r.name; }

class FreshEditorReads : public EditorTest, public testing::WithParamInterface<Reading> {};

// No command runs before the read, so a row fails when the start-up value itself changes.
TEST_P(FreshEditorReads, TheStartUpValue)
{
    EXPECT_STREQ(read_environment_variable(GetParam().name), GetParam().value);
}

// Lines count from 1 but columns from 0, hence $curline 1 beside $curcol 0. $region reads ERROR in
// an editor where no mark has been set, the same text an unknown name such as nosuch gives. $sterm
// holds a key and reads as its printable name.
INSTANTIATE_TEST_SUITE_P(Variables, FreshEditorReads, testing::Values(
    Reading{"acount", "256"}, Reading{"asave", "256"}, Reading{"cbufname", "main"},
    Reading{"cfname", ""}, Reading{"cmode", "0"}, Reading{"curcol", "0"},
    Reading{"curline", "1"}, Reading{"curwidth", "80"}, Reading{"debug", "FALSE"},
    Reading{"diagflag", "FALSE"}, Reading{"discmd", "TRUE"}, Reading{"disinp", "TRUE"},
    Reading{"fcol", "0"}, Reading{"hardtab", "8"}, Reading{"hjump", "1"},
    Reading{"hscroll", "TRUE"}, Reading{"kill", ""}, Reading{"lwidth", "0"},
    Reading{"match", ""}, Reading{"modeflag", "TRUE"}, Reading{"msflag", "TRUE"},
    Reading{"oldcrypt", "FALSE"}, Reading{"pagelen", "25"}, Reading{"palette", ""},
    Reading{"pending", "FALSE"}, Reading{"region", "ERROR"}, Reading{"rval", "0"},
    Reading{"seed", "0"}, Reading{"softtab", "0"}, Reading{"ssave", "TRUE"},
    Reading{"sscroll", "FALSE"}, Reading{"status", "TRUE"}, Reading{"sterm", "^["},
    Reading{"target", "0"}, Reading{"nosuch", "ERROR"}),
    [](const auto& i) { return std::string(i.param.name); });

// Command lines run in order over a buffer; then expressions and their values.
struct Scene {
    const char* name;
    const char* text;                  // the buffer, "\n" between lines
    std::vector<const char*> lines;    // each must report its status below
    Status status;                     // of the last line
    // Read after the last line has run; an empty list means that the status alone is checked.
    std::vector<Reading> readings;
};

void PrintTo(const Scene& s, std::ostream* out) { *out << s.name; }

class VariablesOverText : public EditorTest, public testing::WithParamInterface<Scene> {};

// The lines share one editor and run in order, so each sees the point, mark and settings left by
// those before it.
TEST_P(VariablesOverText, ReadAndAssignAsTheTableSays)
{
    const Scene& s = GetParam();
    load_buffer(s.text);
    Status last = TRUE;
    for (size_t i = 0; i < s.lines.size(); ++i) {
        last = execute_command_text(s.lines[i]);
        // Lines before the last are preparation and must succeed; a failure there ends the test,
        // since the readings would then describe some other state. The last line may fail when the
        // row expects it.
        if (i + 1 < s.lines.size()) {
            ASSERT_EQ(last, TRUE) << s.lines[i];
        }
    }
    EXPECT_EQ(last, s.status);
    for (const Reading& r : s.readings)
        EXPECT_STREQ(read_environment_variable(r.name), r.value) << "$" << r.name;
}

// The table keeps bare pointers into these two strings, so they must live at namespace scope until
// the tests have run; temporaries in the rows would leave the pointers dangling.
const std::string k300(300, 'k');
const std::string k127(127, 'k');

// With the point after the a of abc, $curchar is 98, the code of b; at a line end it is 13. A line
// break inside the region also reads as a carriage return: in ab and cd, a mark at column 1 and
// two steps forward give b and \r. A tab at column 0 takes the next character to column 8, or to 4
// once $hardtab is 4. Impossible sizes are refused with FALSE and the old value stays. Killing 300
// characters works, but $kill shows just the first 127.
INSTANTIATE_TEST_SUITE_P(Variables, VariablesOverText, testing::Values(
    Scene{"curchar_inside_a_line", "abc", {"forward-character"}, TRUE,
          {{"curchar", "98"}, {"curcol", "1"}, {"lwidth", "3"}, {"line", "abc"}}},
    Scene{"curchar_at_the_line_end", "ab\ncd", {"end-of-line"}, TRUE,
          {{"curchar", "13"}, {"curcol", "2"}}},
    Scene{"curcol_counts_a_tab_to_its_stop", "\tx", {"forward-character"}, TRUE,
          {{"curcol", "8"}}},
    Scene{"curline_moves_with_goto", "1\n2\n3\n4", {"set $curline 3"}, TRUE,
          {{"curline", "3"}, {"line", "3"}}},
    Scene{"line_replaces_the_text", "old\nnext", {"set $line new"}, TRUE,
          {{"line", "new"}, {"lwidth", "3"}}},
    Scene{"region_from_the_mark", "hello world", {"set-mark", "4 forward-character"}, TRUE,
          {{"region", "hell"}}},
    Scene{"region_over_a_line_break", "ab\ncd", {"forward-character", "set-mark", "2 forward-character"}, TRUE,
          {{"region", "b\r"}}},
    Scene{"hardtab_changes_the_columns", "\tx", {"set $hardtab 4", "forward-character"}, TRUE,
          {{"hardtab", "4"}, {"curcol", "4"}}},
    Scene{"cmode_sets_the_modes", "", {"set $cmode 8"}, TRUE, {{"cmode", "8"}}},
    Scene{"cfname_is_copied", "", {"set $cfname notes.txt"}, TRUE, {{"cfname", "notes.txt"}}},
    Scene{"search_and_replace_texts", "", {"set $search needle", "set $replace thread"}, TRUE,
          {{"search", "needle"}, {"replace", "thread"}}},
    Scene{"sterm_takes_a_key_name", "", {"set $sterm ^M"}, TRUE, {{"sterm", "^M"}}},
    Scene{"target_is_the_goal_column", "", {"set $target 7"}, TRUE, {{"target", "7"}}},
    Scene{"lastmesg_is_copied", "", {"set $lastmesg hello"}, TRUE, {{"lastmesg", "hello"}}},
    Scene{"status_after_a_failed_line", "", {"end-of-line", "forward-character"}, FALSE,
          {{"status", "FALSE"}}},
    Scene{"impossible_page_length_fails", "", {"set $pagelen 1000"}, FALSE, {{"pagelen", "25"}}},
    Scene{"impossible_width_fails", "", {"set $curwidth 10000"}, FALSE, {{"curwidth", "80"}}},
    Scene{"impossible_window_size_fails", "", {"set $wline 0"}, FALSE, {}},
    Scene{"kill_shows_at_most_127", k300.c_str(), {"set-mark", "end-of-line", "kill-region"}, TRUE,
          {{"kill", k127.c_str()}}}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace

namespace {

// Covers assignment to the character at the point while the buffer is in view mode.
class CurcharInAViewBuffer : public EditorTest {};

// The assignment still reports TRUE, but nothing changes, point included.
TEST_F(CurcharInAViewBuffer, ChangesNothing)
{
    load_buffer("abc");
    // The mode is set only after the text is loaded, directly on the buffer.
    current_buffer()->modes |= MODE_VIEW;
    // Moving is still allowed in view mode. The point now stands before the c, so a replacement
    // that slipped through would give abA.
    ASSERT_EQ(execute_command_text("2 forward-character"), TRUE);
    EXPECT_EQ(execute_command_text("set $curchar 65"), TRUE);
    EXPECT_EQ(buffer_text(), "abc");
    // The point is checked as well as the text, because an assignment that gave up halfway could
    // leave it moved.
    EXPECT_EQ(point(), (Pos{0, 2}));
}

} // namespace
