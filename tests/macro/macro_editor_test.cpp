// The macro language inside a running editor: command lines that move
// point, buffer reads, the variables behind editor state, the listings.
#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <string>
#include <vector>

#include "command/command_loop.h"
#include "command/key_table.h"
#include "editor_state.h"
#include "macro/command_line.h"
#include "macro/env_vars.h"
#include "macro/value.h"
#include "macro/variables.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "macro/macro_fixture.h"
#include "support/editor_fixture.h"
#include "support/hand_built.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

// Drives macro text through a live editor, either as whole command lines run by
// execute_command_text or as single expressions read through eval, then checks point, buffer text,
// variables or the last message. eval yields "<no value>" for any status but TRUE, so a failed
// read can't pass for an empty string. Tests that need an answer or a debugger key queue it on the
// host before the run, because the run itself reads it.
class MacroEditor : public EditorTest {
protected:
    static std::string eval(const char* expression) { return evaluate_expression(expression); }

    static std::string line_text(const Line* line)
    {
        return std::string(reinterpret_cast<const char*>(line->text), static_cast<size_t>(line->length));
    }

    // The lines of the current buffer.
    static std::vector<std::string> lines() { return buffer_lines(current_buffer()); }
};

// A number counts only in front of the command name: "4 forward-character" goes to column 4, while
// a 4 after the name is ignored and point moves one column, to 5.
TEST_F(MacroEditor, RepeatCountBeforeTheNameOnly)
{
    load_buffer("abcdefgh");
    ASSERT_EQ(execute_command_text("4 forward-character"), TRUE);
    EXPECT_EQ(point(), (Pos{0, 4}));
    ASSERT_EQ(execute_command_text("forward-character 4"), TRUE);
    EXPECT_EQ(point(), (Pos{0, 5}));
    ASSERT_EQ(execute_command_text("set %m 2"), TRUE);
    // The quote makes %n hold the text %m, not 2. As a leading word it is evaluated once more, to
    // 2, so point goes from 5 back to 3.
    ASSERT_EQ(execute_command_text("set %n \"%m"), TRUE);
    ASSERT_EQ(execute_command_text("%n backward-character"), TRUE);
    EXPECT_EQ(point(), (Pos{0, 3}));
}

// Each read of #lines takes the line at that buffer's point and moves on, so the position lasts
// from one eval to the next. Past the last line the read fails.
TEST_F(MacroEditor, BufferTokensReadLineByLine)
{
    ASSERT_NE(filled_buffer("lines", 0, {"a", "b"}), nullptr);
    EXPECT_EQ(eval("#lines"), "a");
    EXPECT_EQ(eval("#lines"), "b");
    EXPECT_EQ(eval("#lines"), "<no value>");
}

// At a line end $curchar reads as 13. Assigning replaces the line end itself, which joins the two
// lines, and leaves point on the new character, so the next read gives 65.
TEST_F(MacroEditor, CurcharAtLineEndJoinsWithTheNewCharacter)
{
    load_buffer("ab\ncd");
    Window* w = current_window();
    w->point_offset = 2;
    EXPECT_EQ(eval("$curchar"), "13");
    ASSERT_EQ(execute_command_text("set $curchar 65"), TRUE);
    EXPECT_EQ(buffer_text(), "abAcd");
    EXPECT_EQ(eval("$curchar"), "65");
}

struct ClampCase {
    const char* line;
    const char* variable;
    const char* value;
};

// Makes a failing case print its command line.
void PrintTo(const ClampCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }

class MacroClamps : public MacroEditor, public testing::WithParamInterface<ClampCase> {};

TEST_P(MacroClamps, AssignmentsAreKeptInRange)
{
    ASSERT_EQ(execute_command_text(GetParam().line), TRUE) << GetParam().line;
    EXPECT_EQ(eval(GetParam().variable), GetParam().value) << GetParam().line;
}

