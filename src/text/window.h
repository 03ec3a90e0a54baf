#pragma once
#include <cstdint>

#include "base/status.h"
#include "text/buffer.h"

// Window redraw flags, set by editing and motion, consumed by the update.
constexpr int WFFORCE = 0x01;   // reframe around point using force_row
constexpr int WFMOVE = 0x02;    // point moved
constexpr int WFEDIT = 0x04;    // the line of point was edited
constexpr int WFHARD = 0x08;    // redraw every row
constexpr int WFMODE = 0x10;    // redraw the mode line
constexpr int WFCOLR = 0x20;    // colours changed

// One horizontal window on a buffer, with its own point and marks.
struct Window {
    Window* next;                          // the window below
    Buffer* buffer;                        // the buffer shown
    Line* top_line;                        // line on the first row
    Line* point_line;
    int32_t point_offset;
    Line* mark_lines[NUMBER_OF_MARKS];     // none = not set
    int32_t mark_offsets[NUMBER_OF_MARKS];
    int top_row;                           // screen row of the first text row
    int rows;                              // text rows; the mode line follows
    int force_row;                         // where point's line goes on reframe
    int flags;                             // WF* redraw requests
    int foreground;                        // colour indices
    int background;
    int32_t first_column;                  // horizontal scroll
    // Soft wrap (screen/wrap_layout.h): long lines take as many rows as
    // they need, and the first row may start inside top_line.
    bool softwrap;
    const Line* wrap_top_line;             // the line wrap_top_offset belongs to
    int32_t wrap_top_offset;               // where the first row starts in it
};

Window* current_window();
void set_current_window(Window* window);   // also makes its buffer current
Window* window_list();
Window* bottom_window();
void set_window_list(Window* window);
// The window save-window remembered, or none.
Window* saved_window();
void set_saved_window(Window* window);
int point_row_in_window();
// Every window redraws its mode line.
void mark_mode_lines();
// Every window redraws its rows and its mode line.
void mark_all_windows();
// Unsets every mark of window.
void clear_window_marks(Window* window);
// Shows window's buffer from line first, point there and no mark set,
// rows and mode line redrawn.
void show_from_line(Window* window, Line* first);
