// Keyboard macros over the whole editor: what is recorded is replayed into
// the text, arrow keys included, and abort-command stops either state.
#include <gtest/gtest.h>

#include "command/command_loop.h"
#include "command/keyboard_macro.h"
#include "command/command_state.h"
#include "editor_state.h"
#include "support/editor_fixture.h"

#include <string>
#include <string_view>

namespace {

class KeyboardMacroEditor : public EditorTest {};

TEST_F(KeyboardMacroEditor, TextAndALeftArrowReplayThreeTimes)
{
    type("^X(ab");
    type("FNB");
    type("c^X)");
    ASSERT_EQ(buffer_text(), "acb");
    ASSERT_EQ(point(), (Pos{0, 2}));
    type("^U3^XE");
    // Each play inserts "ab", steps back over the b and puts a c before it;
    // then the z typed after is inserted once.
    play_then_type("z");
    EXPECT_EQ(buffer_text(), "acacacaczbbbb");
    EXPECT_EQ(point(), (Pos{0, 9}));
}

TEST_F(KeyboardMacroEditor, AbortStopsRecording)
{
    type("^X(ab^G");
    EXPECT_FALSE(keyboard_macro_recording());
    type("^X(");   // a new recording may start at once
    EXPECT_TRUE(keyboard_macro_recording());
    type("^X)");
}

TEST_F(KeyboardMacroEditor, AbortRecordedInTheMacroStopsThePlay)
{
    type("^X(x^X)");
    type("^X(y^G");   // the recording that ended with ^G holds y ^G
    type("^U5^XE");
    // The first play's ^G ends the play; the next key comes from the keyboard.
    play_then_type("z");
    EXPECT_EQ(buffer_text(), "xyyz");
}

}  // namespace

namespace {

// A key that ends an incremental search is pushed back and then read again
// by the command loop; it must be recorded once only, or the replay runs it
// twice.
TEST_F(KeyboardMacroEditor, KeyThatEndsAnIncrementalSearchIsRecordedOnce)
{
    load_buffer("ab 1\nab 2\nab 3\nab 4");
    type("A-L");
    type("^X(^XSab^K");
    command_loop_pass();   // runs the pushed-back ^K, which reads no new input
    type("^X)");
    ASSERT_EQ(buffer_text(), "ab\nab 2\nab 3\nab 4");
    const CommandState& s = g_editor.command;
    const int recorded[] = {0x18, 'S', 'a', 'b', 0x0B, 0x18, ')'};
    ASSERT_EQ(s.macro_end, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.macro_buffer[i], recorded[i]) << i;
    // Each play finds the next "ab" and kills the rest of its line, once.
    type("^U2^XE");
    play_then_type("^E");
    EXPECT_EQ(buffer_text(), "ab\nab\nab\nab 4");
}

}  // namespace
