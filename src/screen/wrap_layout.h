#pragma once
#include <cstdint>

#include "text/buffer.h"

struct Line;
struct Window;

// Soft wrap: a window that wraps shows a line longer than itself on as many
// rows as it needs instead of scrolling sideways. A row holds the bytes
// from one row start to the next; where a line breaks depends on the line
// alone (tab stops count from each row's start), so any row start is a
// place to lay out from. Rows break after a space, a tab or an Ethiopic
// punctuation mark (the word space ፡ and the others) when one is near the
// edge, else between two characters, never inside one nor before a
// combining mark.

// Whether the window wraps ($softwrap is the current window's).
bool window_wraps(const Window* window);
void set_window_wraps(Window* window, bool on);   // also redraws the window

// Text cells a wrapped row uses: the screen's columns less one, so that a
// cursor after a row's last character still has a cell of its own.
int wrap_width();

// The end of the row that starts at start (the next row's start), the
// line's length for its last row. width: text cells of a row.
int32_t wrap_row_end(const Line* line, int32_t start, Encoding encoding, int width);
// The start of the row holding offset (the last row for the line's end).
int32_t wrap_row_start(const Line* line, int32_t offset, Encoding encoding, int width);
// Rows the line takes (1 for an empty line).
int32_t wrap_row_count(const Line* line, Encoding encoding, int width);
// Cells from the row's start to offset.
int wrap_row_column(const Line* line, int32_t start, int32_t offset, Encoding encoding);
// The offset a cursor at cell column of the row [start, end) lands on: the
// character drawn over it, the row's last character past its end (the
// line's end on the line's last row).
int32_t wrap_offset_at_column(const Line* line, int32_t start, int32_t end, int column,
                              Encoding encoding);

// A row of a buffer: its line (the header line for the row past the end)
// and where it starts.
struct WrapRow {
    Line* line;
    int32_t start;
};
// Moves row by count rows (down when positive) within the buffer; the rows
// it could move.
int wrap_move_rows(const Buffer* buffer, WrapRow& row, int count, int width);
// Moves the window's first row by count rows (down when positive); the
// rows it moved.
int wrap_scroll_top(Window* window, int count);
// The row that holds the window's point.
WrapRow wrap_point_row(const Window* window);
// The window's first row; sets it.
WrapRow wrap_top(const Window* window);
void set_wrap_top(Window* window, WrapRow row);

// The hooks the screen update calls for a window that wraps: reframe
// around point when it is off the window (or when asked to), draw every
// row, and place the cursor (reframing first when point left the window).
void wrap_reframe(Window* window);
void wrap_update_window(Window* window);
void wrap_place_point(Window* window, int& row, int& column);
// The buffer position under a cell of the window (row from the window's
// top); false past the end of the buffer.
bool wrap_position_at(const Window* window, int row, int column, Line** line, int32_t* offset);
