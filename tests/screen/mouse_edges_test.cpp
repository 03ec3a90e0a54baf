// The pointer-to-text mapping and the mouse gestures the main mouse tests
// leave out: clicks that are not drags, text drags, a right press on a mode
// line, the resize key, and screens without mode lines.
#include "edit/mouse_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "command/commands.h"
#include "command/prompt.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "support/mouse_fixture.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

using MouseEdges = MouseEditorTest;

// column is counted from the window's left edge, while offset is a byte position in the line;
// first_column is how far the window is scrolled sideways.
struct ColumnCase {
    const char* name;
    std::string text;
    int first_column;
    int column;
    int offset;
    // Has a default so that only the UTF-8 rows need to name an encoding.
    Encoding encoding = Encoding::CodePage;
};

void PrintTo(const ColumnCase& c, std::ostream* out) { *out << c.name; }

class OffsetAtColumn : public MouseEdges, public testing::WithParamInterface<ColumnCase> {};

TEST_P(OffsetAtColumn, WalksTheDisplayColumns)
{
    const ColumnCase& c = GetParam();
    // Set before the text is loaded, so that the bytes are taken as this encoding from the start.
    current_buffer()->encoding = c.encoding;
    load_buffer(c.text);
    Window* w = current_window();
    w->first_column = c.first_column;
    EXPECT_EQ(offset_at_column(w, w->point_line, c.column), c.offset);
}

// A tab's cells all map to the tab itself. A control character takes two cells, so in "a", 0x01,
// "b" column 2 still gives 1 and column 3 gives 2. The literals are split because b is a hex digit
// and would join the escape before it. In UTF-8 both halves of a wide character give its first
// byte, a combining mark takes no cell, and an invalid byte takes one. Scrolled by 2, column 1 is
// the fourth Ethiopic letter, at offset 9.
INSTANTIATE_TEST_SUITE_P(Mouse, OffsetAtColumn, testing::Values(
    ColumnCase{"plain", "abcdef", 0, 3, 3},
    ColumnCase{"inside_a_tab", "\tx", 0, 5, 0},
    ColumnCase{"after_a_tab", "\tx", 0, 8, 1},
    ColumnCase{"control_takes_two", std::string("a\x01" "b"), 0, 2, 1},
    ColumnCase{"after_a_control", std::string("a\x01" "b"), 0, 3, 2},
    ColumnCase{"delete_takes_one", std::string("a\x7f" "b"), 0, 2, 2},
    ColumnCase{"code_page_takes_one", std::string("\x8e\x8f" "b"), 0, 2, 2},
    ColumnCase{"past_the_end", "abc", 0, 40, 3},
    ColumnCase{"scrolled_window", "abcdefghij", 4, 1, 5},
    // UTF-8: the pointer's cell maps to the character drawn there.
    ColumnCase{"utf8_ethiopic_one_cell", "ሰላም", 0, 2, 6, Encoding::Utf8},
    ColumnCase{"utf8_wide_left_half", "a中b", 0, 1, 1, Encoding::Utf8},
    ColumnCase{"utf8_wide_right_half", "a中b", 0, 2, 1, Encoding::Utf8},
    ColumnCase{"utf8_after_wide", "a中b", 0, 3, 4, Encoding::Utf8},
    ColumnCase{"utf8_mark_joins", "ሰ\u135Fለ", 0, 1, 6, Encoding::Utf8},
    ColumnCase{"utf8_on_an_escape", "a\xFF" "b", 0, 1, 1, Encoding::Utf8},
    ColumnCase{"utf8_after_an_escape", "a\xFF" "b", 0, 2, 2, Encoding::Utf8},
    ColumnCase{"utf8_scrolled", "ሰላምታ", 2, 1, 9, Encoding::Utf8}),
    [](const auto& i) { return std::string(i.param.name); });

