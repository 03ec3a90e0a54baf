#pragma once

struct Buffer;
struct Line;
struct Window;

// The buffer keeps the window's point, marks and first column.
void store_window_position(Buffer* buffer, const Window* window);
// One window takes another's point, marks and first column.
void copy_window_position(Window* to, const Window* from);

// The window stops showing its buffer: the buffer's count goes down and,
// when no window is left on it, it keeps the window's position.
void give_up_buffer(Window* window);
// The window starts showing window->buffer: the count goes up and the
// window takes the buffer's saved position, or that of a window already on it.
void take_up_buffer(Window* window);
// Makes a window current with its buffer; every mode line is redrawn.
void make_window_current(Window* window);
// Unlinks and frees a window that has given up its buffer.
void free_window(Window* window);
// The line count lines before or after line, stopping short of the header
// going back, at the header going forward.
Line* lines_back(Line* line, const Line* header, int count);
Line* lines_forward(Line* line, const Line* header, int count);
