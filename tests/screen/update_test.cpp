/*
 * Checks what a screen update leaves behind when point, the window flags or the settings change.
 * Typically a test builds a window over a small buffer, draws once to settle it, moves point or
 * sets a flag, and draws again. The result is read from the window's top line and first column,
 * from the virtual rows and from the recorder's log of terminal calls. That log grows from one
 * redraw to the next, so a test that needs only the latest calls clears it first. Most expected
 * numbers rest on 80 columns and 23 text rows, with the mode line on row 23.
 */
#include "screen_fixture.h"

#include <algorithm>

namespace {

using UpdateTest = ScreenTest;

// Line i reads "line i", so the text of a row tells which buffer line is shown there.
std::vector<std::string> numbered_lines(int n)
{
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// A line whose character at column i is the digit i % 10.
std::string digits(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>('0' + i % 10);
    return s;
}

// Searches the log from its end, so earlier redraws need no clearing. With no move logged it
// returns an empty string, which fails any comparison with a real position.
std::string last_move() 
{
    for (auto it = recorder().calls.rbegin(); it != recorder().calls.rend(); ++it)
        if (it->rfind("move ", 0) == 0)
            return *it;
    return "";
}

struct ForceCase {
    // Positive counts rows from the top starting at 1, negative counts from the bottom starting at
    // -1, and 0 asks for the middle.
    int force_row;
    int point_line;
    int expected_top;
};

class ReframeRequest : public ScreenTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(ReframeRequest, PutsPointOnTheAskedRow)
{
    Window* w = single_window(numbered_lines(100));  // 23 text rows
    redraw();
    put_point(w, GetParam().point_line, 0);
    w->force_row = GetParam().force_row;
    w->flags |= WFFORCE;
    redraw();
    EXPECT_EQ(w->top_line, nth_line(w->buffer, GetParam().expected_top));
    EXPECT_EQ(screen().point_row, GetParam().point_line - GetParam().expected_top);
    EXPECT_EQ(row_trimmed(0), "line " + std::to_string(GetParam().expected_top));
    // The request is used up: row and flags are back to zero, so the next update does not reframe
    // again.
    EXPECT_EQ(w->force_row, 0);
    EXPECT_EQ(w->flags, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReframeRequest,
                         testing::Values(ForceCase{1, 50, 50},     // first row
                                         ForceCase{-1, 50, 28},    // last row
                                         ForceCase{0, 50, 39},     // middle
                                         ForceCase{5, 50, 46},
                                         ForceCase{100, 50, 28},   // beyond: last row
                                         ForceCase{-100, 50, 50},  // beyond: first row
                                         ForceCase{0, 3, 0}));     // stops at the first line

TEST_F(UpdateTest, PointInsideTheWindowKeepsTheTopLine)
{
    Window* w = single_window(numbered_lines(100));
    redraw();
    put_point(w, 22, 0);
    redraw();
    EXPECT_EQ(w->top_line, nth_line(w->buffer, 0));
    EXPECT_EQ(screen().point_row, 22);
}

struct ScrollCase {
    const char* name;
    bool smooth;
    int start_top;
    int point_line;
    int expected_top;
};

class PointLeavesWindow : public ScreenTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(PointLeavesWindow, Reframes)
{
    const ScrollCase& c = GetParam();
    set_sscroll(c.smooth);
    Window* w = single_window(numbered_lines(100));
    // Top and point are set together so that the first redraw accepts this frame; with point left
    // elsewhere it would reframe before the move under test.
    w->top_line = w->point_line = nth_line(w->buffer, c.start_top);
    redraw();
    put_point(w, c.point_line, 0);
    redraw();
    EXPECT_EQ(w->top_line, nth_line(w->buffer, c.expected_top));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointLeavesWindow,
    testing::Values(ScrollCase{"recentres_below", false, 0, 23, 12},
                    ScrollCase{"recentres_above", false, 40, 39, 28},
                    ScrollCase{"smooth_one_below", true, 0, 23, 1},
                    ScrollCase{"smooth_far_below", true, 0, 60, 38},
                    ScrollCase{"smooth_one_above", true, 40, 39, 39},
                    ScrollCase{"smooth_to_end_of_buffer", true, 0, 100, 78}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

// A walk from the top line circles between a and b and meets neither point nor the header, so the
// smooth scroll has to notice the loop by itself. It then waits for one key and takes the point
// line as the new top.
TEST_F(UpdateTest, BrokenLineRingIsReportedOnceAndTheUpdateGoesOn)
{
    set_sscroll(true);
    Window* w = single_window({"kept"});
    // Two lines that point at each other but never reach the header.
    Line* a = new_line("a");
    Line* b = new_line("b");
    Line* elsewhere = new_line("elsewhere");
    a->next = a->previous = b;
    b->next = b->previous = a;
    loose_lines_ = {a, b, elsewhere};
    redraw();
    w->top_line = a;
    w->point_line = elsewhere;
    w->flags = WFMOVE;
    recorder().calls.clear();
    // The report goes to standard output and not through the recorder, so it has to be captured
    // there.
    testing::internal::CaptureStdout();
    redraw();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "BUG IN SMOOTH SCROLL--GET KIP!\r\n");
    EXPECT_EQ(recorder().keys_read, 1);
    EXPECT_EQ(w->top_line, elsewhere);
    const auto& calls = recorder().calls;  // the report is wiped by a full redraw
    EXPECT_NE(std::find(calls.begin(), calls.end(), "page"), calls.end());
    // The window still points at a loose line; it goes back to a line of its own buffer before the
    // test ends.
    w->top_line = w->point_line = nth_line(w->buffer, 0);
}

TEST_F(UpdateTest, EditFlagRebuildsOnlyThePointRow)
{
    Window* w = single_window({"alpha", "beta", "gamma"});
    redraw();
    put_point(w, 1, 0);
    redraw();
    nth_line(w->buffer, 1)->text[0] = 'B';
    nth_line(w->buffer, 2)->text[0] = 'G';  // changed without telling the update
    // With this flag only the row of point is rebuilt, so row 2 keeps its old text although the
    // line has changed. WFHARD below rebuilds the whole window and brings the change out.
    w->flags = WFEDIT;
    redraw();
    EXPECT_EQ(row_trimmed(1), "Beta");
    EXPECT_EQ(row_trimmed(2), "gamma");
    w->flags = WFHARD;
    redraw();
    EXPECT_EQ(row_trimmed(2), "Gamma");
}

TEST_F(UpdateTest, FirstUpdateClearsThePageAndWritesEveryRow)
{
    single_window({"x"});
    redraw();
    auto& calls = recorder().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "page"), calls.end());
    EXPECT_FALSE(screen().screen_garbage);
    for (int r = 0; r < 24; ++r)
        EXPECT_EQ(virtual_row_at(r)->flags & VFCHANGED, 0) << r;
    // Cleared so that the page call of the first update cannot be taken for one made by the
    // second.
    calls.clear();
    redraw();
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "page"), calls.end());
    set_screen_garbage();
    redraw();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "page"), calls.end());
}

