// Keyboard macros over the whole editor: what is recorded is replayed into
// the text, arrow keys included, and abort-command stops either state.
#include <gtest/gtest.h>

#include "command/command_loop.h"
#include "command/keyboard_macro.h"
#include "support/editor_fixture.h"

#include <string>
#include <string_view>

namespace {

class KeyboardMacroEditor : public EditorTest {
protected:
    // Queues the keys that follow the macro, then runs the command loop
    // while it plays and until those keys are used up too (the play's end
    // reads on from the keyboard).
    void play_then_type(std::string_view after)
    {
        std::string error;
        ASSERT_TRUE(keys.push(host, after, error)) << error;
        for (int passes = 0; !host.input_empty() && passes < 1000; ++passes)
            command_loop_pass();
        EXPECT_TRUE(host.input_empty());
        EXPECT_FALSE(keyboard_macro_playing());
    }
};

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
