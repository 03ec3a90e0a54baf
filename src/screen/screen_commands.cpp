/*
 * Lets the user, and the driver when it fits a display, set how many rows and columns the editor
 * uses. Each size command refuses a count out of range before it changes anything, then adjusts or
 * marks the windows and sets the screen as garbage, which leaves the drawing to a later update.
 * Without an argument the largest size is taken.
 */
#include "screen/screen_commands.h"

#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "text/window.h"
#include "text/window_positions.h"

Status update_screen(int, int)
{
    return update_display(true);
}

Status change_screen_size(int flag, int count)
{
    Terminal& t = terminal();
    if (!flag)
        count = t.max_last_row + 1;
    if (count < 3 || count > t.max_last_row + 1) {
        message_write(msg(Msg::SizeOutOfRange));
        return FALSE;
    }
    if (count == t.last_row + 1)
        return TRUE;
    if (count > t.last_row + 1) {
        // The terminal is sized when the screen opens, before the first window.
        if (Window* bottom = bottom_window()) {
            // The 2 leaves room for the mode line and the message line: with count 25 and top_row
            // 0 the window gets 23 text rows.
            bottom->rows = count - bottom->top_row - 2;
            bottom->flags |= WFMODE | WFHARD;
        }
    } else {
        Window* w = window_list();
        while (w) {
            // Read now, because free_window below may end w's life.
            Window* next = w->next;
            if (w->top_row > count - 2) {
                give_up_buffer(w);
                bool was_current = w == current_window();
                free_window(w);
                if (was_current)
                    set_current_window(window_list());
            } else if (w->top_row + w->rows - 1 >= count - 2) {
                w->rows = count - w->top_row - 2;
                w->flags |= WFMODE | WFHARD;
            }
            w = next;
        }
    }
    t.last_row = count - 1;
    set_screen_garbage();
    return TRUE;
}

Status change_screen_width(int flag, int count)
{
    Terminal& t = terminal();
    if (!flag)
        count = t.max_columns;
    if (count < 10 || count > t.max_columns) {
        message_write(msg(Msg::WidthOutOfRange));
        return FALSE;
    }
    t.columns = count;
    t.margin = count / 10;
    // A margin on both sides is left out: 80 columns give margin 8 and step 64.
    t.scroll_size = count - 2 * (count / 10);
    for (Window* w = window_list(); w; w = w->next)
        w->flags |= WFMODE | WFHARD | WFMOVE;
    set_screen_garbage();
    return TRUE;
}
