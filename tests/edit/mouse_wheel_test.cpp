// The mouse wheel scrolls the window under the pointer by three rows.
#include "support/mouse_fixture.h"

#include <string>

#include "platform/input_queue.h"
#include "screen/display.h"
#include "screen/wrap_layout.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

std::string numbered_lines(int n)
{
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

class WheelTest : public MouseEditorTest {
protected:
    // One step of the wheel at a cell, as the mouse driver reports it.
    void wheel(int step, int row, int column)
    {
        host.push_mouse((step & 0xFF) << MOUSE_WHEEL_SHIFT, row, column);
        type("");
    }
};

TEST_F(WheelTest, DownAndUpByThreeLinesPointKeptOnTheWindow)
{
    load_buffer(numbered_lines(60));
    wheel(1, 5, 3);
    EXPECT_EQ(host.row_text(0), "line 4");
    EXPECT_EQ(point(), (Pos{3, 0}));   // point was above: it comes to the first row
    wheel(1, 5, 3);
    EXPECT_EQ(host.row_text(0), "line 7");
    wheel(-1, 5, 3);
    EXPECT_EQ(host.row_text(0), "line 4");
    EXPECT_EQ(host.row_text(24), "");   // no "not bound"
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(WheelTest, UpAtTheTopChangesNothing)
{
    load_buffer(numbered_lines(60));
    wheel(-1, 2, 0);
    EXPECT_EQ(host.row_text(0), "line 1");
    EXPECT_EQ(point(), (Pos{0, 0}));
}

TEST_F(WheelTest, ScrollsTheWindowUnderThePointerOnly)
{
    load_buffer(numbered_lines(60));
    type("^X2");   // two windows of 11 rows: the lower one's text from row 12
    Window* upper = window_list();
    Window* lower = upper->next;
    ASSERT_NE(lower, nullptr);
    Window* current = current_window();
    wheel(1, 14, 0);
    EXPECT_EQ(current_window(), current);
    EXPECT_EQ(host.row_text(0), "line 1");
    EXPECT_EQ(host.row_text(lower->top_row), "line 4");
}

TEST_F(WheelTest, WrappedWindowScrollsByRows)
{
    current_buffer()->encoding = Encoding::Utf8;
    std::string words;
    for (int i = 0; i < 16 * 10; ++i)
        words += "abcd ";
    load_buffer(words + "\nlast\n");   // 10 rows of 16 words, then "last"
    set_window_wraps(current_window(), true);
    ASSERT_EQ(update_display(true), TRUE);
    wheel(1, 3, 0);
    const WrapRow top = wrap_top(current_window());
    EXPECT_EQ(top.start, 3 * 80);
    EXPECT_EQ(point(), (Pos{0, 3 * 80}));
}

} // namespace
