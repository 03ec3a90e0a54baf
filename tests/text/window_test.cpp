/*
 * Checks how windows divide the screen's rows between them and which text line each one shows
 * first. The tests start from one window on a sixty-line buffer, call the window and screen
 * commands directly, and then compare the window list, top lines and point with expected values.
 * The commands work on shared editor state (the window list, the current window, the terminal's
 * size), so the calls inside a test depend on their order. A window's row count leaves out its
 * mode line: on 25 rows a lone window has 23, with the mode line on row 23 and row 24 outside it.
 */
#include "screen/screen_commands.h"
#include "screen/window_commands.h"
#include "text/window.h"

#include <string>
#include <vector>

#include "screen/screen_settings.h"
#include "text_fixture.h"

namespace text_test {
namespace {

using Lines = std::vector<std::string>;

class WindowTest : public TextTest {
protected:
    void SetUp() override
    {
        // The base class must run first, since it creates the buffer and window that the steps
        // below change.
        TextTest::SetUp();
        set_modeflag(true);
        std::vector<std::string> many;
        // Sixty lines are more than the 23 rows of the window, so scrolling and splitting have
        // text left to move through.
        for (int i = 0; i < 60; ++i)
            many.push_back("line " + std::to_string(i));
        load(many);
        current_window()->top_line = nth(0);
    }

    void TearDown() override
    {
        // Some tests switch mode lines off, which changes the smallest size a window may have, so
        // they are switched on again here.
        set_modeflag(true);
        TextTest::TearDown();
    }

    // Lists each window from the top down as its first screen row and its number of text rows.
    // With mode lines counted, a window's first row plus its rows plus one is the first row of the
    // next.
    static std::vector<std::pair<int, int>> layout()
    {
        std::vector<std::pair<int, int>> rows;
        for (Window* w = window_list(); w; w = w->next)
            rows.emplace_back(w->top_row, w->rows);
        return rows;
    }

    using Layout = std::vector<std::pair<int, int>>;
};

TEST_F(WindowTest, Splitting23RowsGives11And11)
{
    Window* cw = current_window();
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);
    // One of the 23 rows becomes the upper window's mode line, which leaves 22 to share: rows 0 to
    // 10, mode line on 11, then rows 12 to 22.
    EXPECT_EQ(layout(), (Layout{{0, 11}, {12, 11}}));
    EXPECT_EQ(current_window(), cw);
    EXPECT_EQ(window_list(), cw);
    EXPECT_EQ(main_->window_count, 2);
    EXPECT_EQ(cw->next->top_line, cw->top_line);
    EXPECT_EQ(cw->next->point_line, cw->point_line);
}

TEST_F(WindowTest, SplitWithPointOnTheTwelfthLineKeepsCurrentOnTopAndAdvances)
{
    Window* cw = current_window();
    go(11, 0);
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);
    EXPECT_EQ(window_list(), cw);
    EXPECT_EQ(cw->top_line, nth(1));
    EXPECT_EQ(cw->next->top_line, nth(1));
}

TEST_F(WindowTest, SplitWithPointLowDownMakesTheCurrentWindowTheLowerHalf)
{
    Window* cw = current_window();
    go(15, 0);
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);
    EXPECT_EQ(window_list()->next, cw);
    EXPECT_EQ(cw->top_row, 12);
    EXPECT_EQ(cw->top_line, nth(12));
}

// A count of 1 picks the upper half and 2 the lower. Point is placed where a split without an
// argument would choose the other half, or the same one, to show that it has no say.
struct SplitArgCase {
    int count;
    int point_line;
    bool current_on_top;
};

class SplitArgTest : public WindowTest, public testing::WithParamInterface<SplitArgCase> {};

TEST_P(SplitArgTest, ArgumentChoosesTheHalf)
{
    Window* cw = current_window();
    go(GetParam().point_line, 0);
    ASSERT_EQ(split_current_window(TRUE, GetParam().count), TRUE);
    EXPECT_EQ(window_list() == cw, GetParam().current_on_top);
    EXPECT_EQ(current_window(), cw);
}

INSTANTIATE_TEST_SUITE_P(Counts, SplitArgTest,
                         testing::Values(SplitArgCase{1, 20, true}, SplitArgCase{2, 0, false},
                                         SplitArgCase{1, 0, true}, SplitArgCase{2, 20, false}));

