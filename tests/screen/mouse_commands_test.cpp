/*
 * Drives the mouse commands through the key sequences a terminal sends: MSa and MSb for left press
 * and release, MSe and MSf for right press and release. The fixture's drag takes a row and a
 * column for each end, both counted from 0. What a gesture does depends on where it begins, in
 * text, on a mode line, on the message line or in the corner, and on whether the release is in the
 * same cell. Tests read the outcome from window fields, the buffer and the kill buffer.
 */
#include "edit/mouse_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/terminal.h"
#include "support/mouse_fixture.h"
#include "text/buffer.h"
#include "text/kill_buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

using MouseTest = MouseEditorTest;

TEST_F(MouseTest, LeftClickOnAModeLineSelectsThatWindowWithoutMovingPoint)
{
    load_buffer("one\ntwo\nthree");
    // Splits the window; the upper one stays current, so a click below has something to change.
    type("^X2");
    Window* top = window_list();
    Window* bottom = top->next;
    ASSERT_NE(bottom, nullptr);
    ASSERT_EQ(current_window(), top);
    Line* point_line = bottom->point_line;
    int point_offset = bottom->point_offset;
    // A window's mode line is the row just after its text rows.
    const int mode_row = bottom->top_row + bottom->rows;
    drag("MSa", mode_row, 5, "MSb", mode_row, 5);
    EXPECT_EQ(current_window(), bottom);
    EXPECT_EQ(bottom->point_line, point_line);
    EXPECT_EQ(bottom->point_offset, point_offset);
}

TEST_F(MouseTest, LeftClickMovesPointToTheCharacter)
{
    load_buffer("a\tbc\nsecond line");
    drag("MSa", 1, 3, "MSb", 1, 3);
    EXPECT_EQ(point(), (Pos{1, 3}));
    drag("MSa", 0, 8, "MSb", 0, 8);   // the b after the tab stop at column 8
    EXPECT_EQ(point(), (Pos{0, 2}));
}

TEST_F(MouseTest, DraggingTheTopModeLineDownGrowsTheWindow)
{
    load_buffer("x");
    type("^X2");
    Window* top = window_list();
    const int rows = top->rows;
    const int mode_row = top->top_row + top->rows;
    drag("MSa", mode_row, 5, "MSb", mode_row + 2, 5);
    EXPECT_EQ(top->rows, rows + 2);
    // The lower window had 11 rows and pays for the two that the upper one gains.
    EXPECT_EQ(top->next->rows, 11 - 2);
}

// No window lies below the last mode line to trade rows with, so the drag leaves the size as it
// was.
TEST_F(MouseTest, DraggingTheBottomModeLineDoesNothing)
{
    load_buffer("x");
    type("^X2");
    Window* bottom = window_list()->next;
    const int rows = bottom->rows;
    const int mode_row = bottom->top_row + bottom->rows;
    drag("MSa", mode_row, 5, "MSb", mode_row - 2, 5);
    EXPECT_EQ(bottom->rows, rows);
}

TEST_F(MouseTest, HorizontalDragOnAModeLineScrollsSideways)
{
    // Point far right on a long line, so that the scrolled window still
    // shows it and the update keeps the new first column.
    load_buffer(std::string(200, 'x'));
    Window* w = current_window();
    w->point_offset = 50;
    const int mode_row = w->top_row + w->rows;
    // Six columns to the left move the text with the pointer, so the first column shown becomes 0
    // + 10 - 4 = 6.
    drag("MSa", mode_row, 10, "MSb", mode_row, 4);
    EXPECT_EQ(w->first_column, 6);
    drag("MSa", mode_row, 2, "MSb", mode_row, 30);
    EXPECT_EQ(w->first_column, 0);   // never below the first column
}

TEST_F(MouseTest, DiagonalModeLineDragOnlyResizesUnlessDiagflag)
{
    load_buffer(std::string(200, 'x'));
    type("^X2");
    Window* top = window_list();
    top->point_offset = 50;
    const int mode_row = top->top_row + top->rows;
    // One row down and six columns left: without the setting only the row counts, and the window
    // grows from 11 to 12.
    drag("MSa", mode_row, 10, "MSb", mode_row + 1, 4);
    EXPECT_EQ(top->first_column, 0);
    EXPECT_EQ(top->rows, 12);
    set_diagonal_drag(true);
    // The press is one row lower than before because the first drag moved the mode line there. Now
    // both parts count, giving first column 6 and 13 rows.
    drag("MSa", mode_row + 1, 10, "MSb", mode_row + 2, 4);
    EXPECT_EQ(top->first_column, 6);
    EXPECT_EQ(top->rows, 13);
}

TEST_F(MouseTest, RightDragCopiesTheTextBetweenPressAndRelease)
{
    load_buffer("hello world\nnext");
    drag("MSe", 0, 0, "MSf", 0, 5);
    // The release cell is not part of the copy: columns 0 to 4 hold "hello" and the blank at 5
    // stays out.
    EXPECT_EQ(kill_text(), "hello");
    EXPECT_EQ(buffer_text(), "hello world\nnext");
}

TEST_F(MouseTest, RightClickYanksAtTheClickedPointAndASecondPressKillsIt)
{
    load_buffer("hello world");
    drag("MSe", 0, 0, "MSf", 0, 2);   // copies "he"
    ASSERT_EQ(kill_text(), "he");
    drag("MSe", 0, 6, "MSf", 0, 6);
    EXPECT_EQ(buffer_text(), "hello heworld");
    // Only the press is sent here, as the undoing already happens on it, not on the release.
    mouse_at(0, 6);
    type("MSe");                      // the same cell again: kills what was yanked
    EXPECT_EQ(buffer_text(), "hello world");
}

TEST_F(MouseTest, ClickOnTheMessageLineFails)
{
    load_buffer("abc");
    Pos before = point();
    // On a 25-row screen row 24 is the message line, which belongs to no window.
    mouse_at(24, 1);
    type("MSa");
    EXPECT_EQ(point(), before);
}

TEST_F(MouseTest, DragFromTheBottomRightCornerResizesTheScreen)
{
    load_buffer("abc");
    drag("MSa", 24, 79, "MSb", 19, 59);
    // The release cell becomes the new corner: column 59 counted from 0 makes 60 columns, and row
    // 19 is the last row.
    EXPECT_EQ(terminal().columns, 60);
    EXPECT_EQ(terminal().last_row, 19);
}

} // namespace