// With the upper window at row 0, its rows count doubles as the row of its mode line, and the
// lower window starts one row after it.
TEST_F(MouseEdges, RowsMapToWindowsLinesAndModeLines)
{
    load_buffer("one\ntwo");
    type("^X2");
    Window* top = window_list();
    Window* bottom = top->next;
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(window_at_row(0), top);
    EXPECT_EQ(window_at_row(top->rows), top);   // its mode line
    EXPECT_EQ(window_at_row(top->rows + 1), bottom);
    EXPECT_EQ(window_at_row(terminal().last_row), nullptr);   // the message line
    EXPECT_TRUE(is_mode_line_row(top, top->rows));
    EXPECT_EQ(line_at_row(top, top->rows), nullptr);
    // The row is inside the window but the buffer has only two lines, so there is no line to
    // return.
    EXPECT_EQ(line_at_row(top, 2), nullptr);   // past the last line
    ASSERT_NE(line_at_row(top, 1), nullptr);
    EXPECT_EQ(line_at_row(top, 1), top->top_line->next);
    set_modeflag(false);
    // The same row stops being a mode line as soon as the setting is off; no redraw is needed.
    EXPECT_FALSE(is_mode_line_row(top, top->rows));
}

TEST_F(MouseEdges, LeftReleaseInThePressedCellIsNoDrag)
{
    load_buffer("abc");
    // Takes the column first and then the row, unlike drag and mouse_at: this is column 1 of row
    // 0.
    set_mouse_position(1, 0);
    ASSERT_EQ(mouse_move_down(FALSE, 1), TRUE);
    // The handlers are called directly to see their results. The release returns FALSE because
    // nothing was dragged, and point stays where the press put it.
    EXPECT_EQ(mouse_move_up(FALSE, 1), FALSE);
    EXPECT_EQ(point(), (Pos{0, 1}));
}

TEST_F(MouseEdges, TextDragScrollsTheWindow)
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "line " + std::to_string(i) + "\n";
    load_buffer(text);
    Window* w = current_window();
    const Line* first = w->top_line;
    drag("MSa", 10, 0, "MSb", 7, 0);   // the text pulled up by three rows
    // The text follows the pointer: three rows up brings the fourth line to the top, and the later
    // two rows down leave 3 - 2 = 1 line scrolled off.
    EXPECT_EQ(w->top_line, first->next->next->next);
    drag("MSa", 7, 0, "MSb", 9, 0);    // and down again by two
    EXPECT_EQ(w->top_line, first->next);
}

TEST_F(MouseEdges, TextDragIntoAnotherWindowDoesNothing)
{
    load_buffer("a\nb\nc");
    type("^X2");
    Window* top = window_list();
    const Line* first = top->top_line;
    // The release row is the second text row of the lower window, past the upper window's mode
    // line.
    drag("MSa", 1, 0, "MSb", top->rows + 2, 0);
    EXPECT_EQ(top->top_line, first);
    EXPECT_EQ(top->rows, 11);
}

// The press alone is not checked, only the full click. Afterwards the list is read again through
// window_list, because the window behind top is the one that was deleted.
TEST_F(MouseEdges, RightPressAndReleaseOnAModeLineDeletesThatWindow)
{
    load_buffer("x");
    type("^X2");
    Window* top = window_list();
    const int mode_row = top->top_row + top->rows;
    drag("MSe", mode_row, 3, "MSf", mode_row, 3);
    ASSERT_NE(window_list(), nullptr);
    EXPECT_EQ(window_list()->next, nullptr);   // one window left
}

TEST_F(MouseEdges, ResizeKeyTakesThePointerAsTheSize)
{
    // Here the pointer is read as a size, not as a corner cell: 60 columns and 20 rows, which
    // makes 19 the last row. The corner drag reaches the same size from cell 59, 19.
    set_mouse_position(60, 20);
    EXPECT_EQ(mouse_resize_screen(FALSE, 1), TRUE);
    EXPECT_EQ(terminal().columns, 60);
    EXPECT_EQ(terminal().last_row, 19);
}

} // namespace
