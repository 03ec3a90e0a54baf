/*
 * Carries out the commands that select, scroll, split, resize and delete windows. They work on a
 * linked list that runs from the top of the screen down, where a window covers its text rows and
 * one more row below them, so rows given to one window must come from a neighbour and top_row must
 * follow. Nothing is drawn here: the commands set window flags or mark the screen as garbage, and
 * the next display update does the rest. A request that cannot be met shows a message and returns
 * FALSE.
 */
#include "screen/window_commands.h"

#include <new>

#include "base/user_io.h"
#include "screen/screen_state.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "text/window.h"
#include "text/window_positions.h"

namespace {

int window_count()
{
    int n = 0;
    for (Window* w = window_list(); w; w = w->next)
        ++n;
    return n;
}

Window* window_above(const Window* window)
{
    // The top window has none before it and gives null, which callers use to tell that it is
    // first.
    for (Window* w = window_list(); w; w = w->next)
        if (w->next == window)
            return w;
    return nullptr;
}

// Number of lines from the window's top line to point's line (0 on the top line).
int point_distance(const Window* w)
{
    const Line* header = w->buffer->header_line;
    int d = 0;
    // The header line ends the walk too, so a point line that is not below the top line cannot
    // make it loop forever.
    for (const Line* l = w->top_line; l != w->point_line && l != header; l = l->next)
        ++d;
    return d;
}

} // namespace

Status redraw_display(int flag, int count)
{
    Window* w = current_window();
    // Without an argument the row is 0, which asks for no particular row and lets the reframe
    // choose the middle.
    w->force_row = flag ? count : 0;
    w->flags |= WFFORCE;
    return TRUE;
}

Status clear_and_redraw(int flag, int count)
{
    // An argument asks only for the current window to be reframed; its value is not used.
    if (flag)
        return redraw_display(TRUE, 0);
    (void)count;
    set_screen_garbage();
    return TRUE;
}

Status next_window(int flag, int count)
{
    Window* target;
    if (!flag) {
        target = current_window()->next ? current_window()->next : window_list();
    } else {
        int n = window_count();
        // Negative numbers count from the bottom: with 3 windows, -1 becomes 3 and -3 becomes 1,
        // while -4 becomes 0 and is refused.
        if (count < 0)
            count += n + 1;
        if (count < 1 || count > n) {
            message_write(msg(Msg::NoSuchWindow));
            return FALSE;
        }
        target = window_list();
        // The count is within the list by now, so this walk cannot run off its end.
        while (--count > 0)
            target = target->next;
    }
    make_window_current(target);
    return TRUE;
}

Status previous_window(int flag, int count)
{
    // Negating makes the numbers count from the bottom, so 1 means the lowest window.
    if (flag)
        return next_window(TRUE, -count);
    Window* target = window_above(current_window());
    make_window_current(target ? target : bottom_window());
    return TRUE;
}

Status move_window_up(int, int count)
{
    Window* w = current_window();
    const Line* header = w->buffer->header_line;
    if (count > 0)
        w->top_line = lines_back(w->top_line, header, count);
    else if (count < 0)
        w->top_line = lines_forward(w->top_line, header, -count);
    w->flags |= WFHARD;
    Line* l = w->top_line;
    // Point stays where it is if its line is still among the window's rows; otherwise it goes to
    // the start of a line half a window down.
    for (int i = 0; i < w->rows; ++i) {
        if (l == w->point_line)
            return TRUE;
        if (l == header)
            break;
        l = l->next;
    }
    w->point_line = lines_forward(w->top_line, header, w->rows / 2);
    w->point_offset = 0;
    return TRUE;
}

Status move_window_down(int flag, int count)
{
    return move_window_up(flag, -count);
}

Status split_current_window(int flag, int count)
{
    Window* cw = current_window();
    // One row is lost to the division, so 3 rows leave one for each half.
    if (cw->rows < (modeflag() ? 3 : 2)) {
        message_write(msg(Msg::CannotSplit), cw->rows);
        return FALSE;
    }
    auto* nw = new (std::nothrow) Window{};
    if (!nw) {
        message_write(msg(Msg::OutOfMemory));
        return FALSE;
    }
    Buffer* b = cw->buffer;
    const Line* header = b->header_line;
    ++b->window_count;
    nw->buffer = b;
    copy_window_position(nw, cw);
    nw->softwrap = cw->softwrap;  // the new half shows lines as this one does
    nw->foreground = global_foreground();
    nw->background = global_background();

    // The row between the halves belongs to neither: 10 rows give 4 above and 5 below.
    int upper = (cw->rows - 1) / 2;
    int lower = cw->rows - upper - 1;
    int d = point_distance(cw);
    Line* top = cw->top_line;
    // The current window keeps the half that point is in, unless an argument decides: 1 keeps it
    // above, any other number below.
    if ((!flag && d <= upper) || (flag && count == 1)) {
        // Point's line would fall on the dividing row, so the text moves up by one and point lands
        // on the last row of the upper half.
        if (d == upper)
            top = lines_forward(top, header, 1);
        nw->next = cw->next;
        cw->next = nw;
        nw->top_row = cw->top_row + upper + 1;
        nw->rows = lower;
        cw->rows = upper;
    } else {
        Window* above = window_above(cw);
        nw->next = cw;
        if (above)
            above->next = nw;
        else
            set_window_list(nw);
        nw->top_row = cw->top_row;
        nw->rows = upper;
        cw->top_row += upper + 1;
        cw->rows = lower;
        // The lower half starts at the line already shown there. With 10 rows and point 7 lines
        // down, the top moves 5 lines and point is 2 below it.
        top = lines_forward(top, header, upper + 1);
    }
    cw->top_line = nw->top_line = top;
    cw->flags |= WFMODE | WFHARD;
    nw->flags |= WFMODE | WFHARD;
    return TRUE;
}

