// Mouse presses and releases: point, regions, scrolling, window sizes.
#include "edit/mouse_commands.h"
#include "screen/wrap_layout.h"

#include "edit/edit_commands.h"
#include "edit/edit_state.h"
#include "screen/display.h"
#include "screen/screen_commands.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "screen/text_report.h"
#include "screen/virtual_screen.h"
#include "screen/window_commands.h"
#include "text/characters.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

// The kinds of command kept in last_command. Its start value 0 equals neither, so the first press
// begins a new count.
constexpr int MOUSE_MOVE = 1;
constexpr int MOUSE_REGION = 2;
// The same bit as COMMAND_KILLED in edit.h.
constexpr int KILL_FLAG = 0x02;   // the last command killed

MouseState& mouse()
{
    return g_edit.mouse;
}

// Counts a press at the pointer as a repeated click when the last mouse
// command was of the same kind at the same cell.
void count_click(int kind)
{
    // Compares the pointer with what remember_pointer stored for the previous event, so a command
    // must call this first. Releases of the region button count too: press, release, press and
    // release at one cell give 1, 2, 3 and 4.
    MouseState& m = mouse();
    if (m.last_command != kind || m.last_row != mouse_row() || m.last_column != mouse_column())
        m.click_count = 0;
    ++m.click_count;
}

// Called before select_pointer_window, which may shift the column, so the stored cell is the one
// the event reported.
void remember_pointer(int kind)
{
    MouseState& m = mouse();
    m.last_row = mouse_row();
    m.last_column = mouse_column();
    m.last_command = kind;
}

void make_current(Window* window)
{
    if (window != current_window())
        set_current_window(window);
}

// The first half of moving point to the pointer: the left-offset
// correction, then the window under the pointer made current.
Window* select_pointer_window()
{
    Window* window = window_at_row(mouse_row());
    if (!window)
        return nullptr;
    Window* current = current_window();
    // Only the line with point in the current window gets the correction. The test comes before
    // make_current, since afterwards a newly chosen window would pass for the current one.
    if (window == current && line_at_row(window, mouse_row()) == current->point_line)
        set_mouse_position(mouse_column() + left_bound(), mouse_row());
    make_current(window);
    return window;
}

void point_to_pointer(Window* window)
{
    if (window_wraps(window)) {
        Line* line = nullptr;
        int32_t offset = 0;
        const int k = mouse_row() - window->top_row;
        // The mode line is row number rows of the window, so this leaves it out. When no text
        // position is found, point stays where it was.
        if (k < window->rows &&
            wrap_position_at(window, k, mouse_column(), &line, &offset)) {
            window->point_line = line;
            window->point_offset = offset;
            window->flags |= WFMOVE;
        }
        return;
    }
    // On the mode line or below the end of the text there is no line, and point stays.
    if (Line* line = line_at_row(window, mouse_row())) {
        window->point_line = line;
        window->point_offset = offset_at_column(window, line, mouse_column());
        window->flags |= WFMOVE;
    }
}

// Moves point to the pointer; false on the message line.
bool move_to_pointer()
{
    // Taken first, because select_pointer_window may change the current window; the mode lines are
    // redrawn only if it did.
    Window* before = current_window();
    Window* window = select_pointer_window();
    if (!window)
        return false;
    point_to_pointer(window);
    if (window != before)
        mark_mode_lines();
    return true;
}

void scroll_sideways(Window* window, int columns)
{
    // A positive count moves the view right. The view cannot go left of column 0: from 3, a change
    // of -5 gives 0.
    window->first_column += columns;
    if (window->first_column < 0)
        window->first_column = 0;
}

} // namespace

// Windows are stacked from row 0, each with one row more than its text for the mode line. With 10
// and 11 text rows, the first holds screen rows 0 to 10, the second 11 to 22, and row 23 belongs
// to none.
Window* window_at_row(int row)
{
    for (Window* w = window_list(); w; w = w->next) {
        int height = w->rows + 1;
        if (row < height)
            return row >= 0 ? w : nullptr;
        row -= height;
    }
    return nullptr;
}

Line* line_at_row(Window* window, int row)
{
    int k = row - window->top_row;
    if (k < 0 || k >= window->rows)
        return nullptr;
    Line* line = window->top_line;
    Line* header = window->buffer->header_line;
    while (k-- > 0) {
        // Without this stop the walk would go round the ring and report lines from the top of the
        // buffer again.
        if (line == header)
            return nullptr;
        line = line->next;
    }
    return line == header ? nullptr : line;
}

int offset_at_column(const Window* window, const Line* line, int column)
{
    // The column counts from the window's left edge, so the part scrolled out of view is added.
    const int target = column + window->first_column;
    // UTF-8 lines: the same cells the line is drawn in, so a click lands on
    // the character under the pointer.
    const Codec& codec = buffer_codec(window->buffer);
    if (!codec.single_byte())
        return line_offset_at_display_column(line, target, codec.encoding());
    // A tab size of 0 would divide by zero below, so 8 stands in for it.
    const int tab = tab_size() > 0 ? tab_size() : 8;
    int col = 0;
    for (int32_t i = 0; i < line->length; ++i) {
        int c = line->text[i];
        if (c == '\t')
            col += tab - col % tab;
        else if (c < 0x20)
            col += 2;
        else
            ++col;
        // The first character that ends beyond the target covers it. With tabs of 8 in "a", tab,
        // "b", the ends are 1, 8 and 9, so column 5 gives offset 1, the tab.
        if (col > target)
            return i;
    }
    return line->length;
}

bool is_mode_line_row(const Window* window, int row)
{
    // The mode line is the row just after the window's text. window_at_row counts that row even
    // while the mode lines are off.
    return modeflag() && row == window->top_row + window->rows;
}

