#include "screen/update.h"

#include <cstdio>

#include "screen/screen_state.h"
#include "screen/display.h"
#include "screen/screen_settings.h"
#include "screen/spell_marks.h"
#include "screen/terminal_calls.h"
#include "screen/virtual_screen.h"
#include "screen/wrap_layout.h"
#include "text/window.h"

namespace {

// The line ring is broken: say so where the user can see it even with the
// screen in disorder, wait for a key, and redraw everything afterwards.
void report_broken_ring(const char* text)
{
    std::fputs(text, stdout);
    std::fputs("\r\n", stdout);
    std::fflush(stdout);
    (void)term::get_char();
    forget_physical_cursor();
    set_screen_garbage();
}

// Row (from the window's top) for point's line when smooth scrolling.
int smooth_row(const Window* w, int rows)
{
    const Line* header = w->buffer->header_line;
    const Line* forward = w->top_line;
    const Line* backward = w->top_line;
    while (forward != header || backward != header) {
        if (forward != header) {
            forward = forward->next;
            if (forward == w->point_line)
                return rows - 1;  // just far enough for point to reach the bottom row
        }
        // The end of the buffer lies below the last line, never above the
        // first, so only the forward walker may meet it.
        if (backward != header) {
            backward = backward->previous;
            if (backward == w->point_line && backward != header)
                return 0;
        }
        if (forward == w->top_line || backward == w->top_line) {
            report_broken_ring("BUG IN SMOOTH SCROLL--GET KIP!");
            return rows / 2;
        }
    }
    return w->force_row;
}

} // namespace

int text_rows(const Window* window)
{
    return window->rows + (modeflag() ? 0 : 1);
}

int lines_between(const Line* top, const Line* target, const Line* header, int limit)
{
    const Line* line = top;
    for (int n = 0; n < limit; ++n) {
        if (line == target)
            return n;
        if (line == header)
            return -1;
        line = line->next;
    }
    return -1;
}

int reframe_row(const Window* w, int rows)
{
    int r = w->force_row;
    if (r > 0)
        return r - 1 < rows - 1 ? r - 1 : rows - 1;
    if (r < 0)
        return rows + r > 0 ? rows + r : 0;
    return rows / 2;
}

void reframe(Window* w)
{
    if (window_wraps(w)) {
        wrap_reframe(w);
        return;
    }
    int rows = text_rows(w);
    if (rows < 1 || !w->buffer)
        return;
    const Line* header = w->buffer->header_line;
    if (!(w->flags & WFFORCE) && lines_between(w->top_line, w->point_line, header, rows) >= 0)
        return;

    int n;
    if (!sscroll() || (w->flags & WFFORCE)) {
        n = reframe_row(w, rows);
    } else {
        n = smooth_row(w, rows);
    }
    // A request beyond the window puts point on its nearest row.
    if (n < 0)
        n = 0;
    if (n > rows - 1)
        n = rows - 1;

    Line* line = w->point_line;
    const Line* first = header->next;
    for (; n > 0 && line != first; --n)
        line = line->previous;
    w->top_line = line;
    w->flags = (w->flags | WFHARD) & ~WFFORCE;
}

void update_point_line(Window* w)
{
    if (window_wraps(w)) {
        wrap_update_window(w);  // an edit may move every row below it
        return;
    }
    int n = lines_between(w->top_line, w->point_line, w->buffer->header_line, text_rows(w));
    if (n < 0) {
        update_window(w);  // point is off the window: nothing better to go by
        return;
    }
    virtual_draw_line(w->top_row + n, w->point_line, w->buffer->encoding, w->first_column, true,
                      w->foreground, w->background);
    mark_misspellings(w, w->top_row + n, w->point_line, w->first_column);
}

void update_window(Window* w)
{
    if (window_wraps(w)) {
        wrap_update_window(w);
        return;
    }
    const Line* header = w->buffer->header_line;
    const Line* line = w->top_line;
    int rows = text_rows(w);
    for (int i = 0; i < rows; ++i) {
        int row = w->top_row + i;
        if (line != header) {
            virtual_draw_line(row, line, w->buffer->encoding, w->first_column, true, w->foreground,
                              w->background);
            mark_misspellings(w, row, line, w->first_column);
            line = line->next;
        } else {
            virtual_blank_row(row, true, w->foreground, w->background);
        }
    }
}
