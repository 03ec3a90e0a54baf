/*
 * Turns wheel steps into scrolling of the window under the pointer, without changing which window
 * is current. wheel_scroll picks the window by the stored mouse row, move_top shifts its first
 * row, and keep_point_in then puts point back on a visible row if it was left outside. That order
 * matters, because point is judged against the new top. Windows that wrap are handled in screen
 * rows, others in buffer lines.
 */
#include "edit/mouse_wheel.h"

#include "edit/mouse_commands.h"
#include "screen/update.h"
#include "screen/wrap_layout.h"
#include "text/window.h"

namespace {

// The window's first row moved by count rows within the buffer (never
// past its last line); the rows it moved.
int move_top(Window* w, int count)
{
    if (window_wraps(w)) {
        WrapRow top = wrap_top(w);
        WrapRow was = top;
        int moved = wrap_move_rows(w->buffer, top, count, wrap_width());
        if (top.line == w->buffer->header_line) {
            top = was;  // keep the last row on the window
            moved = 0;
        }
        set_wrap_top(w, top);
        return moved;
    }
    const Line* header = w->buffer->header_line;
    int moved = 0;
    // The last line may become the top but not scroll off: with two lines below the top, a count
    // of 3 moves 2. The second test covers a top already on the header, from which a step would
    // lead round to the first line.
    for (; count > 0 && w->top_line->next != header && w->top_line != header; --count, ++moved)
        w->top_line = w->top_line->next;
    for (; count < 0 && w->top_line->previous != header; ++count, ++moved)
        w->top_line = w->top_line->previous;
    return moved;
}

// The target is tested before the header, so point at the end of the buffer counts as after.
bool at_or_after(const Line* from, const Line* target, const Line* header)
{
    for (const Line* l = from;; l = l->next) {
        if (l == target)
            return true;
        if (l == header)
            return false;
    }
}

// Point onto the window's rows again: its first row when it went above,
// its last when below.
void keep_point_in(Window* w)
{
    const int rows = text_rows(w);
    const Line* header = w->buffer->header_line;
    if (window_wraps(w)) {
        const WrapRow top = wrap_top(w);
        const WrapRow point = wrap_point_row(w);
        WrapRow row = top;
        WrapRow last = top;
        for (int i = 0; i < rows; ++i) {
            if (row.line == point.line && row.start == point.start)
                return;
            last = row;
            if (row.line == header)
                break;
            (void)wrap_move_rows(w->buffer, row, 1, wrap_width());
        }
        // Within one wrapped line the row starts decide; otherwise the lines are walked from the
        // top.
        const bool above = point.line == top.line ? point.start < top.start
                                                  : !at_or_after(top.line, point.line, header);
        const WrapRow& to = above ? top : last;
        w->point_line = to.line;
        w->point_offset = to.start;
        return;
    }
    if (lines_between(w->top_line, w->point_line, header, rows) >= 0)
        return;
    Line* last = w->top_line;
    for (int i = 0; i < rows - 1 && last->next != header; ++i)
        last = last->next;
    w->point_line = at_or_after(w->top_line, w->point_line, header) ? last : w->top_line;
    w->point_offset = 0;
}

} // namespace

bool is_wheel_key(KeyCode key)
{
    return key == (MOUSE_FLAG | MOUSE_WHEEL_UP) || key == (MOUSE_FLAG | MOUSE_WHEEL_DOWN);
}

Status wheel_scroll(int direction)
{
    Window* w = window_at_row(mouse_row());
    if (!w || !w->buffer || is_mode_line_row(w, mouse_row()))
        return FALSE;
    // Nothing moved at the buffer's edge, so point and the redraw flags are left alone.
    if (move_top(w, direction < 0 ? -WHEEL_ROWS : WHEEL_ROWS) == 0)
        return TRUE;
    keep_point_in(w);
    w->flags |= WFHARD | WFMODE;
    return TRUE;
}