TEST_F(UpdateTest, CursorGoesToPointAfterTabsAndControls)
{
    // The literal is split because c and d are hex digits and would otherwise be read as part of
    // the \x01 escape.
    Window* w = single_window({"\tab\x01" "cd"});
    redraw();
    put_point(w, 0, 4);  // after the tab (8), a, b and ^A (2)
    redraw();
    EXPECT_EQ(last_move(), "move 0 12");
}

// Column 79 is kept for the dollar sign, so point may stand at column 78 without scrolling. At 79,
// 80 and 81 the first column becomes 1, 2 and 3 while the cursor stays at 78. The mode line
// carries the shift as [<n], and it goes again when point returns to the start.
TEST_F(UpdateTest, WholeWindowScrollsSidewaysOneColumnAtATime)
{
    Window* w = single_window({digits(200), "ab"});
    redraw();
    put_point(w, 0, 78);
    redraw();
    EXPECT_EQ(w->first_column, 0);
    EXPECT_EQ(row(23).substr(0, 22), "==== Ovrelwrite 3.10 (");

    for (int step = 1; step <= 3; ++step) {
        put_point(w, 0, 78 + step);
        redraw();
        EXPECT_EQ(w->first_column, step);
        EXPECT_EQ(row(0), digits(200).substr(step, 79) + "$");
        std::string mode = "==== Ovrelwrite 3.10 [<" + std::to_string(step) + "]() == main ===";
        EXPECT_EQ(row(23).substr(0, mode.size()), mode);
        EXPECT_EQ(last_move(), "move 0 78");
    }
    EXPECT_EQ(row_trimmed(1), "");  // "ab" is scrolled out of view

    put_point(w, 0, 0);
    redraw();
    EXPECT_EQ(w->first_column, 0);
    EXPECT_EQ(row(23).substr(0, 34), "==== Ovrelwrite 3.10 () == main ==");
    EXPECT_EQ(row_trimmed(1), "ab");
}

TEST_F(UpdateTest, SidewaysJumpMovesByHjump)
{
    set_hjump(10);
    Window* w = single_window({digits(300)});
    redraw();
    put_point(w, 0, 100);
    redraw();
    // The shift grows by tens until the cursor fits: 100 - 20 = 80 is still off the screen, 100 -
    // 30 = 70 is not. On the way back, column 25 lies left of 30, and one step down to 20 is
    // enough.
    EXPECT_EQ(w->first_column, 30);
    EXPECT_EQ(last_move(), "move 0 70");
    EXPECT_EQ(row(23).substr(0, 26), "==== Ovrelwrite 3.10 [<30]");
    put_point(w, 0, 25);
    redraw();
    EXPECT_EQ(w->first_column, 20);
    EXPECT_EQ(last_move(), "move 0 5");
}

using SettingsTest = ScreenTest;

