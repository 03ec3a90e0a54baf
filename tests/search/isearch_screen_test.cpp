// Incremental search as a person typing sees it: the screen is brought up
// to date between keys, so the cursor sits at point while the typed pattern
// is echoed after the prompt on the message line.
#include <gtest/gtest.h>

#include <string>

#include "command/command_loop.h"
#include "editor_state.h"
#include "support/host_fake.h"
#include "screen/display.h"
#include "screen/terminal_driver.h"
#include "support/key_notation.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

// Never reports a key as waiting, so every update draws whole.
class UnhurriedHost : public HostFake {
public:
    using HostFake::HostFake;
    bool key_waiting() override { return false; }
};

class ISearchScreen : public testing::Test {
protected:
    UnhurriedHost host{25, 80};
    KeyTyper keys;

    void SetUp() override
    {
        set_host(&host);
        editor_reset();
        terminal_driver_reset();
        (void)editor_open(0, nullptr);
        host.clear_starved();
        g_editor.command.ethiopic_input = 0;  // Latin patterns, as typed
    }
    void TearDown() override
    {
        EXPECT_FALSE(host.starved()) << host.screen_text();
        editor_reset();
        terminal_driver_reset();
        set_host(nullptr);
    }
    void load(const char* text)
    {
        Window* w = current_window();
        ASSERT_EQ(buffer_clear(current_buffer()), TRUE);
        ASSERT_EQ(line_insert_string(text), TRUE);
        w->point_line = current_buffer()->header_line->next;
        w->point_offset = 0;
        w->top_line = w->point_line;
        w->flags |= WFHARD | WFMODE;
    }
    // Runs the command loop until the keys are used up (the last one may be
    // left inside a prompt: the search then draws with the cursor at point).
    void type(const char* text)
    {
        std::string error;
        ASSERT_TRUE(keys.push(host, text, error)) << error;
        while (!host.input_empty())
            command_loop_pass();
    }
};

TEST_F(ISearchScreen, EchoGoesToTheMessageLineWhileTheCursorFollowsPoint)
{
    load("one two\rsix seven");
    type("^XSse^[");
    EXPECT_EQ(host.row_text(0), "one two");
    EXPECT_EQ(host.row_text(1), "six seven");
    EXPECT_EQ(current_window()->point_offset, 6);
}

TEST_F(ISearchScreen, BackspaceRedrawsTheEcho)
{
    load("one two\rsix seven");
    type("^XSsx\x08v^[");
    EXPECT_EQ(host.row_text(0), "one two");
    EXPECT_EQ(host.row_text(1), "six seven");
    EXPECT_EQ(current_window()->point_offset, 1);  // "sv" is nowhere: point stays after the s
}

} // namespace