TEST_F(WindowTest, TwoRowWindowSplitsOnlyWithoutModeLines)
{
    current_window()->rows = 2;
    EXPECT_EQ(split_current_window(FALSE, 1), FALSE);
    EXPECT_EQ(window_list()->next, nullptr);
    set_modeflag(false);
    EXPECT_EQ(split_current_window(FALSE, 1), TRUE);
    // One row goes to the divider and the other is split as 0 and 1. A count of zero is accepted
    // here because mode lines are off.
    EXPECT_EQ(layout(), (Layout{{0, 0}, {1, 1}}));
}

TEST_F(WindowTest, GrowByTheNeighboursFullHeightNeedsModeLinesOff)
{
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);
    // Taking all 11 rows would leave the neighbour with 0, which is refused while mode lines are
    // on; taking 10 leaves it 1.
    EXPECT_EQ(grow_window(TRUE, 11), FALSE);
    EXPECT_EQ(layout(), (Layout{{0, 11}, {12, 11}}));
    ASSERT_EQ(grow_window(TRUE, 10), TRUE);
    EXPECT_EQ(layout(), (Layout{{0, 21}, {22, 1}}));
    EXPECT_EQ(current_window()->next->top_line, nth(10));
    set_modeflag(false);
    ASSERT_EQ(grow_window(TRUE, 1), TRUE);
    EXPECT_EQ(layout(), (Layout{{0, 22}, {23, 0}}));
}

TEST_F(WindowTest, ShrinkAndNegativeGrowGiveRowsToTheNeighbour)
{
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);
    ASSERT_EQ(shrink_window(TRUE, 3), TRUE);
    EXPECT_EQ(layout(), (Layout{{0, 8}, {9, 14}}));
    // A negative count shrinks: 8 rows become 6 and the neighbour goes from 14 to 16.
    ASSERT_EQ(grow_window(TRUE, -2), TRUE);
    EXPECT_EQ(layout(), (Layout{{0, 6}, {7, 16}}));
    // Six from six would leave the current window empty. The resize after it takes a total, not a
    // difference, so 11 restores the even split.
    EXPECT_EQ(shrink_window(TRUE, 6), FALSE);
    ASSERT_EQ(resize_window(TRUE, 11), TRUE);
    EXPECT_EQ(layout(), (Layout{{0, 11}, {12, 11}}));
}

TEST_F(WindowTest, GrowingTheBottomWindowTakesRowsFromAbove)
{
    go(20, 0);
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);   // current is the lower half
    Window* cw = current_window();
    Line* old_top = cw->top_line;
    ASSERT_EQ(grow_window(TRUE, 2), TRUE);
    EXPECT_EQ(layout(), (Layout{{0, 9}, {10, 13}}));
    // The window now starts two rows higher, so it must start two lines earlier for its old text
    // to stay in place.
    EXPECT_EQ(cw->top_line, old_top->previous->previous);
}

TEST_F(WindowTest, OneWindowCannotGrowShrinkOrBeDeleted)
{
    EXPECT_EQ(grow_window(TRUE, 1), FALSE);
    EXPECT_EQ(shrink_window(TRUE, 1), FALSE);
    EXPECT_EQ(delete_window(FALSE, 1), FALSE);
    EXPECT_EQ(layout(), (Layout{{0, 23}}));
}

// Positive counts number the windows from 1 at the top, negative ones from -1 at the bottom. With
// three windows, 2 gives index 1 and -3 gives index 0, while 0, 4 and -4 fail and leave the
// current window alone.
struct NextWindowCase {
    int count;
    Status status;
    int chosen;   // index from the top, -1 = unchanged
};

class NextWindowTest : public WindowTest, public testing::WithParamInterface<NextWindowCase> {};

TEST_P(NextWindowTest, CountsFromTheTopOrTheBottom)
{
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);   // three windows, current on top
    std::vector<Window*> all;
    for (Window* w = window_list(); w; w = w->next)
        all.push_back(w);
    ASSERT_EQ(all.size(), 3u);
    Window* before = current_window();
    EXPECT_EQ(next_window(TRUE, GetParam().count), GetParam().status);
    EXPECT_EQ(current_window(), GetParam().chosen < 0 ? before : all[GetParam().chosen]);
}

INSTANTIATE_TEST_SUITE_P(Counts, NextWindowTest,
                         testing::Values(NextWindowCase{-1, TRUE, 2}, NextWindowCase{0, FALSE, -1},
                                         NextWindowCase{4, FALSE, -1}, NextWindowCase{2, TRUE, 1},
                                         NextWindowCase{-3, TRUE, 0}, NextWindowCase{-4, FALSE, -1}));