// The limits are 1, since a jump of 0 would never move, and 79, one less than the screen width.
TEST_F(SettingsTest, HjumpIsKeptWithinTheScreen)
{
    set_hjump(0);
    EXPECT_EQ(hjump(), 1);
    set_hjump(200);
    EXPECT_EQ(hjump(), 79);
}

TEST_F(UpdateTest, OnlyThePointLineScrollsWhenHscrollIsOff)
{
    set_hscroll(false);
    Window* w = single_window({digits(200), digits(100)});
    redraw();
    put_point(w, 0, 100);
    redraw();
    // left bound 100 - ((100 - 80) % 64 + 8) + 1 = 73
    EXPECT_EQ(screen().left_bound, 73);
    // The left dollar covers column 73, so the text starts at 74: 1 + 78 + 1 cells fill the row.
    // The cursor is at 100 - 73 = 27.
    EXPECT_EQ(row(0), "$" + digits(200).substr(74, 78) + "$");
    EXPECT_EQ(row(1), digits(79) + "$");
    EXPECT_EQ(w->first_column, 0);
    EXPECT_EQ(row(23).substr(0, 23), "==== Ovrelwrite 3.10 ()");
    EXPECT_EQ(last_move(), "move 0 27");

    put_point(w, 1, 90);  // the extension moves to the other line
    redraw();
    EXPECT_EQ(row(0), digits(79) + "$");
    // The bound is again 73, as 90 - (10 + 8) + 1, which puts the cursor at 17. The line ends at
    // column 99, so 26 digits follow the dollar and blanks fill the other 53 cells.
    EXPECT_EQ(row(1), "$" + digits(100).substr(74, 26) + std::string(53, ' '));
    EXPECT_EQ(last_move(), "move 1 17");

    put_point(w, 1, 5);
    redraw();
    EXPECT_EQ(screen().left_bound, 0);
    EXPECT_EQ(row(1), digits(79) + "$");
    EXPECT_EQ(virtual_row_at(1)->flags & VFEXTENDED, 0);
    EXPECT_EQ(last_move(), "move 1 5");
}

TEST_F(UpdateTest, UnchangedRowsAreNotRewritten)
{
    Window* w = single_window({"a", "b"});
    redraw();
    put_point(w, 1, 1);
    redraw();
    for (int r = 0; r < 24; ++r)
        EXPECT_EQ(virtual_row_at(r)->flags & VFCHANGED, 0);
}

TEST_F(UpdateTest, EachWindowReframesOnItsOwn)
{
    Buffer* one = make_buffer("one", numbered_lines(50));
    Buffer* two = make_buffer("two", numbered_lines(50));
    Window* top = make_window(one, 0, 11);
    Window* bottom = make_window(two, 12, 11);
    redraw();
    put_point(bottom, 30, 0);
    redraw();
    EXPECT_EQ(top->top_line, nth_line(one, 0));
    EXPECT_EQ(bottom->top_line, nth_line(two, 25));
    EXPECT_EQ(row_trimmed(0), "line 0");
    EXPECT_EQ(row_trimmed(12), "line 25");
    EXPECT_EQ(row(11).substr(0, 34), "==== Ovrelwrite 3.10 () == one ===");
    EXPECT_EQ(row(23).substr(0, 34), "     Ovrelwrite 3.10 ()    two    ");
}

TEST_F(UpdateTest, ColourChangeRewritesTheWindowInItsColours)
{
    Window* w = single_window({"a", "b"});
    redraw();
    w->foreground = 2;
    w->background = 4;
    w->flags = WFCOLR;
    redraw();
    // Row 22 lies past the end of the buffer: blank rows of the window take the new colours too.
    for (int r : {0, 1, 22}) {
        EXPECT_EQ(virtual_row_at(r)->shown_foreground, 2) << r;
        EXPECT_EQ(virtual_row_at(r)->shown_background, 4) << r;
    }
    EXPECT_EQ(virtual_row_at(23)->shown_foreground, 0);  // the mode line keeps its own
    EXPECT_EQ(virtual_row_at(23)->shown_background, 7);
}

// There is no redraw before the command, so the text can only have come from the command itself.
TEST_F(UpdateTest, UpdateScreenCommandForcesAnUpdate)
{
    single_window({"shown"});
    EXPECT_EQ(update_screen(FALSE, 1), TRUE);
    EXPECT_EQ(row_trimmed(0), "shown");
}

TEST_F(UpdateTest, CloseErasesTheMessageLineAndClosesTheTerminal)
{
    single_window({"x"});
    redraw();
    message_write("bye");
    recorder().calls.clear();
    screen_close();
    const auto& calls = recorder().calls;
    // Stops the test here if the log is too short, as size() - 2 would wrap round and index
    // outside it.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 2], "close");
    EXPECT_EQ(calls.back(), "key_close");
    EXPECT_EQ(recorder().bottom, std::string(80, ' '));
    EXPECT_FALSE(message_present());
}

} // namespace
