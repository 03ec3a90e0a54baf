/*
 * Records typed keys into a macro and plays them back, using probe commands that log a tag instead
 * of editing text. The order of the tags shows which keys ran and how often, while macro_end and
 * macro_buffer show what was stored. Playback feeds the command loop in place of the keyboard, so
 * several tests supply one more key to show that normal input resumes.
 */
#include "command/keyboard_macro.h"

#include "command/command_state.h"
#include "command/commands.h"
#include "command_fixture.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"

namespace {

class KeyboardMacroTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // The probe log outlives a single test, so it is emptied before the probes are bound.
        probe_calls().clear();
        bind_probe<'x'>('x');
        bind_probe<'<'>(FUNCTION_FLAG | 'B');   // the left arrow
    }

    std::string tags() const
    {
        std::string s;
        for (const ProbeCall& c : probe_calls())
            s += c.tag;
        return s;
    }
};

TEST_F(KeyboardMacroTest, ReplaysArrowKeysExactlyThreeTimes)
{
    type("^X( x FNB x ^X)");
    EXPECT_EQ(tags(), "x<x");
    const CommandState& s = g_editor.command;
    // The arrow's two-part code is recorded as typed, and so is ^X ).
    const int expected[] = {'x', 0, 0x08, 'B', 'x', 0x18, ')'};
    ASSERT_EQ(s.macro_end, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.macro_buffer[i], expected[i]) << i;
    // Recording also ran the probes, so their calls are dropped before the replay is measured.
    probe_calls().clear();
    type("^U 3 ^XE");
    // The macro plays from the next key read on.
    queue("x");
    run();
    EXPECT_EQ(tags(), "x<xx<xx<xx");
    EXPECT_FALSE(keyboard_macro_playing());
}

// The first 255 keys fill the macro and the other 45 run unrecorded, with a single beep in all.
// What was stored stays playable.
TEST_F(KeyboardMacroTest, RecordingStopsWithTheBellAt255Keys)
{
    type("^X(");
    type_text(std::string(300, 'x'));
    EXPECT_FALSE(keyboard_macro_recording());
    EXPECT_EQ(g_editor.command.macro_end, 255);
    EXPECT_EQ(key_script().beeps, 1);
    probe_calls().clear();
    type("^XE");
    queue("FNB");
    run();
    EXPECT_EQ(tags(), std::string(255, 'x') + "<");
}

TEST_F(KeyboardMacroTest, MisuseFailsWithAMessage)
{
    EXPECT_EQ(end_macro(FALSE, 1), FALSE);
    EXPECT_STREQ(last_message(), msg(Msg::MacroNotActive));
    type("^X(");
    EXPECT_EQ(begin_macro(FALSE, 1), FALSE);
    EXPECT_EQ(execute_macro(FALSE, 1), FALSE);
    EXPECT_STREQ(last_message(), msg(Msg::MacroActive));
    EXPECT_TRUE(keyboard_macro_recording());
}

// A zero count succeeds without entering the playing state, so no later key is taken from the
// macro.
TEST_F(KeyboardMacroTest, CountZeroPlaysNothing)
{
    type("^X( x ^X)");
    EXPECT_EQ(execute_macro(TRUE, 0), TRUE);
    EXPECT_FALSE(keyboard_macro_playing());
}

TEST_F(KeyboardMacroTest, EmptyMacroPlaysNothing)
{
    type("^X( ^X)");
    probe_calls().clear();
    // Only ^X ) was recorded: playing it again does nothing, then stops.
    type("^U 2 ^XE x");
    EXPECT_EQ(tags(), "x");
    EXPECT_FALSE(keyboard_macro_playing());
}

} // namespace
