/*
 * Brings the terminal in line with the windows in two stages: flagged windows are drawn into the
 * virtual screen, then the rows marked changed are written out. The stages share g_screen, which
 * holds point's screen position, the left bound of an over-long line and the cursor's last known
 * place. The order in update_display matters: windows are reframed before they are drawn, and
 * point is placed before the cursor and the extended rows that depend on it.
 */
#include "base/user_io.h"
#include "screen/display.h"

#include "screen/screen_state.h"
#include "screen/message_line.h"
#include "screen/preedit_view.h"
#include "screen/mode_line_extras.h"
#include "screen/screen_settings.h"
#include "screen/spell_marks.h"
#include "screen/terminal_calls.h"
#include "screen/update.h"
#include "screen/virtual_screen.h"
#include "screen/wrap_layout.h"
#include "screen/wrap_pass.h"
#include "platform/screen_cell.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

ScreenState& state() { return g_screen; }


} // namespace

void move_cursor(int row, int column)
{
    ScreenState& s = state();
    // The terminal is spared a move to the place already recorded, so a cursor moved by other
    // means leaves the record stale until forget_physical_cursor is called.
    if (row == s.cursor_row && column == s.cursor_column)
        return;
    s.cursor_row = row;
    s.cursor_column = column;
    term::move(row, column);
}

void forget_physical_cursor()
{
    // The next move_cursor to any place but 999, 999 then reaches the terminal, even when it names
    // the position held before.
    state().cursor_row = 999;
    state().cursor_column = 999;
}

void set_screen_garbage() { state().screen_garbage = true; }

void update_position()
{
    ScreenState& s = state();
    Window* w = current_window();
    if (!w || !w->buffer)
        return;
    if (modepos())
        w->flags |= WFMODE;  // point may have moved along its line
    // In a wrapped window the layout gives point's row and column, and none of the sideways
    // scrolling below applies.
    if (window_wraps(w)) {
        s.left_bound = 0;
        wrap_place_point(w, s.point_row, s.point_screen_column);
        return;
    }
    int columns = screen_columns();
    int n = lines_between(w->top_line, w->point_line, w->buffer->header_line, text_rows(w));
    // A point line not met within the window's rows gives -1, which is shown as the top row.
    s.point_row = w->top_row + (n < 0 ? 0 : n);

    int32_t column = line_display_column(w->point_line, w->point_offset, w->buffer->encoding) - w->first_column;
    int jump = s.hjump < 1 ? 1 : s.hjump;
    // Point is left of the window's first column. With a jump of 8, first column 20 and point at
    // column 5, column starts at -15; two jumps make the first column 4 and column 1. When less
    // than a jump is left, the first column goes to 0, which ends the loop.
    while (column < 0) {
        if (w->first_column >= jump) {
            w->first_column -= jump;
            column += jump;
        } else {
            column += w->first_column;
            w->first_column = 0;
        }
        w->flags |= WFHARD | WFMODE;
    }
    if (s.hscroll) {
        // With 80 columns, a jump of 10 and point at 95, two jumps make the first column 20 and
        // put point at 75, left of the last column.
        while (column >= columns - 1) {
            w->first_column += jump;
            column -= jump;
            w->flags |= WFHARD | WFMODE;
        }
    }
    s.point_screen_column = static_cast<int>(column);
    if (!s.hscroll) {
        if (column < columns - 1) {
            s.left_bound = 0;
        } else if (VirtualRow* row = virtual_row_at(s.point_row)) {
            // Without window scrolling only point's row is shifted; VFEXTENDED lets
            // update_unextend find it and draw it normally again.
            row->flags |= VFCHANGED | VFEXTENDED;
            update_extended();
        }
    }
    // A sideways scroll shifts every row of the window, so redrawing point's line would not be
    // enough.
    if (w->flags & WFHARD)
        update_window(w);
    if (w->flags & WFMODE)
        draw_mode_line(w);
    w->flags = 0;
}

void update_extended()
{
    ScreenState& s = state();
    const Terminal& t = terminal();
    Window* w = current_window();
    if (!w)
        return;
    int c = s.point_screen_column;
    int step = t.scroll_size < 1 ? 1 : t.scroll_size;
    // The row shifts in steps rather than with each character. With 80 columns, a step of 64 and a
    // margin of 8, point at 80 to 143 keeps the bound at 73, and point at 144 moves it to 137.
    s.left_bound = c - ((c - screen_columns()) % step + t.margin) + 1;
    // Narrow screens have a margin of 1: keep point right of the "$".
    if (s.left_bound > c - 1)
        s.left_bound = c - 1;
    if (s.left_bound < 0)
        s.left_bound = 0;
    VirtualRow* row = virtual_row_at(s.point_row);
    if (!row)
        return;
    virtual_draw_line(s.point_row, w->point_line, w->buffer->encoding, w->first_column + s.left_bound,
                      false, 0, 0);
    mark_misspellings(w, s.point_row, w->point_line, w->first_column + s.left_bound);
    // The "$" is about to replace the left half of a wide character, so its right half must go
    // too.
    if (screen_columns() > 1 && row->text[1].ch == WIDE_TAIL)
        row->text[1] = VirtualCell{};
    row->text[0] = VirtualCell{'$'};
}

