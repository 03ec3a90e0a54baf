// The command loop over the fake PC: keyboard bytes in, text and screen out.
#include "command/command_loop.h"
#include "command/commands.h"
#include "command/keyboard_macro.h"
#include "editor_state.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

bool text_store_linked()
{
    return current_buffer() != nullptr && current_window() != nullptr;
}

class WholeEditor : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        if (!text_store_linked())
            GTEST_SKIP() << "buffers and windows are not built yet";
    }
};

TEST_F(WholeEditor, BThenAWithEthiopicInputLeavesOneSyllable)
{
    type("ba");
    EXPECT_EQ(buffer_text(), "\x8E");
    EXPECT_EQ(point(), (Pos{0, 1}));
}

TEST_F(WholeEditor, UniversalArgumentTwiceInsertsSixteen)
{
    type("^U^Ux");
    EXPECT_EQ(buffer_text(), std::string(16, 'x'));
}

TEST_F(WholeEditor, KeyboardMacroWithAnExtendedKeyReplaysThreeTimes)
{
    load_buffer("");
    // Record: "ab", the Ins key (a two-part code: insert-space), "c".
    type("^X(abFNCc^X)");
    const std::string once = buffer_text();
    ASSERT_EQ(once.size(), 4u);
    type("^U3^XE");
    // The keys come from the recording now, not from the keyboard.
    const CommandState& s = g_editor.command;
    while (keyboard_macro_playing() && (s.macro_position < s.macro_end || s.macro_repeat > 1))
        command_loop_pass();
    EXPECT_EQ(buffer_text(), once + once + once + once);
}

TEST_F(WholeEditor, ExitWithArgumentEndsTheLoopWithThatStatus)
{
    type("^U3^X^C");
    EXPECT_TRUE(stop_requested());
    EXPECT_EQ(command_loop(), 3);
}

} // namespace
