/*
 * Keeps the window list and moves the viewing position (point, marks and first column) between
 * windows and buffers. A buffer's window_count tells which copy counts: above zero the windows
 * hold the position, at zero the buffer's stored one does. To show another buffer, a window goes
 * through give_up_buffer, gets its new buffer pointer, then goes through take_up_buffer.
 */
#include "text/window.h"

#include "text/text_state.h"
#include "text/window_positions.h"

namespace {

TextState& state() { return g_text; }

} // namespace

// Leaves top_line, the redraw flags and the wrap fields as they were.
void copy_window_position(Window* to, const Window* from)
{
    to->point_line = from->point_line;
    to->point_offset = from->point_offset;
    for (int i = 0; i < NUMBER_OF_MARKS; ++i) {
        to->mark_lines[i] = from->mark_lines[i];
        to->mark_offsets[i] = from->mark_offsets[i];
    }
    to->first_column = from->first_column;
}

void store_window_position(Buffer* buffer, const Window* window)
{
    buffer->point_line = window->point_line;
    buffer->point_offset = window->point_offset;
    for (int i = 0; i < NUMBER_OF_MARKS; ++i) {
        buffer->mark_lines[i] = window->mark_lines[i];
        buffer->mark_offsets[i] = window->mark_offsets[i];
    }
    buffer->first_column = window->first_column;
}

Window* current_window() { return state().current_window; }
Window* saved_window() { return state().saved_window; }
void set_saved_window(Window* window) { state().saved_window = window; }

Window* bottom_window()
{
    Window* w = state().window_list;
    while (w && w->next)
        w = w->next;
    return w;
}

void set_current_window(Window* window)
{
    state().current_window = window;
    // With no window, the current buffer stays what it was.
    if (window)
        state().current_buffer = window->buffer;
}

Window* window_list() { return state().window_list; }
void set_window_list(Window* window) { state().window_list = window; }

void give_up_buffer(Window* w)
{
    Buffer* b = w->buffer;
    if (!b || b->window_count == 0)
        return;
    // With two windows on b, the first to leave takes the count to 1 and its position is dropped;
    // the second takes it to 0 and its position is kept.
    if (--b->window_count == 0)
        store_window_position(b, w);
}

void take_up_buffer(Window* w)
{
    Buffer* b = w->buffer;
    // Tests the count before the increment. Only at 0 is the buffer's stored position up to date,
    // since it is written when the last window leaves.
    if (b->window_count++ == 0) {
        w->point_line = b->point_line;
        w->point_offset = b->point_offset;
        for (int i = 0; i < NUMBER_OF_MARKS; ++i) {
            w->mark_lines[i] = b->mark_lines[i];
            w->mark_offsets[i] = b->mark_offsets[i];
        }
        w->first_column = b->first_column;
        return;
    }
    // w may already be in the list, so it is skipped. If no other listed window shows b, w keeps
    // the position it had.
    for (Window* other = state().window_list; other; other = other->next)
        if (other != w && other->buffer == b) {
            copy_window_position(w, other);
            return;
        }
}

void make_window_current(Window* window)
{
    set_current_window(window);
    mark_mode_lines();
}

void free_window(Window* window)
{
    // link is the address of the pointer that leads to window, so the head of the list needs no
    // case of its own.
    Window** link = &state().window_list;
    while (*link && *link != window)
        link = &(*link)->next;
    if (*link)
        *link = window->next;
    // Only saved_window is reset; the caller must see that current_window does not go on naming
    // the freed window.
    if (state().saved_window == window)
        state().saved_window = nullptr;
    delete window;
}

Line* lines_back(Line* line, const Line* header, int count)
{
    while (count-- > 0 && line->previous != header)
        line = line->previous;
    return line;
}

// May return the header, which ends the ring and is no line of text.
Line* lines_forward(Line* line, const Line* header, int count)
{
    while (count-- > 0 && line != header)
        line = line->next;
    return line;
}

int point_row_in_window()
{
    Window* w = state().current_window;
    const Line* header = w->buffer->header_line;
    int row = 1;
    // Counts lines, not wrapped rows, from 1. If point is above top_line the walk ends at the
    // header: with two lines from top_line on, the result is 3.
    for (Line* l = w->top_line; l != w->point_line; l = l->next) {
        if (l == header)
            break;
        ++row;
    }
    return row;
}

void mark_mode_lines()
{
    for (Window* w = state().window_list; w; w = w->next)
        w->flags |= WFMODE;
}

void mark_all_windows()
{
    for (Window* w = state().window_list; w; w = w->next)
        w->flags |= WFMODE | WFHARD;
}

void clear_window_marks(Window* window)
{
    for (int i = 0; i < NUMBER_OF_MARKS; ++i) {
        window->mark_lines[i] = nullptr;
        window->mark_offsets[i] = 0;
    }
}

void show_from_line(Window* window, Line* first)
{
    window->top_line = first;
    window->point_line = first;
    window->point_offset = 0;
    clear_window_marks(window);
    window->flags |= WFHARD | WFMODE;
}
