/*
 * Moves point or the window's top by wrapped screen rows. The wrap layout finds the rows;
 * move_by_rows then turns the goal column back into an offset within the new row, while
 * page_by_rows puts point at the new top row's start.
 */
#include "edit/row_motion.h"

#include "edit/edit.h"
#include "screen/wrap_layout.h"
#include "text/settings.h"
#include "text/window.h"

Status move_by_rows(int count)
{
    Window* w = current_window();
    const Line* header = w->buffer->header_line;
    const Encoding encoding = w->buffer->encoding;
    WrapRow row = wrap_point_row(w);
    // Only the first of a run of line motions sets the goal, so crossing a short row does not lose
    // the column.
    if (!(last_command_flags() & COMMAND_LINE_MOTION))
        set_goal_column(row.line == header
                            ? 0
                            : wrap_row_column(row.line, row.start, w->point_offset, encoding));
    set_this_command_flags(this_command_flags() | COMMAND_LINE_MOTION);
    if (wrap_move_rows(w->buffer, row, count, wrap_width()) == 0)
        return FALSE;
    w->point_line = row.line;
    w->point_offset = 0;
    if (row.line != header) {
        const int32_t end = wrap_row_end(row.line, row.start, encoding, wrap_width());
        w->point_offset = wrap_offset_at_column(row.line, row.start, end, goal_column(), encoding);
    }
    w->flags |= WFMOVE;
    return TRUE;
}

Status page_by_rows(int count)
{
    Window* w = current_window();
    (void)wrap_scroll_top(w, count);
    const WrapRow top = wrap_top(w);
    w->point_line = top.line;
    w->point_offset = top.start;
    w->flags |= WFHARD;
    return TRUE;
}