// Out-of-range values are adjusted and the set still succeeds: 200 becomes 79 for $hjump, -3
// becomes 0 for $fcol. In $cbflags the bit worth 2 stays on, so 0 reads back as 2 and 1 as 3. An
// unknown $cmdhook name leaves it empty. The last cases are stored as given.
INSTANTIATE_TEST_SUITE_P(Cases, MacroClamps, testing::Values(
    ClampCase{"set $hjump 0", "$hjump", "1"}, ClampCase{"set $hjump 200", "$hjump", "79"},
    ClampCase{"set $fcol -3", "$fcol", "0"}, ClampCase{"set $cbflags 0", "$cbflags", "2"},
    ClampCase{"set $cbflags 1", "$cbflags", "3"},
    ClampCase{"set $cmdhook no-such-command", "$cmdhook", ""},
    ClampCase{"set $cmdhook beginning-of-line", "$cmdhook", "beginning-of-line"},
    ClampCase{"set $cbufname renamed", "$cbufname", "renamed"},
    ClampCase{"set $pagelen 25", "$pagelen", "25"}));

TEST_F(MacroEditor, StatusFollowsFailureButNotAbort)
{
    EXPECT_EQ(execute_command_text("set $nosuch 1"), FALSE);
    EXPECT_EQ(eval("$status"), "FALSE");
    // Stored directly, since eval runs no command that would overwrite it. Only the FALSE outcome
    // above reads as FALSE; an abort reads as TRUE.
    g_editor.macro.command_status = ABORT;
    EXPECT_EQ(eval("$status"), "TRUE");
}

// Typed M-X: ^G keeps the aborted message, an unknown name says so.
TEST_F(MacroEditor, NamedCommandAbortedOrUnknown)
{
    type("M-Xgoto-^G");
    EXPECT_STREQ(last_message(), msg(Msg::Aborted));
    type("M-Xno-such^M");
    EXPECT_STREQ(last_message(), msg(Msg::MacroNoSuchCommand));
    // The blank completes the name and runs it, with no Return needed.
    type("M-Xend-of-f ");
    EXPECT_EQ(point(), (Pos{0, 0}));
    load_buffer("ab\ncd");
    type("M-Xend-of-f ");
    EXPECT_EQ(point(), (Pos{2, 0}));
}

TEST_F(MacroEditor, DescribeVariablesListsTheTableThenUserVariables)
{
    ASSERT_EQ(execute_command_text("set %first 1"), TRUE);
    ASSERT_EQ(execute_command_text("set %second two"), TRUE);
    ASSERT_EQ(execute_command_text("describe-variables"), TRUE);
    std::vector<std::string> listed = lines();
    const auto end = static_cast<std::size_t>(ENV_VARIABLE_COUNT);
    // Stops here if the listing is short, as the indexing below needs two blank lines and two user
    // variables after the table.
    ASSERT_GE(listed.size(), end + 4);
    for (int i = 0; i < ENV_VARIABLE_COUNT; ++i) {
        // rfind with position 0 is a prefix test: entry i must stand on line i.
        EXPECT_EQ(listed[i].rfind(std::string("$") + env_table[i].name + " ", 0), 0u) << listed[i];
    }
    // Names are padded to 14 columns, so the values line up for table and user variables alike.
    EXPECT_EQ(listed[0].substr(0, 14), "$acount       ");
    EXPECT_EQ(listed[end], "");
    EXPECT_EQ(listed[end + 1], "");
    EXPECT_EQ(listed[end + 2], "%first        1");
    EXPECT_EQ(listed[end + 3], "%second       two");
    EXPECT_TRUE(current_buffer()->modes & MODE_VIEW);
    EXPECT_FALSE(current_buffer()->flags & BUFFER_CHANGED);
}

TEST_F(MacroEditor, DescribeFunctionsListsTheFortyFour)
{
    ASSERT_EQ(execute_command_text("describe-functions"), TRUE);
    std::vector<std::string> listed = lines();
    // Checked before indexing up to 43. The sampled places catch an entry added, dropped or moved
    // ahead of them.
    ASSERT_GE(listed.size(), 44u);
    EXPECT_EQ(listed[0], "&abs");
    EXPECT_EQ(listed[28], "&or");
    EXPECT_EQ(listed[36], "&spl");
    EXPECT_EQ(listed[43], "&xla");
}