void update_unextend()
{
    ScreenState& s = state();
    Window* current = current_window();
    int columns = screen_columns();
    for (Window* w = window_list(); w; w = w->next) {
        if (!w->buffer || window_wraps(w))
            continue;
        const Line* header = w->buffer->header_line;
        const Line* line = w->top_line;
        int rows = text_rows(w);
        for (int i = 0; i < rows; ++i) {
            int r = w->top_row + i;
            VirtualRow* row = virtual_row_at(r);
            if (row && (row->flags & VFEXTENDED)) {
                // The row stays shifted only while it holds the current window's point at or past
                // the last column, so point_screen_column must be up to date before this runs.
                bool still = w == current && line == w->point_line &&
                             s.point_screen_column >= columns - 1;
                if (!still) {
                    if (line != header) {
                        virtual_draw_line(r, line, w->buffer->encoding, w->first_column, false, 0, 0);
                        mark_misspellings(w, r, line, w->first_column);
                    } else
                        virtual_blank_row(r, false, 0, 0);
                    row->flags &= ~VFEXTENDED;
                }
            }
            // At the header line the walk stands still, so every row from there on counts as past
            // the end of the buffer.
            if (line != header)
                line = line->next;
        }
    }
}

void update_garbage()
{
    ScreenState& s = state();
    for (int r = 0; r < screen_rows(); ++r) {
        VirtualRow& row = s.virtual_screen[r];
        // The rows are only marked here; update_physical must follow to fill the erased page.
        row.flags |= VFCHANGED;
        row.shown_foreground = static_cast<int16_t>(s.global_foreground);
        row.shown_background = static_cast<int16_t>(s.global_background);
    }
    move_cursor(0, 0);
    term::erase_page();
    s.screen_garbage = false;
    s.message_present = false;
    message_erase();
}

void update_physical(bool force)
{
    ScreenState& s = state();
    for (int r = 0; r < screen_rows(); ++r) {
        VirtualRow& row = s.virtual_screen[r];
        if (!(row.flags & VFCHANGED))
            continue;
        // Rows not yet written keep VFCHANGED, so the next call carries on with them. The test is
        // made for each changed row, and a forced update skips it.
        if (!force && key_ready())
            return;  // typing ahead: the rest is written by a later update
        if (screen_columns() < terminal().columns)
            return;  // the image could not grow with the terminal: never write past it
        write_row(r, row.text, row.foreground, row.background);
        row.shown_foreground = row.foreground;
        row.shown_background = row.background;
        row.flags &= ~(VFCHANGED | VFCOLOUR);
    }
}

Status update_display(bool force)
{
    ScreenState& s = state();
    // The window flags are left as they are, so the work put off here is done by a later update.
    if (!force && key_ready())
        return TRUE;
    if (!force && input_replayed())
        return TRUE;
    if (!virtual_screen_fit() && !s.virtual_screen)
        return TRUE;  // no image to draw into: nothing can be shown
    const WrapLayoutPass wrap_pass;   // the text stands still till the screen is drawn

    if (preedit_needs_drawing() && current_window())
        current_window()->flags |= WFEDIT;
    for (Window* w = window_list(); w; w = w->next) {
        if (w->flags == 0 || !w->buffer)
            continue;
        if (modepos())
            w->flags |= WFMODE;  // the position it shows may have moved
        reframe(w);
        // An edit, with or without the mode flag, redraws only point's line. Any other combination
        // redraws the whole window, except WFMOVE alone, which draws no text.
        if ((w->flags & ~WFMODE) == WFEDIT)
            update_point_line(w);
        else if (w->flags & ~WFMOVE)
            update_window(w);
        if (w->flags & WFMODE)
            draw_mode_line(w);
        w->flags = 0;
        w->force_row = 0;
    }
    mark_left_word();
    update_position();
    const int preedit = draw_preedit(s.point_row, s.point_screen_column - s.left_bound);
    move_cursor(s.point_row, s.point_screen_column - s.left_bound + preedit);
    update_unextend();
    if (s.screen_garbage)
        update_garbage();
    update_physical(force);
    // update_garbage sends the cursor home, so it has to be put back on point once the rows are
    // written. With point at column 100 and a left bound of 73 it lands on column 27, plus what
    // draw_preedit returned.
    move_cursor(s.point_row, s.point_screen_column - s.left_bound + preedit);
    term::flush();
    return TRUE;
}

Status screen_init()
{
    term::open();
    term::key_open();
    term::set_reverse(false);
    // A newly allocated image also sets screen_garbage, so the first update erases the page and
    // draws every row.
    return virtual_screen_fit() ? TRUE : FALSE;
}

void screen_close()
{
    message_erase();
    // The row at last_row lies just below the image, so the cursor is left under the text.
    move_cursor(terminal().last_row, 0);
    term::flush();
    term::close();
    term::key_close();
}

// Kept apart from screen_close, so the image outlives a closed terminal and a later screen_init
// can use it again if it is large enough.
void screen_release() { virtual_screen_free(); }
