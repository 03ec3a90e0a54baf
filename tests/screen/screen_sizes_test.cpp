// The whole editor on terminals of many sizes: started at a size, resized
// to it, and asked for more rows or columns than the terminal has.
#include "support/editor_fixture.h"

#include <string>

#include "command/commands.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "text/window.h"

namespace {

struct Size {
    int rows;
    int columns;
};

std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.rows << "x" << s.columns; }

constexpr Size kSizes[] = {{25, 80}, {30, 80}, {50, 80}, {51, 80}, {60, 80},
                           {100, 80}, {200, 80}, {120, 300}, {60, 300}, {40, 60}};

// The screen fills the terminal: one window down to the mode line above the
// message line, the typed text on the first row.
void expect_fills(const HostFake& host, Size size)
{
    const Terminal& t = terminal();
    EXPECT_EQ(t.last_row, size.rows - 1);
    EXPECT_EQ(t.columns, size.columns);
    const Window* w = current_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->top_row, 0);
    EXPECT_EQ(w->rows, size.rows - 2);
    EXPECT_EQ(host.row_text(0), "hi");
    std::string mode = "=*== Ovrelwrite 3.10 () == main ==";
    mode.resize(static_cast<std::size_t>(size.columns), '=');
    EXPECT_EQ(host.row_text(size.rows - 2), mode);
}

class StartAtSize : public EditorTest, public testing::WithParamInterface<Size> {
protected:
    void SetUp() override
    {
        host.set_screen_size(GetParam().rows, GetParam().columns);
        EditorTest::SetUp();
    }
};

TEST_P(StartAtSize, TheScreenFillsTheTerminal)
{
    type("A-Lhi");
    expect_fills(host, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartAtSize, testing::ValuesIn(kSizes));

class ResizeToSize : public EditorTest, public testing::WithParamInterface<Size> {};

TEST_P(ResizeToSize, TheScreenFollowsTheTerminal)
{
    type("A-Lhi");
    host.set_screen_size(GetParam().rows, GetParam().columns);
    host.signal_resize();
    type("^L");
    expect_fills(host, GetParam());
    // And back again, over a screen that was larger.
    host.set_screen_size(25, 80);
    host.signal_resize();
    type("^L");
    expect_fills(host, {25, 80});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeToSize, testing::ValuesIn(kSizes));

class ThirtyRowTerminal : public EditorTest {
protected:
    void SetUp() override
    {
        host.set_screen_size(30, 60);
        EditorTest::SetUp();
    }
};

// More rows or columns than the terminal has would put the mode line and the
// message line out of sight.
TEST_F(ThirtyRowTerminal, SizesBeyondTheTerminalAreRefused)
{
    struct Case {
        Status (*command)(int, int);
        int count;
        Msg message;
    };
    const Case refused[] = {{change_screen_size, 31, Msg::SizeOutOfRange},
                            {change_screen_size, 50, Msg::SizeOutOfRange},
                            {change_screen_width, 61, Msg::WidthOutOfRange},
                            {change_screen_width, 80, Msg::WidthOutOfRange}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(c.command(TRUE, c.count), FALSE);
        EXPECT_STREQ(last_message(), msg(c.message));
        EXPECT_EQ(terminal().last_row, 29);
        EXPECT_EQ(terminal().columns, 60);
        message_erase();
    }
}

TEST_F(ThirtyRowTerminal, WithoutAnArgumentTheTerminalsSizeIsTaken)
{
    ASSERT_EQ(change_screen_size(TRUE, 20), TRUE);
    ASSERT_EQ(change_screen_width(TRUE, 40), TRUE);
    EXPECT_EQ(change_screen_size(FALSE, 1), TRUE);
    EXPECT_EQ(change_screen_width(FALSE, 1), TRUE);
    EXPECT_EQ(terminal().last_row, 29);
    EXPECT_EQ(terminal().columns, 60);
}

} // namespace