int mouse_column() { return g_edit.mouse.column; }
int mouse_row() { return g_edit.mouse.row; }

void set_mouse_position(int column, int row)
{
    g_edit.mouse.column = column;
    g_edit.mouse.row = row;
}

bool diagonal_drag()
{
    return mouse().diagflag;
}

void set_diagonal_drag(bool on)
{
    mouse().diagflag = on;
}

Status mouse_move_down(int, int)
{
    count_click(MOUSE_MOVE);
    remember_pointer(MOUSE_MOVE);
    return move_to_pointer() ? TRUE : FALSE;
}

// Ends a drag begun by mouse_move_down. The starting cell decides its meaning: the screen's corner
// resizes the screen, a mode line resizes or shifts its window, and text scrolls the window.
Status mouse_move_up(int, int)
{
    MouseState& m = mouse();
    const int row = mouse_row();
    const int column = mouse_column();
    if (row == m.last_row && column == m.last_column)
        return FALSE;   // a click, not a drag
    Terminal& term = terminal();
    // The drag began in the last column of the terminal's last row. Cells count from 0, so a
    // release at column 79, row 23 asks for 80 columns and 24 rows.
    if (m.last_row == term.last_row && m.last_column + 1 == term.columns) {
        if (term.erase_page)
            term.erase_page();
        (void)change_screen_width(TRUE, column + 1);
        (void)change_screen_size(TRUE, row + 1);
        return TRUE;
    }
    Window* before = window_at_row(m.last_row);
    if (!before)
        return FALSE;
    // Worked out before last_row is overwritten with the release position below.
    const bool on_mode_line = is_mode_line_row(before, m.last_row);
    Window* now = window_at_row(row);
    if (!now)
        return FALSE;
    // Positive when dragged up or to the left: from row 10 to row 7 gives 3.
    const int row_delta = m.last_row - row;
    const int column_delta = m.last_column - column;
    m.last_row = row;
    m.last_column = column;
    // A slanted drag counts as sideways only when diagonal drags are on; a level one does in
    // either case.
    const bool sideways = column_delta != 0 && (diagonal_drag() || row_delta == 0);

    if (on_mode_line) {
        if (sideways) {
            scroll_sideways(before, column_delta);
            before->flags |= WFHARD | WFMODE;
            if (row_delta == 0)
                return TRUE;
        }
        if (row_delta != 0 && !before->next)
            return FALSE;   // the bottom mode line does not move
        // Dragging a mode line up shrinks its window, and the release must still be inside that
        // window.
        if (row_delta > 0) {
            if (now != before)
                return FALSE;
            make_current(before);
            return shrink_window(TRUE, row_delta);
        }
        // Dragging it down grows the window, and the release must be in the window just below.
        if (row_delta < 0) {
            if (now != before->next)
                return FALSE;
            make_current(before);
            return grow_window(TRUE, -row_delta);
        }
    }

    // A drag that began in text must also end in the text of the same window.
    if (is_mode_line_row(now, row) || now != before)
        return FALSE;
    if (sideways) {
        scroll_sideways(now, column_delta);
        now->flags |= WFMODE;
    }
    make_current(now);
    return move_window_down(TRUE, row_delta);
}

// The first press moves point and sets the mark there. A later one at the same cell kills the
// region, which holds what the release between them yanked.
Status mouse_region_down(int, int)
{
    count_click(MOUSE_REGION);
    remember_pointer(MOUSE_REGION);
    if (mouse().click_count == 1)
        return move_to_pointer() ? set_mark(FALSE, 1) : FALSE;
    // A repeated press kills what the click before it yanked: point stays
    // after the yanked text instead of going back to the mark's cell.
    Window* before = current_window();
    Window* window = select_pointer_window();
    if (!window)
        return FALSE;
    if (window != before)
        mark_mode_lines();
    // With the kill bit cleared, prepare_kill empties the kill buffer, so this kill does not
    // append to an older one.
    set_last_command_flags(last_command_flags() & ~KILL_FLAG);
    return kill_region(FALSE, 1);
}

Status mouse_region_up(int, int)
{
    MouseState& m = mouse();
    count_click(MOUSE_REGION);
    // The window of the press must be found before remember_pointer replaces its row.
    Window* before = window_at_row(m.last_row);
    const bool on_mode_line = before && is_mode_line_row(before, m.last_row);
    remember_pointer(MOUSE_REGION);
    // A press on a mode line deletes that window, wherever the button is released.
    if (on_mode_line)
        return delete_window(TRUE, 0);
    Window* window = select_pointer_window();
    if (!window)
        return FALSE;
    // After a kill by the repeated press the count is at least 3, and point stays where the kill
    // left it.
    if (m.click_count < 3)
        point_to_pointer(window);
    if (window != before) {
        mark_mode_lines();
        return TRUE;
    }
    // A count of 1 means the release was at another cell than the press: a drag, whose region is
    // copied.
    if (m.click_count == 1)
        return copy_region(FALSE, 1);
    // Press and release at one cell make 2, a plain click, which yanks.
    if (m.click_count == 2)
        return text_reported(yank(FALSE, 1));
    // Starts the cycle again, so the next press at this cell sets the mark instead of killing.
    m.click_count = 0;
    return TRUE;
}

Status mouse_resize_screen(int, int)
{
    Terminal& term = terminal();
    // The erase routine is optional, so it is tested before the call.
    if (term.erase_page)
        term.erase_page();
    (void)change_screen_width(TRUE, mouse_column());
    (void)change_screen_size(TRUE, mouse_row());
    return TRUE;
}