TEST_F(WindowTest, NextAndPreviousWindowWrap)
{
    Window* top = current_window();
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);
    Window* bottom = top->next;
    ASSERT_EQ(previous_window(FALSE, 1), TRUE);
    EXPECT_EQ(current_window(), bottom);
    ASSERT_EQ(next_window(FALSE, 1), TRUE);
    EXPECT_EQ(current_window(), top);
    ASSERT_EQ(previous_window(TRUE, 1), TRUE);
    EXPECT_EQ(current_window(), bottom);
}

TEST_F(WindowTest, DeleteWindowGivesItsRowsToANeighbour)
{
    Window* top = current_window();
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);
    Window* bottom = top->next;
    ASSERT_EQ(delete_window(FALSE, 1), TRUE);
    EXPECT_EQ(current_window(), bottom);
    // The survivor gets 11 + 11 rows plus the mode line that is no longer needed, which makes 23.
    EXPECT_EQ(layout(), (Layout{{0, 23}}));
    EXPECT_EQ(main_->window_count, 1);
}

TEST_F(WindowTest, DeletingTheLastWindowOnABufferSavesItsPosition)
{
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);
    Buffer* other = buffer_find("other", true, 0);
    ASSERT_EQ(buffer_switch(other), TRUE);
    ASSERT_EQ(line_insert_string("a\rb"), TRUE);
    // Point is put after the "b", away from the buffer's start, so the check below can tell a
    // saved position from a default one.
    go(nth(other, 1), 1);
    ASSERT_EQ(delete_window(FALSE, 1), TRUE);
    // With no window left to hold point, the buffer has to keep it for the next time it is shown.
    EXPECT_EQ(other->window_count, 0);
    EXPECT_EQ(other->point_line, nth(other, 1));
    EXPECT_EQ(other->point_offset, 1);
}

TEST_F(WindowTest, DeleteOtherWindowsKeepsTheTextInPlace)
{
    go(20, 0);
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);
    Window* cw = current_window();
    ASSERT_EQ(cw->top_row, 12);
    Line* top = cw->top_line;
    ASSERT_EQ(delete_other_windows(FALSE, 1), TRUE);
    EXPECT_EQ(layout(), (Layout{{0, 23}}));
    EXPECT_EQ(window_list(), cw);
    // The window's first row moves from 12 to 0, so its top line goes back twelve lines and the
    // text does not shift on the screen.
    EXPECT_EQ(index_of(cw->top_line), index_of(top) - 12);
    EXPECT_EQ(main_->window_count, 1);
}

TEST_F(WindowTest, RestoreWindowFailsOnceTheSavedWindowIsGone)
{
    Window* top = current_window();
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);
    ASSERT_EQ(save_window(FALSE, 1), TRUE);
    ASSERT_EQ(next_window(FALSE, 1), TRUE);
    ASSERT_EQ(restore_window(FALSE, 1), TRUE);
    EXPECT_EQ(current_window(), top);
    ASSERT_EQ(delete_window(FALSE, 1), TRUE);
    // The saved window has left the window list, so the command has to fail and not select a
    // deleted window.
    EXPECT_EQ(restore_window(FALSE, 1), FALSE);
}

TEST_F(WindowTest, MoveWindowDownPastTheEndLeavesOnlyTheEnd)
{
    go(0, 3);
    ASSERT_EQ(move_window_down(TRUE, 100), TRUE);
    // The header line stands for the end of the buffer, after the last text line. Scrolling stops
    // there, and point goes with it at offset 0.
    EXPECT_EQ(current_window()->top_line, main_->header_line);
    EXPECT_EQ(current_window()->point_line, main_->header_line);
    EXPECT_EQ(current_window()->point_offset, 0);
}

TEST_F(WindowTest, MoveWindowKeepsPointThatStaysInView)
{
    go(20, 2);
    ASSERT_EQ(move_window_down(TRUE, 5), TRUE);
    EXPECT_EQ(current_window()->top_line, nth(5));
    EXPECT_EQ(current_window()->point_line, nth(20));
    EXPECT_EQ(current_window()->point_offset, 2);
    ASSERT_EQ(move_window_down(TRUE, 20), TRUE);   // point scrolled off the top
    EXPECT_EQ(current_window()->point_line, nth(25 + 11));
    EXPECT_EQ(current_window()->point_offset, 0);
    ASSERT_EQ(move_window_up(TRUE, 100), TRUE);
    EXPECT_EQ(current_window()->top_line, nth(0));
}

