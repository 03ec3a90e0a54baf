// The command loop over the fake PC: keyboard bytes in, text and files out.
#include "command/command_loop.h"
#include "command/commands.h"
#include <cstdio>
#include <cstdlib>
#include <string>

#include "command/key_table.h"
#include "command/keyboard_macro.h"
#include "editor_state.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

class WholeEditor : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_NE(current_buffer(), nullptr);
        ASSERT_NE(current_window(), nullptr);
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
    // Record: "ab", the Ins key (a two-part code: a blank after point), "c".
    type("^X(abFNCc^X)");
    ASSERT_EQ(buffer_text(), "abc ");
    type("^U3^XE");
    // The keys come from the recording now, not from the keyboard.
    const CommandState& s = g_editor.command;
    while (keyboard_macro_playing() && (s.macro_position < s.macro_end || s.macro_repeat > 1))
        command_loop_pass();
    // Each replay types the same keys at point, before the blanks.
    EXPECT_EQ(buffer_text(), "abcabcabcabc    ");
}

TEST_F(WholeEditor, ExitWithArgumentEndsTheLoopWithThatStatus)
{
    type("^U3^X^C");
    EXPECT_TRUE(stop_requested());
    EXPECT_EQ(command_loop(), 3);
}

TEST_F(WholeEditor, HelpShowsTheHelpFileInViewMode)
{
    ASSERT_NE(find_file_on_path("divivovo.hlp", false), nullptr);
    type("M-?");
    Buffer* b = current_buffer();
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->name, "divivovo.hlp");
    EXPECT_TRUE(b->modes & MODE_VIEW);
    EXPECT_TRUE(b->flags & BUFFER_INVISIBLE);
    EXPECT_NE(window_list()->next, nullptr);   // shown in a window of its own
    // A second help reuses the buffer.
    type("M-?");
    EXPECT_EQ(current_buffer(), b);
}

TEST_F(WholeEditor, QuickExitSavesChangedBuffersThenStops)
{
    char pattern[] = "/tmp/ovrel-quick-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string file = std::string(pattern) + "/out.txt";
    current_buffer()->file_name = file;
    type("A-Lhello");   // Ethiopic input off: the letters go in as typed
    ASSERT_TRUE(current_buffer()->flags & BUFFER_CHANGED);
    type("M-Z");
    EXPECT_TRUE(stop_requested());
    EXPECT_FALSE(current_buffer()->flags & BUFFER_CHANGED);
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char text[16] = {};
    size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(text, n).rfind("hello", 0), 0u);
    std::remove(file.c_str());
    std::remove(pattern);
}

} // namespace