// The condition never turns false, so only a keyboard check made during the run can end it. The ^G
// is used up and the result is ABORT.
TEST_F(MacroEditor, AbortKeyStopsAMacroThatNeverEnds)
{
    ASSERT_NE(filled_buffer("[forever]", BUFFER_INVISIBLE,
                            {"!while TRUE", "set %i &add %i 1", "!endwhile"}), nullptr);
    host.push_byte(0x07);
    EXPECT_EQ(execute_command_text("forever"), ABORT);
    EXPECT_TRUE(host.input_empty());
}

// The run looks for ^G among waiting keys, yet other keys must stay queued in order. Each later
// pass of the command loop then inserts one of them.
TEST_F(MacroEditor, TypedKeysSurviveAMacroRun)
{
    ASSERT_NE(filled_buffer("[count]", BUFFER_INVISIBLE,
                            {"set %i 0", "!while &les %i 200", "set %i &add %i 1", "!endwhile"}), nullptr);
    host.push_bytes("12");
    EXPECT_EQ(execute_command_text("count"), TRUE);
    EXPECT_EQ(read_user_variable("i"), std::string("200"));
    command_loop_pass();
    command_loop_pass();
    EXPECT_EQ(buffer_text(), "12");
}

} // namespace

namespace {

class Debugger : public MacroEditor {
protected:
    void SetUp() override
    {
        MacroEditor::SetUp();
        ASSERT_NE(filled_buffer("[steps]", BUFFER_INVISIBLE,
                                {"set %a 1", "set %b 2", "set %c 3"}), nullptr);
        // Assigned directly, because a set command run with $debug on waits for a key at its
        // trace.
        char name[] = "$debug";
        ASSERT_EQ(assign_variable(find_variable(name, sizeof name), "TRUE"), TRUE);
    }
};

TEST_F(Debugger, BlankStepsAndEscapeRunsTheRest)
{
    // blank: run line 1; k: acknowledge its trace; Esc: stop debugging.
    host.push_bytes(" k\x1b");
    EXPECT_EQ(execute_command_text("steps"), TRUE);
    EXPECT_EQ(read_user_variable("c"), std::string("3"));
    EXPECT_EQ(eval("$debug"), "FALSE");
    EXPECT_TRUE(host.input_empty());
}

// ^G at a step gives FALSE, not the ABORT of an interrupted loop. The first line hasn't run, so %a
// is still unset and reads as ERROR.
TEST_F(Debugger, AbortKeyStopsBeforeTheLine)
{
    host.push_bytes("\x07");
    EXPECT_EQ(execute_command_text("steps"), FALSE);
    EXPECT_EQ(read_user_variable("a"), std::string("ERROR"));
}

TEST_F(Debugger, HelpThenStep)
{
    host.push_bytes("?");
    host.push_bytes("\x1b");
    EXPECT_EQ(execute_command_text("steps"), TRUE);
    // After Esc the remaining lines run untraced, so the key help is still the last message.
    EXPECT_NE(std::string(last_message()).find("(e)val exp"), std::string::npos) << last_message();
}

// The expression is kept as text and evaluated for the step display, which returns to the same
// step and then reads the Esc.
TEST_F(Debugger, TrackedExpressionIsShownInEachStep)
{
    char name[] = "%i";
    ASSERT_EQ(assign_variable(find_variable(name, sizeof name), "41"), TRUE);
    // t, the expression, Return: every step now shows [=<value of %i>].
    host.push_bytes("t%i\r");
    host.push_bytes("\x1b");
    EXPECT_EQ(execute_command_text("steps"), TRUE);
    EXPECT_NE(std::string(last_message()).find("[=41]"), std::string::npos) << last_message();
}

} // namespace

namespace {

// The string after @ is the prompt and the answer comes from the keyboard. ^G gives no value, so
// the set fails before it assigns %x.
TEST_F(MacroEditor, PromptTokenAsksTheUserEvenInsideALine)
{
    host.push_bytes("hello\r");
    EXPECT_EQ(eval("@\"Name: "), "hello");
    host.push_bytes("\x07");
    EXPECT_EQ(eval("@\"Name: "), "<no value>");
    host.push_bytes("\x07");
    EXPECT_EQ(execute_command_text("set %x @\"Value: "), FALSE);
    EXPECT_EQ(read_user_variable("x"), std::string("ERROR"));
}

} // namespace