TEST_F(WindowTest, PointRowCountsFromTheTopLine)
{
    go(0, 0);
    EXPECT_EQ(point_row_in_window(), 1);
    go(4, 0);
    EXPECT_EQ(point_row_in_window(), 5);
}

TEST_F(WindowTest, RedrawDisplaySetsTheForcedRow)
{
    // The flags are cleared first so that the forced-row flag seen below can only come from the
    // command.
    current_window()->flags = 0;
    ASSERT_EQ(redraw_display(TRUE, 7), TRUE);
    EXPECT_EQ(current_window()->force_row, 7);
    EXPECT_TRUE(current_window()->flags & WFFORCE);
    ASSERT_EQ(clear_and_redraw(TRUE, 5), TRUE);
    EXPECT_EQ(current_window()->force_row, 0);
}

class ScreenSizeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The last row is counted from 0, so 49 means 50 rows. The window's 48 leave out the mode
        // line and the bottom row, and both values must change together.
        terminal().last_row = 49;
        current_window()->rows = 48;
    }
};

TEST_F(ScreenSizeTest, Size25OnA50RowScreenDropsAndCutsWindows)
{
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);   // 0+23, 24+24
    ASSERT_EQ(split_current_window(FALSE, 1), TRUE);   // 0+11, 12+11, 24+24
    ASSERT_EQ(next_window(TRUE, 3), TRUE);
    ASSERT_EQ(shrink_window(TRUE, 20), TRUE);          // 0+11, 12+31, 44+4
    ASSERT_EQ(layout(), (Layout{{0, 11}, {12, 31}, {44, 4}}));
    ASSERT_EQ(change_screen_size(TRUE, 25), TRUE);
    // The window starting at row 44 lies outside 25 rows and is dropped. The one at row 12 is cut
    // to 25 - 12 - 2 = 11 rows, and since the dropped window was current, the top one takes over.
    EXPECT_EQ(layout(), (Layout{{0, 11}, {12, 11}}));
    EXPECT_EQ(terminal().last_row, 24);
    EXPECT_EQ(current_window(), window_list());
    EXPECT_EQ(main_->window_count, 2);
}

TEST_F(ScreenSizeTest, GrowingGivesTheRowsToTheBottomWindow)
{
    ASSERT_EQ(change_screen_size(TRUE, 25), TRUE);
    EXPECT_EQ(layout(), (Layout{{0, 23}}));
    // Without an argument the screen goes back to its full 50 rows, and the window to 48.
    ASSERT_EQ(change_screen_size(FALSE, 1), TRUE);
    EXPECT_EQ(layout(), (Layout{{0, 48}}));
    EXPECT_EQ(terminal().last_row, 49);
}

TEST_F(ScreenSizeTest, SizesOutOfRangeFail)
{
    EXPECT_EQ(change_screen_size(TRUE, 2), FALSE);
    EXPECT_EQ(change_screen_size(TRUE, 51), FALSE);
    EXPECT_EQ(terminal().last_row, 49);
    // Three rows are the least: one of text, the mode line and the bottom row.
    EXPECT_EQ(change_screen_size(TRUE, 3), TRUE);
    EXPECT_EQ(layout(), (Layout{{0, 1}}));
}

// The margin is a tenth of the width and the scroll size is the width less two margins: 40 gives 4
// and 40 - 8 = 32. Widths outside 10 to 80 fail and keep the values for 80, which are 8 and 64.
struct WidthCase {
    int width;
    Status status;
    int margin;
    int scroll;
};

class ScreenWidthTest : public WindowTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(ScreenWidthTest, SetsMarginAndScrollSize)
{
    EXPECT_EQ(change_screen_width(TRUE, GetParam().width), GetParam().status);
    EXPECT_EQ(terminal().margin, GetParam().margin);
    EXPECT_EQ(terminal().scroll_size, GetParam().scroll);
}

INSTANTIATE_TEST_SUITE_P(Widths, ScreenWidthTest,
                         testing::Values(WidthCase{9, FALSE, 8, 64}, WidthCase{81, FALSE, 8, 64},
                                         WidthCase{40, TRUE, 4, 32}, WidthCase{10, TRUE, 1, 8},
                                         WidthCase{80, TRUE, 8, 64}));

} // namespace
} // namespace text_test