Status delete_window(int, int)
{
    Window* cw = current_window();
    if (window_count() == 1) {
        message_write(msg(Msg::OnlyOneWindow));
        return FALSE;
    }
    Window* neighbour;
    // The top window has nothing above it, so the one below takes its rows and moves up to row 0.
    // It exists, as there are at least two windows.
    if (cw->top_row == 0 || cw == window_list()) {
        neighbour = cw->next;
        neighbour->top_row = 0;
    } else {
        neighbour = window_above(cw);
    }
    // The extra row is the one below the deleted window's text: 12 rows and a deleted 10 make 23.
    neighbour->rows += cw->rows + 1;
    give_up_buffer(cw);
    free_window(cw);
    neighbour->flags |= WFHARD;
    make_window_current(neighbour);
    return TRUE;
}

Status delete_other_windows(int, int)
{
    Window* cw = current_window();
    Window* w = window_list();
    while (w) {
        // The link has to be read before free_window gives up the window that holds it.
        Window* next = w->next;
        if (w != cw) {
            give_up_buffer(w);
            free_window(w);
        }
        w = next;
    }
    // Going back by as many lines as there were rows above keeps the text at its place on the
    // screen, if the buffer has that many lines before it.
    cw->top_line = lines_back(cw->top_line, cw->buffer->header_line, cw->top_row);
    cw->top_row = 0;
    cw->rows = terminal().last_row - 1;
    cw->flags |= WFMODE | WFHARD;
    return TRUE;
}

Status shrink_window(int flag, int count);

Status grow_window(int flag, int count)
{
    if (count < 0)
        return shrink_window(flag, -count);
    Window* cw = current_window();
    if (window_count() == 1) {
        message_write(msg(Msg::OnlyOneWindow));
        return FALSE;
    }
    Window* below = cw->next;
    Window* neighbour = below ? below : window_above(cw);
    // With mode lines the neighbour must keep a row: out of 5 rows it can give 4, without mode
    // lines all 5.
    if (modeflag() ? count >= neighbour->rows : count > neighbour->rows) {
        message_write(msg(Msg::ImpossibleChange));
        return FALSE;
    }
    if (below) {
        // The top line and top row advance together, so the text left in the lower window does not
        // move on the screen.
        below->top_line = lines_forward(below->top_line, below->buffer->header_line, count);
        below->top_row += count;
    } else {
        // The bottom window can only grow upwards, and the window above just loses its last rows.
        cw->top_line = lines_back(cw->top_line, cw->buffer->header_line, count);
        cw->top_row -= count;
    }
    cw->rows += count;
    neighbour->rows -= count;
    cw->flags |= WFMODE | WFHARD;
    neighbour->flags |= WFMODE | WFHARD;
    return TRUE;
}

Status shrink_window(int flag, int count)
{
    if (count < 0)
        return grow_window(flag, -count);
    Window* cw = current_window();
    if (window_count() == 1) {
        message_write(msg(Msg::OnlyOneWindow));
        return FALSE;
    }
    // Here the current window gives the rows, so the limit is on its own size.
    if (modeflag() ? count >= cw->rows : count > cw->rows) {
        message_write(msg(Msg::ImpossibleChange));
        return FALSE;
    }
    Window* below = cw->next;
    Window* neighbour = below ? below : window_above(cw);
    if (below) {
        // The window below grows upwards, showing earlier lines in the rows it gains while its
        // other text stays in place.
        below->top_line = lines_back(below->top_line, below->buffer->header_line, count);
        below->top_row -= count;
    } else {
        cw->top_line = lines_forward(cw->top_line, cw->buffer->header_line, count);
        cw->top_row += count;
    }
    cw->rows -= count;
    neighbour->rows += count;
    cw->flags |= WFMODE | WFHARD;
    neighbour->flags |= WFMODE | WFHARD;
    return TRUE;
}

Status resize_window(int flag, int count)
{
    if (!flag || count == current_window()->rows)
        return TRUE;
    // The difference carries the direction: from 10 rows, asking for 14 grows by 4, and asking for
    // 6 passes -4, which grow_window hands to shrink_window.
    return grow_window(TRUE, count - current_window()->rows);
}

Status save_window(int, int)
{
    set_saved_window(current_window());
    return TRUE;
}

Status restore_window(int, int)
{
    // The saved pointer is only compared with the windows in the list, never followed, because
    // that window may have been deleted since.
    for (Window* w = window_list(); w; w = w->next)
        if (w == saved_window()) {
            make_window_current(w);
            return TRUE;
        }
    message_write(msg(Msg::NoSavedWindow));
    return FALSE;
}

Window* window_pop_up()
{
    Window* cw = current_window();
    bool only = window_list() == cw && !cw->next;
    // Splitting may leave the current window in either half, so the other one is looked up
    // afterwards.
    if (only && split_current_window(FALSE, 1) != TRUE)
        return nullptr;
    // The window below, or the top one when the current window is at the bottom.
    return cw->next ? cw->next : window_list();
}
